// The desktop window host.
#include "hosts/desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/app/AppShell.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/FileNames.h"
#include "hosts/common/HostSetup.h"
#include "hosts/desktop/DesktopPaths.h"

namespace desktop {

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" alone does not name a display.
bool envSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The difference is unsigned, so `to` must not be earlier than `from`, or it wraps to a huge time.
// With a counter of 1000000 ticks a second, 16000 ticks give 0.016.
double secondsBetween(Uint64 from, Uint64 to)
{
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool DesktopGame::hasDisplay()
{
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

int DesktopGame::run(const common::HostOptions& options, std::ostream& out, std::ostream& err)
{
    DesktopGame game(options, out, err);
    if (const int status = game.start(); status != 0) {
        return status;
    }
    game.loop();
    return 0;
}

DesktopGame::DesktopGame(const common::HostOptions& options, std::ostream& out, std::ostream& err)
    : options_(options),
      out_(out),
      err_(err),
      log_(err, options.verbose),
      config_(DesktopPaths::configFolder() + "desktop.conf"),
      controls_(overlay_, config_, out)
{
}

DesktopGame::~DesktopGame()
{
    if (renderer_) {
        common::HostSetup::shutdown();
    }
    renderer_.reset();
    window_.reset();
    SDL_Quit();
}

int DesktopGame::start()
{
    // The mouse is the finger: SDL must not turn touches into mouse events or the other way
    // round, or every tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = engine::SdlWindow::create("Tolvan", options_.scale, options_.fullscreen, false,
                                        options_.renderer == common::HostOptions::Renderer::Gles
                                            ? engine::SdlWindow::Drawing::Gles
                                            : engine::SdlWindow::Drawing::Sdl);
    if (!window_) {
        return kNoDisplay;
    }
    fullscreen_ = options_.fullscreen;

    std::string folder = options_.saveDir.empty() ? DesktopPaths::dataFolder() : options_.saveDir;
    if (folder.back() != '/') {
        folder += '/';
    }
    common::FileNames::makeFolders(folder);
    // Opened before the store, whose repairs are worth finding in the log.
    const std::string logFile = folder + "tolvan.log";
    if (log_.openFile(logFile)) {
        out_ << "tolvan: the game's log is " << logFile << std::endl;
    }
    ranking_ = std::make_unique<common::RankingBoard>(folder + "ranking.txt");
    services_ = std::make_unique<common::StandInServices>(overlay_, *ranking_,
                                                          DesktopPaths::picturesFolder(), out_);
    auto standIns = std::make_unique<engine::NativeTableHostCalls>();
    services_->install(*standIns);
    overlay_.setAdsHidden(options_.noAds);
    renderer_ = std::make_unique<common::HostRenderer>(window_->renderer(), &overlay_);
    common::BackendSet backends = common::windowBackends(*renderer_, folder, std::move(standIns));
    if (backends.store) {
        out_ << "tolvan: the save is kept in " << folder << std::endl;
    }
    common::installBackends(std::move(backends));
    // The player plays on unsaved, so the window says so, not only the terminal.
    common::HostSetup::tellSaveProblems(folder, [this](const std::string& notice) {
        err_ << "tolvan: " << notice << std::endl;
        overlay_.showMessage(notice);
    });
    common::HostSetup::installCommon(options_, folder, options_.seed);
    overlay_.showMessage(
        "F1: how to play. F: game speed, M: sound, F11: full screen, "
        "F12: screenshot");

    AppShell::rendererInit(window_->drawableWidth(), window_->drawableHeight());
    if (!AppShell::isStarted()) {
        reportStartFailure();
        return 1;
    }

    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_->sdlWindow());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        displayFrameSeconds_ = 1.0 / mode.refresh_rate;
    }
    return 0;
}

void DesktopGame::reportStartFailure()
{
    const std::string why = AppShell::startFailure();
    const std::string assets = common::HostSetup::assetFolder(options_.assetsDir);
    err_ << "tolvan: the game did not start: " << why << " (pictures from " << assets << ")"
         << std::endl;
    // The window would stay black: the player is told why before it closes.
    // SDL's message box does not wrap: the lines are short.
    const std::string text =
        "The game cannot start:\n" + why + "\n\nIts pictures are read from\n" + assets;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvan cannot start", text.c_str(),
                                 window_->sdlWindow()) != 0) {
        err_ << "tolvan: cannot show the message: " << SDL_GetError() << std::endl;
    }
}

