// Sprite batches.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Guard.h"
#include "engine/core/TextureCache.h"

namespace engine {

// Keeps one texture for a group of sprites and moves each newly added sprite onto it. The base
// class does the insertion first, and the texture changes only once the sprite is in the tree.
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
    TOLVAN_FAIL_IF(child != nullptr && sprite == nullptr, "scene",
                   "addChild: node (tag %d) is not a sprite; a sprite batch holds only sprites",
                   child->getTag());
    // Must be read before the insertion: afterwards a sprite that was already in this batch looks
    // the same as one just added.
    const bool hadParent = sprite != nullptr && sprite->getParent() != nullptr;
    Node::addChild(child, z, tag);
    // Only a sprite the tree took moves onto the batch's texture; a refused one stays as it was.
    if (sprite == nullptr || hadParent || sprite->getParent() != this) {
        return;
    }
    if (sprite->getTexture() != texture_.get()) {
        // setTexture resets the rectangle to the whole picture, so the sprite's own region is
        // saved and put back.
        const Rect rect = sprite->getTextureRect();
        sprite->setTexture(texture_.get());
        sprite->setTextureRect(rect);
    }
}

}  // namespace engine
