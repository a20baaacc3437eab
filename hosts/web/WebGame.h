// The game in a browser page: the canvas as the window (the phone's shape, letterboxed in the
// page), mouse and touch as the finger, a hidden tab as the background, the host keys F, M and
// F12, and one frame step set per animation frame of the page.
#pragma once

#include <memory>
#include <ostream>

#include "engine/backend/sdl/SdlWindow.h"
#include "hosts/desktop/DesktopConfig.h"
#include "hosts/desktop/DesktopHostServices.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/FrameClock.h"
#include "hosts/desktop/HostControls.h"
#include "hosts/desktop/HostLog.h"
#include "hosts/desktop/HostOverlay.h"
#include "hosts/desktop/HostRenderer.h"
#include "hosts/desktop/RankingBoard.h"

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
    static int run(const desktop::DesktopOptions& options, std::ostream& out, std::ostream& err);

private:
    WebGame(const desktop::DesktopOptions& options, std::ostream& out, std::ostream& err);

    bool start();
    void frame();
    void handleEvent(const SDL_Event& event);
    // SDL's event watch: the tab hidden, shown or closing, at once.
    static int watchPage(void* self, SDL_Event* event);
    void pressAt(float x, float y);
    void handleKey(int keycode);
    void enterBackground();
    // F12: the game's picture, handed to the browser as a download.
    void takeScreenshot();

    desktop::DesktopOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    desktop::HostLog log_;  // first in, last out: every later part may log
    desktop::DesktopConfig config_;
    desktop::FrameClock clock_;
    desktop::HostOverlay overlay_;
    desktop::HostControls controls_;
    std::unique_ptr<desktop::RankingBoard> ranking_;
    std::unique_ptr<desktop::DesktopHostServices> services_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<desktop::HostRenderer> renderer_;
    unsigned long long lastFrame_ = 0;
    long long finger_ = -1;  // the touch that is the finger, while one is down
};

}  // namespace web
