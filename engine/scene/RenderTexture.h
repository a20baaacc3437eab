// Draws nodes into an off-screen picture and writes it to a file (JPEG or PNG by extension).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/scene/Node.h"

namespace engine {

// The target's pixels are design points times the content scale factor, origin lower left, so
// a 640 x 1136 target with scale 1 catches the screen as laid out.
class RenderTexture : public Ref {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    // Starts a new picture (transparent black).
    void clear() { quads_.clear(); }
    // Adds the node's subtree (as placed in the running scene) on top of what is there.
    void visit(Node* node);
    // A relative path is taken inside the writable folder. False when nothing could be written.
    bool saveToFile(const std::string& path) const;
    const QuadList& getQuads() const { return quads_; }

    // The whole round trip in one call.
    static bool renderNodesToFile(int width, int height, const std::vector<Node*>& nodes,
                                  const std::string& path);

private:
    int width_ = 0;
    int height_ = 0;
    QuadList quads_;
};

}  // namespace engine
