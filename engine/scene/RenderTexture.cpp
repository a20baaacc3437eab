// Off-screen pictures.
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace engine {

// Gathers the quads of node subtrees in quads_ and passes the list to the render backend only when
// saveToFile is called. Visits append, so a node visited later is drawn over earlier ones. The
// width and height given to init serve both as the culling bounds and as the size of the written
// picture.
RenderTexture* RenderTexture::create(int width, int height)
{
    return createObject<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height)
{
    width_ = width;
    height_ = height;
    // A zero or negative side makes init fail, which is why renderNodesToFile checks for null.
    return width > 0 && height > 0;
}

void RenderTexture::visit(Node* node)
{
    if (node == nullptr) {
        return;
    }
    const float scale = Director::sharedInstance().getContentScaleFactor();
    AffineTransform toTarget;
    toTarget.a = scale;
    toTarget.d = scale;
    AffineTransform parent = toTarget;
    if (Node* p = node->getParent()) {
        // The node applies its own transform inside its visit, so only its ancestors' transform is
        // added here. At scale 2 a world point (10, 20) lands on pixel (20, 40).
        parent = toTarget.concat(p->getNodeToWorldTransform());
    }
    const Rect bounds(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
    node->visit(quads_, parent, bounds);
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    RenderBackend* backend = Director::sharedInstance().getRenderBackend();
    if (backend == nullptr) {
        Log::warn("render", "no renderer to write %s", path.c_str());
        return false;
    }
    std::string target = path;
    // Only a non-empty path without a leading slash gets the writable folder put in front; an
    // absolute path is used as given.
    if (!target.empty() && target.front() != '/') {
        target = FileUtils::sharedInstance().getWritablePath() + target;
    }
    if (!backend->renderToFile(width_, height_, quads_, target)) {
        Log::warn("render", "cannot write %s", target.c_str());
        return false;
    }
    return true;
}

bool RenderTexture::renderNodesToFile(int width, int height, const std::vector<Node*>& nodes,
                                      const std::string& path)
{
    RenderTexture* texture = create(width, height);
    if (texture == nullptr) {
        return false;
    }
    for (Node* node : nodes) {
        texture->visit(node);
    }
    return texture->saveToFile(path);
}

}  // namespace engine
