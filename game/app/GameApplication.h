// The application object: the engine's lifecycle callbacks and the share screenshot.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Director.h"

class GameApplication : public engine::Application {
public:
    // The share picture, written to the writable folder.
    static constexpr const char* kScreenShotFile = "screenshot.jpg";
    static constexpr int kScreenShotWidth = 528;  // pixels
    static constexpr int kScreenShotHeight = 255;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A tablet and a desktop window see the whole design area with bars; phones are filled and
    // the design area cropped.
    static engine::ResolutionPolicy resolutionPolicyFor(engine::Application::Platform platform);

    // Draws the fixed share picture "twitter.png" into a 528 x 255 target and writes it as
    // "screenshot.jpg" into the writable folder. False (logged) when it could not be written.
    static bool saveScreenShot();
};
