// The frame loop: runs the scene, steps the scheduler and actions, builds and hands over the
// frame's quads, maps the design area onto the drawing surface.
#pragma once

#include <cstdint>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class Node;

enum class ResolutionPolicy {
    ShowAll,   // the whole design area is visible; bars fill the rest of the surface
    NoBorder,  // the surface is filled; the design area is cropped, keeping its aspect
};

class Director {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // Real frame times are clamped to this, so a stall does not make actions jump.
    static constexpr float kMaxStep = 0.25f;
    static constexpr float kTimeEpsilon = 1.0e-4f;

    static Director& sharedInstance();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // One frame step: the scheduler (per-frame updates, callbacks), the actions, the work queued
    // from other threads, building the quad list and handing it to the backend (if one is
    // set), then draining the autorelease pool. While the animation is stopped it does nothing.
    void step(float dt);
    // step(kFixedStep): the headless runner and tests.
    void stepFixed() { step(kFixedStep); }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // The quads built in the last step (design points), in drawing order.
    const QuadList& getLastQuads() const { return quads_; }
    // While off, steps neither build the quad list nor hand it to the backend: a headless run
    // that wants a picture only now and then asks for it with buildQuads(). On at start-up.
    void setDrawingEveryStep(bool on) { drawingEveryStep_ = on; }
    bool isDrawingEveryStep() const { return drawingEveryStep_; }
    // Builds the quad list of the running scene as it stands, which after a step is what that
    // step would have drawn, and answers it (getLastQuads() then gives it too).
    const QuadList& buildQuads();

    // The host keeps calling step(); stopping only makes the steps do nothing, so nothing is
    // lost while the application is in the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Seconds between frames the host should aim for.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Any node can be the scene (the game runs a layer directly). The old scene leaves.
    void runWithScene(Node* scene);
    void replaceScene(Node* scene) { runWithScene(scene); }
    Node* getRunningScene() const { return scene_.get(); }

    // Design size in points (640 x 1136 unless set).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design area that shows on the surface (all of it with ShowAll).
    Rect getVisibleRect() const;
    // Drawing-surface size in pixels; recomputes the viewport.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    const Viewport& getViewport() const { return viewport_; }
    // A surface pixel (origin top left) to design points (origin lower left).
    Vec2 convertToDesign(Vec2 surfacePixel) const;
    // Texture pixels per design point.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Not owned; also handed to the texture cache. Null draws nothing.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return backend_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // Back to the state at start-up: the scene leaves and is released, every action, callback
    // and touch receiver is dropped, the pool is drained, the frame count and the design
    // settings return to their defaults. The backend stays. For tests and host shutdown.
    void reset();

private:
    Director();
    void updateViewport();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    RefPtr<Node> scene_;
    QuadList quads_;
    RenderBackend* backend_ = nullptr;
    Size designSize_{640.0f, 1136.0f};
    Size frameSize_{640.0f, 1136.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Viewport viewport_;
    float contentScaleFactor_ = 1.0f;
    double animationInterval_ = 1.0 / 60.0;
    std::uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool drawingEveryStep_ = true;
};

}  // namespace engine
