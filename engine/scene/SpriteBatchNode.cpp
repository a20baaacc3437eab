// Sprite batches.
#include "engine/scene/SpriteBatchNode.h"

#include <cassert>

#include "engine/core/TextureCache.h"

namespace engine {

// Holds one texture and moves each sprite added through the three-argument addChild onto it. Both
// ways of creating a batch end in init, which fails without a texture.
SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    return createWithTexture(TextureCache::sharedInstance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    return createObject<SpriteBatchNode>(texture, capacity);
}

bool SpriteBatchNode::init(Texture2D* texture, unsigned)
{
    texture_ = texture;
    return texture != nullptr && Node::init();
}

void SpriteBatchNode::addChild(Node* child, int z, int tag)
{
    auto* sprite = dynamic_cast<Sprite*>(child);
    assert(sprite != nullptr && "a sprite batch holds only sprites");
    // Where assertions are compiled out, a null or non-sprite child is ignored here.
    if (sprite == nullptr) {
        return;
    }
    if (sprite->getTexture() != texture_.get()) {
        // setTexture resets the rectangle to the whole picture, so the child's region is saved
        // first and put back afterwards.
        const Rect rect = sprite->getTextureRect();
        sprite->setTexture(texture_.get());
        sprite->setTextureRect(rect);
    }
    Node::addChild(child, z, tag);
}

}  // namespace engine
