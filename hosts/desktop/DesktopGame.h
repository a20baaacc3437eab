// The window game: SDL window and events, the mouse as the finger, focus as background and
// foreground, the host keys, and the frame loop at the display's rate, stepping the game in
// fixed steps at the chosen speed.
#pragma once

#include <memory>
#include <ostream>

#include "engine/backend/sdl/SdlWindow.h"
#include "hosts/common/FrameClock.h"
#include "hosts/common/HostConfig.h"
#include "hosts/common/HostControls.h"
#include "hosts/common/HostLog.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/HostRenderer.h"
#include "hosts/common/RankingBoard.h"
#include "hosts/common/StandInServices.h"

union SDL_Event;

namespace desktop {

class DesktopGame {
public:
    // The result of trying to open a window.
    static constexpr int kNoDisplay = -1;
    // Plays until the window is closed: 0 then, kNoDisplay when no window could be opened
    // (nothing of the game has started in that case), 1 on another start-up failure (a picture
    // the main screen needs is missing or broken, say).
    static int run(const common::HostOptions& options, std::ostream& out, std::ostream& err);

    // True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
    static bool hasDisplay();

private:
    DesktopGame(const common::HostOptions& options, std::ostream& out, std::ostream& err);
    ~DesktopGame();

    // 0 when the game runs, else the status run() returns.
    int start();
    // The game did not start: one line on the terminal and one message box naming the cause.
    void reportStartFailure();
    void loop();
    void handleEvent(const SDL_Event& event);
    void handleKey(int keycode);
    void takeScreenshot();
    // Sleeps off the rest of the display's frame when presenting did not wait for it (no
    // vsync, as on a virtual display, or nothing presented on a still screen); an event ends
    // the sleep.
    void pace(unsigned long long frameStart);

    const common::HostOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    common::HostLog log_;  // first in, last out: every later part may log
    common::HostConfig config_;
    common::FrameClock clock_;
    common::HostOverlay overlay_;
    common::HostControls controls_;
    std::unique_ptr<common::RankingBoard> ranking_;
    std::unique_ptr<common::StandInServices> services_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<common::HostRenderer> renderer_;
    bool running_ = true;
    bool fullscreen_ = false;
    bool firstFrameTold_ = false;
    double displayFrameSeconds_ = 1.0 / 60.0;
};

}  // namespace desktop