void DesktopGame::loop()
{
    engine::Director& director = engine::Director::sharedInstance();
    Uint64 last = SDL_GetPerformanceCounter();
    while (running_) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handleEvent(event);
        }
        if (!running_) {
            break;
        }
        if (window_->followSize()) {
            AppShell::surfaceChanged(window_->drawableWidth(), window_->drawableHeight());
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = secondsBetween(last, now);
        last = now;
        overlay_.update(
            static_cast<float>(std::min(seconds, common::FrameClock::kMaxFrameSeconds)));
        if (controls_.inBackground()) {
            // The game's steps do nothing now; the last picture stays up with the pause notice.
            renderer_->show(director.getLastQuads(), director.getViewport());
            SDL_WaitEventTimeout(nullptr, 100);
            clock_.reset();
        } else {
            // Fixed steps only: the battle's frame counters and the actions' seconds keep pace
            // at every speed and on any display; a frame owed no step draws nothing new.
            // The first frame is shown at once, not a display frame after the start.
            const int steps = std::max(clock_.advance(seconds, config_.speed()),
                                       renderer_->presentCount() == 0 ? 1 : 0);
            for (int i = 0; i < steps; ++i) {
                renderer_->setPresenting(i + 1 == steps);
                AppShell::drawFrame(engine::Director::kFixedStep);
            }
            renderer_->setPresenting(true);
        }
        if (!firstFrameTold_ && renderer_->presentCount() > 0) {
            firstFrameTold_ = true;
            if (options_.firstFrameShown) {
                options_.firstFrameShown();
            }
        }
        pace(frameStart);
    }
}

void DesktopGame::pace(unsigned long long frameStart)
{
    const double spent = secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (spent < displayFrameSeconds_) {
        // Asleep until the next display frame, when the game's next step is due, unless an
        // event (a click, a key, the window closing) comes first: it is handled at once. The
        // event stays queued for the loop.
        SDL_WaitEventTimeout(nullptr, static_cast<int>((displayFrameSeconds_ - spent) * 1000.0));
    }
}

void DesktopGame::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            // Exposed, resized, shown, moved to another display: any of them may have spoilt
            // the window's contents while the picture stayed the same.
            renderer_->requestRedraw();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    controls_.enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    controls_.enterForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    running_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            if (controls_.inBackground()) {
                // A click on the paused window only wakes it (where no window manager gives focus).
                controls_.enterForeground();
                break;
            }
            controls_.press(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                controls_.move(static_cast<float>(event.motion.x),
                               static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                controls_.release(static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                handleKey(event.key.keysym.sym);
            }
            break;
        default:
            break;
    }
}

void DesktopGame::handleKey(int keycode)
{
    if (controls_.handleKey(keycode)) {
        return;
    }
    switch (keycode) {
        case SDLK_F11:
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(window_->sdlWindow(),
                                    fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            break;
        case SDLK_F12:
            takeScreenshot();
            break;
        default:
            break;
    }
}

void DesktopGame::takeScreenshot()
{
    const std::string folder = DesktopPaths::picturesFolder();
    if (!common::FileNames::makeFolders(folder)) {
        overlay_.showMessage("Screenshot failed: cannot create " + folder);
        return;
    }
    const std::string path = common::FileNames::freshFileName(
        folder, "tolvan-" + common::FileNames::timeStamp(), ".png");
    // The notice names the file alone; the terminal line has the whole path.
    const std::string name = std::filesystem::path(path).filename().string();
    if (!renderer_->saveGameFrame(engine::Director::sharedInstance().getLastQuads(), path)) {
        err_ << "tolvan: cannot write the screenshot " << path << std::endl;
        overlay_.showMessage("Screenshot failed: cannot write " + name);
        return;
    }
    out_ << "tolvan: screenshot saved to " << path << std::endl;
    overlay_.showMessage("Screenshot saved: " + name);
}

}  // namespace desktop
