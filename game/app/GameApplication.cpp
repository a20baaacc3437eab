// Start-up of the director and the root layer; background and foreground.
#include "game/app/GameApplication.h"

#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/app/BaseScene.h"

namespace {

// The portrait design area given to the director. Changing it changes how each window shape is
// scaled and cropped.
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;

}  // namespace

// Worked case for a 768 x 1024 window: the width scales by 1.2, the height by about 0.90. ShowAll
// takes the smaller, so the design area is about 577 wide with bars at the sides; NoBorder takes
// the larger and cuts off part of the height.
engine::ResolutionPolicy GameApplication::resolutionPolicyFor(
    engine::Application::Platform platform)
{
    // A desktop window can take any shape, and cropping it would hide buttons: it letterboxes
    // like the tablet does. Phones fill their screen.
    return platform == Platform::Ipad || platform == Platform::Linux
               ? engine::ResolutionPolicy::ShowAll
               : engine::ResolutionPolicy::NoBorder;
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::sharedInstance();
    director.setAnimationInterval(1.0 / 60.0);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                     resolutionPolicyFor(getTargetPlatform()));
    director.setContentScaleFactor(1.0f);
    // sharedInstance() creates the scene if nothing has asked for it yet, so the design size is
    // set first and is already in place when its init runs.
    director.runWithScene(BaseScene::sharedInstance());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director::sharedInstance().stopAnimation();
    // The same platform test guards the resume in applicationWillEnterForeground; change both
    // together, or the music stays paused.
    if (getTargetPlatform() == Platform::Android) {
        engine::AudioEngine::sharedInstance().pauseBackgroundMusic();
    }
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director::sharedInstance().startAnimation();
    if (getTargetPlatform() == Platform::Android) {
        engine::AudioEngine::sharedInstance().resumeBackgroundMusic();
    }
    // Each return to the foreground fetches the notice again. The call does not wait for the
    // reply.
    BaseScene::sharedInstance()->httpRequest();
}

bool GameApplication::saveScreenShot()
{
    engine::Sprite* picture = engine::Sprite::create("twitter.png");
    engine::RenderTexture* target =
        engine::RenderTexture::create(kScreenShotWidth, kScreenShotHeight);
    if (picture == nullptr || target == nullptr) {
        engine::Log::warn("share", "no share picture to draw");
        return false;
    }
    // Anchor and position together put the picture's corner on the target's origin; a centred
    // anchor would push three quarters of it outside.
    picture->setAnchorPoint({0.0f, 0.0f});
    picture->setPosition(0.0f, 0.0f);
    target->clear();
    target->visit(picture);
    return target->saveToFile(kScreenShotFile);
}
