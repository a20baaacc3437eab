// The browser host.
#include "hosts/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/UserDefault.h"
#include "game/app/AppShell.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/FileNames.h"
#include "hosts/common/HostSetup.h"
#include "hosts/web/SyncedSettingsStore.h"

// clang-format off
// The file goes to the player as a download and is removed from the page's files.
EM_JS(void, tolvan_download, (const char* pathText, const char* nameText), {
    const path = UTF8ToString(pathText);
    const bytes = FS.readFile(path);
    FS.unlink(path);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = UTF8ToString(nameText);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// A game that cannot start says why on the page, where the canvas would stay black.
EM_JS(void, tolvan_show_failure, (const char* text), {
    const line = document.createElement("div");
    line.textContent = UTF8ToString(text);
    line.style.cssText = "position:fixed;left:5%;right:5%;top:40%;text-align:center;" +
        "font:20px sans-serif;color:#e8d8b0";
    document.body.appendChild(line);
});
// clang-format on

// Every save key as KEY=VALUE lines, sorted: the headless runner's `dump`, for the page's tests
// (Module.ccall("tolvan_dump", "string")).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tolvan_dump()
{
    static std::string text;
    text.clear();
    for (const auto& [key, value] : engine::UserDefault::sharedInstance().store().entries()) {
        text += key + '=' + std::to_string(value) + '\n';
    }
    return text.c_str();
}

namespace {

double gameSeconds = 0.0;  // the game time played so far

}  // namespace

// The page's second package is in: the sounds preloaded before it came are read now, not at
// their first cue, and a tune asked for meanwhile starts.
extern "C" EMSCRIPTEN_KEEPALIVE void tolvan_rest_arrived()
{
    engine::AudioEngine::sharedInstance().filesArrived();
}

// Seconds of game time the frames have played since the page opened: what a test waits on, so
// that a slow machine's frames do not cut its waits short.
extern "C" EMSCRIPTEN_KEEPALIVE double tolvan_game_seconds()
{
    return gameSeconds;
}

namespace web {

namespace {

double secondsBetween(Uint64 from, Uint64 to)
{
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int WebGame::run(const common::HostOptions& options, std::ostream& out, std::ostream& err)
{
    // Lives as long as the page: the main loop never returns to unwind it.
    auto* game = new WebGame(options, out, err);
    if (!game->start()) {
        return 1;
    }
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebGame*>(self)->frame(); }, game, 0,
                                 false);
    return 0;
}

WebGame::WebGame(const common::HostOptions& options, std::ostream& out, std::ostream& err)
    : options_(options),
      out_(out),
      err_(err),
      log_(err, options.verbose),
      config_(std::string(kSaveFolder) + "web.conf"),
      controls_(overlay_, config_, out)
{
    options_.assetsDir = kAssetFolder;
}

bool WebGame::start()
{
    // A touch is the finger and the mouse is too; SDL must not turn one into the other, or a
    // tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page's own keys (reload, the developer tools) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The page's own pixels: sharp on a phone's screen. The phone's renderer draws, on WebGL.
    window_ =
        engine::SdlWindow::create("Tolvan", 1.0f, false, true, engine::SdlWindow::Drawing::Gles);
    if (!window_) {
        err_ << "tolvan: cannot draw into the page (no WebGL?)" << std::endl;
        tolvan_show_failure("The game cannot draw in this browser: it needs WebGL.");
        return false;
    }
    const std::string folder = kSaveFolder;
    log_.openFile(folder + "tolvan.log");
    engine::SaveState saveState = engine::SaveState::kSaving;
    std::unique_ptr<engine::SettingsStore> store;
    if (SyncedSettingsStore::storageMissing()) {
        err_ << "tolvan: the browser gives this page no storage; playing unsaved" << std::endl;
        saveState = engine::SaveState::kCannotOpen;
    } else {
        store = engine::SqliteSettingsStore::openInFolder(
            folder, &saveState, engine::SqliteSettingsStore::Checkpoints::kAfterCommit);
    }
    if (store) {
        store = std::make_unique<SyncedSettingsStore>(std::move(store));
    }

    ranking_ = std::make_unique<common::RankingBoard>(folder + "ranking.txt");
    services_ = std::make_unique<common::StandInServices>(
        overlay_, *ranking_, std::string("/tmp/shared/"), out_, "Browser build");
    services_->setShareHandOff([](const std::string& picture, const std::string& text) {
        for (const std::string& path : {picture, text}) {
            if (!path.empty()) {
                const std::string name = path.substr(path.find_last_of('/') + 1);
                tolvan_download(path.c_str(), name.c_str());
            }
        }
        return std::string(picture.empty() ? "Shared! The text comes as a download"
                                           : "Shared! Picture and text come as downloads");
    });
    auto standIns = std::make_unique<engine::NativeTableHostCalls>();
    services_->install(*standIns);
    overlay_.setAdsHidden(options_.noAds);
    renderer_ = std::make_unique<common::HostRenderer>(window_->renderer(), &overlay_);
    common::installBackends(
        common::browserBackends(*renderer_, std::move(store), saveState, std::move(standIns)));
    // The page fetches its second package as the game starts: a sound of it is late, not
    // missing, until tolvan_rest_arrived.
    engine::AudioEngine::sharedInstance().awaitFiles();
    common::HostSetup::tellSaveProblems(kSaveName, [this](const std::string& notice) {
        err_ << "tolvan: " << notice << std::endl;
        overlay_.showMessage(notice);
    });
    common::HostSetup::installCommon(options_, folder, options_.seed);

    AppShell::rendererInit(window_->drawableWidth(), window_->drawableHeight());
    if (!AppShell::isStarted()) {
        err_ << "tolvan: the game did not start: " << AppShell::startFailure() << std::endl;
        tolvan_show_failure(("The game cannot start: " + AppShell::startFailure()).c_str());
        return false;
    }
    // A hidden tab gets no more animation frames to poll events in: the page's going away is
    // handled as SDL hears of it.
    SDL_AddEventWatch(&WebGame::watchPage, this);
    emscripten_set_webglcontextlost_callback("#canvas", this, false, &WebGame::contextEvent);
    emscripten_set_webglcontextrestored_callback("#canvas", this, false, &WebGame::contextEvent);
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

void WebGame::frame()
{
    // The context may be lost before its event comes: then the frame draws nothing already.
    if (!contextLost_ &&
        emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0) {
        loseContext();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Nothing shows while the context is lost: nothing there to press.
        if (!contextLost_) {
            handleEvent(event);
        }
    }
    if (window_->followSize()) {
        AppShell::surfaceChanged(window_->drawableWidth(), window_->drawableHeight());
        renderer_->requestRedraw();
    }
    if (contextLost_) {
        lastFrame_ = SDL_GetPerformanceCounter();
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = secondsBetween(lastFrame_, now);
    lastFrame_ = now;
    overlay_.update(static_cast<float>(std::min(seconds, common::FrameClock::kMaxFrameSeconds)));
    engine::Director& director = engine::Director::sharedInstance();
    if (controls_.inBackground()) {
        renderer_->show(director.getLastQuads(), director.getViewport());
        clock_.reset();
        return;
    }
    // Fixed steps, as in the desktop's window: a frame owed no step leaves the canvas as it is.
    const int steps = clock_.advance(seconds, config_.speed());
    for (int i = 0; i < steps; ++i) {
        renderer_->setPresenting(i + 1 == steps);
        AppShell::drawFrame(engine::Director::kFixedStep);
        gameSeconds += engine::Director::kFixedStep;
    }
    renderer_->setPresenting(true);
}

void WebGame::handleEvent(const SDL_Event& event)
{
    // Touches come as shares of the canvas, the mouse in page points.
    const auto fingerX = [this](float x) { return x * window_->drawableWidth(); };
    const auto fingerY = [this](float y) { return y * window_->drawableHeight(); };
    const float pixels = window_->pixelsPerPoint();
    switch (event.type) {
        case SDL_WINDOWEVENT:
            renderer_->requestRedraw();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                pressAt(event.button.x * pixels, event.button.y * pixels);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                controls_.move(event.motion.x * pixels, event.motion.y * pixels);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                controls_.release(event.button.x * pixels, event.button.y * pixels);
            }
            break;
        // The first finger down is the finger until it lifts; the others are ignored.
        case SDL_FINGERDOWN:
            if (finger_ < 0) {
                finger_ = static_cast<long long>(event.tfinger.fingerId);
                pressAt(fingerX(event.tfinger.x), fingerY(event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == finger_) {
                controls_.move(fingerX(event.tfinger.x), fingerY(event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == finger_) {
                finger_ = -1;
                controls_.release(fingerX(event.tfinger.x), fingerY(event.tfinger.y));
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

int WebGame::watchPage(void* self, SDL_Event* event)
{
    auto* game = static_cast<WebGame*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
        game->enterBackground();
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN &&
               !game->contextLost_) {
        game->controls_.enterForeground();
    } else if (event->type == SDL_APP_TERMINATING) {
        // The tab is closing: whatever is flushed goes to IndexedDB now.
        SyncedSettingsStore::syncNow();
    }
    return 1;
}

int WebGame::contextEvent(int eventType, const void*, void* self)
{
    auto* game = static_cast<WebGame*>(self);
    if (eventType == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        game->loseContext();
    } else {
        game->restoreContext();
    }
    return EM_TRUE;
}

void WebGame::loseContext()
{
    if (contextLost_) {
        return;
    }
    engine::Log::info("window", "the WebGL context is lost: the game waits for it");
    contextLost_ = true;
    enterBackground();
}

void WebGame::restoreContext()
{
    if (!contextLost_) {
        return;
    }
    contextLost_ = false;
    // The second renderer init, as a phone's new GL surface: the renderer's objects and the
    // pictures are made anew in the restored context; the game itself is as it was.
    AppShell::rendererInit(window_->drawableWidth(), window_->drawableHeight());
    engine::Log::info("window", "the WebGL context is back");
    // The background it was put in ends here, unless the tab is hidden meanwhile (its showing
    // ends it then).
    if ((SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_HIDDEN) == 0) {
        controls_.enterForeground();
    }
    clock_.reset();
    lastFrame_ = SDL_GetPerformanceCounter();
}

void WebGame::pressAt(float x, float y)
{
    if (controls_.inBackground()) {
        // A tap on the paused page only wakes it, as the pause notice says.
        controls_.enterForeground();
        return;
    }
    controls_.press(x, y);
}

void WebGame::handleKey(int keycode)
{
    if (!controls_.handleKey(keycode) && keycode == SDLK_F12) {
        takeScreenshot();
    }
}

void WebGame::enterBackground()
{
    finger_ = -1;
    controls_.enterBackground();
    // A hidden tab may be closed without another word: what is flushed is copied now.
    SyncedSettingsStore::syncNow();
}

void WebGame::takeScreenshot()
{
    const std::string name = "tolvan-" + common::FileNames::timeStamp() + ".png";
    const std::string path = "/tmp/" + name;
    if (!renderer_->saveGameFrame(engine::Director::sharedInstance().getLastQuads(), path)) {
        err_ << "tolvan: cannot make the screenshot" << std::endl;
        overlay_.showMessage("Screenshot failed");
        return;
    }
    tolvan_download(path.c_str(), name.c_str());
    out_ << "tolvan: screenshot " << name << " handed to the browser" << std::endl;
    overlay_.showMessage("Screenshot saved: " + name);
}

}  // namespace web
