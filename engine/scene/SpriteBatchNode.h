// A node with one texture whose sprite children all draw from it.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The quad list already draws same-texture neighbours in one go, so the batch is a plain parent
// that keeps its children on its texture.
class SpriteBatchNode : public Node {
public:
    // `capacity` is the expected number of children (a hint).
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    bool init(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return texture_.get(); }

    // Children must be sprites; a child on another texture is moved onto the batch's texture.
    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
