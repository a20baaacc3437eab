// The game in a browser page: the canvas as the window (the phone's shape, letterboxed in the
// page), mouse and touch as the finger, a hidden tab as the background, the host keys F, M and
// F12, and one frame step set per animation frame of the page. A lost WebGL context (a phone's
// browser drops it for a tab in the background, a GPU resets) pauses the game as the background
// does, with nothing drawn, until the browser gives the context back.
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

namespace web {

class WebGame {
public:
    // The page's folders: the save's, mounted on IndexedDB by the page before main runs, and
    // the packed assets'.
    static constexpr const char* kSaveFolder = "/tolvan/";
    // The save's place in the player's words.
    static constexpr const char* kSaveName = "this browser's storage";
    static constexpr const char* kAssetFolder = "/assets/";

    // Starts the game and hands the page's animation frames to it; 0 when it runs (it then
    // runs until the tab closes), 1 when it cannot start.
    static int run(const common::HostOptions& options, std::ostream& out, std::ostream& err);

private:
    WebGame(const common::HostOptions& options, std::ostream& out, std::ostream& err);

    bool start();
    void frame();
    void handleEvent(const SDL_Event& event);
    // SDL's event watch: the tab hidden, shown or closing, at once.
    static int watchPage(void* self, SDL_Event* event);
    // The canvas's "webglcontextlost" and "webglcontextrestored": true, so that the browser
    // may restore a lost context.
    static int contextEvent(int eventType, const void* reserved, void* self);
    void loseContext();
    void restoreContext();
    void pressAt(float x, float y);
    void handleKey(int keycode);
    void enterBackground();
    // F12: the game's picture, handed to the browser as a download.
    void takeScreenshot();

    common::HostOptions options_;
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
    unsigned long long lastFrame_ = 0;
    long long finger_ = -1;  // the touch that is the finger, while one is down
    bool contextLost_ = false;
};

}  // namespace web
