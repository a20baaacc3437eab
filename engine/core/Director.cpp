// The frame step and the design-to-surface mapping.
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/MainQueue.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Node.h"

namespace engine {

Director& Director::sharedInstance()
{
    static Director director;
    return director;
}

Director::Director()
{
    // The director drains the pool when it goes, so the pool must outlive it: statics are
    // destroyed in the reverse order of their construction.
    AutoreleasePool::sharedInstance();
    // With the default sizes equal, this gives scale 1 and no offsets.
    updateViewport();
}

Director::~Director()
{
    // Nodes unregister from the scheduler and the dispatcher while they go, so they must go
    // while those still exist.
    reset();
}

void Director::step(float dt)
{
    if (!animating_) {
        return;
    }
    // A 2 second stall advances the game by 0.25 seconds, and a negative time by none.
    dt = std::clamp(dt, 0.0f, kMaxStep);
    // Callbacks, actions and queued work all run before the quads are built, so the frame drawn
    // shows this step's changes.
    scheduler_.update(dt);
    actionManager_.update(dt);
    MainQueue::sharedInstance().runPending();

    if (drawingEveryStep_) {
        TextureCache::sharedInstance().advanceUploads();
        buildQuads();
        if (backend_ != nullptr) {
            backend_->drawFrame(quads_, viewport_);
        }
    }
    ++totalFrames_;
    // Drained last, so objects autoreleased during the step stay alive until its drawing is done.
    AutoreleasePool::sharedInstance().drain();
}

const QuadList& Director::buildQuads()
{
    // The same list is refilled each time, so a reference from an earlier call shows the new
    // contents.
    quads_.clear();
    if (scene_) {
        const Rect screen(0.0f, 0.0f, designSize_.width, designSize_.height);
        scene_->visit(quads_, AffineTransform::identity(), screen);
    }
    return quads_;
}

void Director::runWithScene(Node* scene)
{
    // Holds the old scene's reference until the function returns, so it survives its own exit
    // callbacks, and passing the running scene again does not destroy it. The member already
    // points at the new scene while the old one leaves.
    RefPtr<Node> old = std::move(scene_);
    scene_ = scene;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    if (scene_) {
        scene_->onEnter();
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    designSize_ = {width, height};
    policy_ = policy;
    updateViewport();
}

void Director::setFrameSize(float width, float height)
{
    frameSize_ = {width, height};
    updateViewport();
}

void Director::setContentScaleFactor(float scale)
{
    if (scale > 0.0f) {
        contentScaleFactor_ = scale;
    }
}

void Director::updateViewport()
{
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    // The smaller ratio fits the whole design area, the larger fills the surface. A 640 x 1136
    // design on a 1280 x 1136 surface has ratios 2 and 1: ShowAll takes 1 and leaves bars 320
    // pixels wide at the sides, NoBorder takes 2 and gets a vertical offset of -568.
    const float scale = policy_ == ResolutionPolicy::ShowAll ? std::min(sx, sy) : std::max(sx, sy);
    viewport_.surfaceWidth = static_cast<int>(frameSize_.width);
    viewport_.surfaceHeight = static_cast<int>(frameSize_.height);
    viewport_.scaleX = scale;
    viewport_.scaleY = scale;
    viewport_.offsetX = (frameSize_.width - designSize_.width * scale) * 0.5f;
    viewport_.offsetY = (frameSize_.height - designSize_.height * scale) * 0.5f;
}

Rect Director::getVisibleRect() const
{
    // Only a negative offset means cropping; bars give 0. With a vertical offset of -568 at scale
    // 2, bottom is 284 and the visible height 1136 - 568 = 568.
    const float left = std::max(0.0f, -viewport_.offsetX / viewport_.scaleX);
    const float bottom = std::max(0.0f, -viewport_.offsetY / viewport_.scaleY);
    return {left, bottom, designSize_.width - 2.0f * left, designSize_.height - 2.0f * bottom};
}

Vec2 Director::convertToDesign(Vec2 surfacePixel) const
{
    // Surface rows count down from the top and design points up from the bottom, so y is flipped
    // before the offset is removed. A pixel on a bar maps outside the design area.
    const float fromBottom = frameSize_.height - surfacePixel.y;
    return {(surfacePixel.x - viewport_.offsetX) / viewport_.scaleX,
            (fromBottom - viewport_.offsetY) / viewport_.scaleY};
}

void Director::setRenderBackend(RenderBackend* backend)
{
    backend_ = backend;
    TextureCache::sharedInstance().setRenderBackend(backend);
}

void Director::reset()
{
    // The scene leaves first, while its actions and callbacks can still be taken down normally;
    // the calls below drop what remains.
    runWithScene(nullptr);
    actionManager_.removeAllActions();
    scheduler_.unscheduleEverything();
    touchDispatcher_.removeAllDelegates();
    // Comes after the removals, so references they hand to the pool are released too.
    AutoreleasePool::sharedInstance().drain();
    quads_.clear();
    totalFrames_ = 0;
    animating_ = true;
    drawingEveryStep_ = true;
    animationInterval_ = 1.0 / 60.0;
    contentScaleFactor_ = 1.0f;
    designSize_ = {640.0f, 1136.0f};
    frameSize_ = designSize_;
    policy_ = ResolutionPolicy::ShowAll;
    // Must follow the size and policy resets it computes from.
    updateViewport();
}

}  // namespace engine
