// The start-up path shared by the native entry points and the desktop hosts.
#include "game/app/AppShell.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MainQueue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "game/app/BaseScene.h"
#include "game/app/GameApplication.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/ExchangeWindow.h"

namespace {

// Passes the host's events on to the engine and owns the single application object. Whether that
// object exists decides if rendererInit starts the game or only restores its textures. Touches go
// straight to the dispatcher, while purchase results wait in the main queue and then reach the
// exchange window.
std::unique_ptr<GameApplication>& application()
{
    static std::unique_ptr<GameApplication> app;
    return app;
}

std::string& failure()
{
    static std::string why;
    return why;
}

std::vector<engine::TouchPoint> onePoint(int id, float x, float y)
{
    // The dispatcher takes a list of points, but each host call reports one finger, so the list
    // has a single entry.
    return {{id, {x, y}}};
}

ExchangeWindow* exchangeWindow()
{
    return GameLayer::sharedInstance()->screen().exchangeWindow.get();
}

// Runs on the main thread: the exchange window belongs to the scene. A completion still counted
// when there is no window is credited at the next start.
void creditCountedPurchases()
{
    if (ExchangeWindow* window = exchangeWindow()) {
        window->creditCountedCompletions();
    }
}

// Runs on the main thread. A completion the save could not count is credited all the same.
void deliverPurchase(int tier)
{
    ExchangeWindow* window = exchangeWindow();
    if (window == nullptr) {
        engine::Log::warn("purchase", "no exchange window; completion of tier %d dropped", tier);
        return;
    }
    switch (tier) {
        case 1:
            window->buyGoldTier1();
            break;
        case 3:
            window->buyGoldTier3();
            break;
        case 5:
            window->buyGoldTier5();
            break;
        case 8:
            window->buyGoldTier8();
            break;
        default:
            window->cancelBuy();
            break;
    }
}

}  // namespace

void AppShell::setNoticeUrl(std::string url)
{
    BaseScene::setNoticeUrl(std::move(url));
}

void AppShell::rendererInit(int width, int height)
{
    engine::Director& director = engine::Director::sharedInstance();
    if (!application()) {
        director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // The main screen cannot be built without its pictures, nor shown without the first
        // screen's decoded (pictures are decoded when first drawn), and the texture cache
        // names each one it cannot give: the first of them is why a start fails.
        std::string missedPicture;
        const auto namePicture = [&missedPicture](engine::Log::Level, const std::string& tag,
                                                  const std::string& line) {
            if (tag == "texture" && missedPicture.empty()) {
                missedPicture = line;
            }
        };
        bool started = false;
        {
            const engine::Log::Watch watch(namePicture);
            application() = std::make_unique<GameApplication>();
            started = application()->run() && director.getRunningScene() != nullptr;
        }
        if (started) {
            // A picture the built screen could do without is not why it fails to show.
            missedPicture.clear();
            const engine::Log::Watch watch(namePicture);
            director.buildQuads();
            started = missedPicture.empty();
        }
        if (!started) {
            failure() =
                missedPicture.empty() ? "the main screen could not be built" : missedPicture;
            engine::Log::error("app", "the application did not start: %s", failure().c_str());
            return;
        }
        // Completions a process that ended before crediting them left counted in the save.
        creditCountedPurchases();
        return;
    }
    // The GL context was lost and made again: the renderer makes its objects anew and the
    // pictures are read back in; the game is not touched.
    if (engine::RenderBackend* backend = director.getRenderBackend()) {
        backend->contextLost();
    }
    engine::TextureCache::sharedInstance().reloadAllTextures();
    engine::NotificationCenter::sharedInstance().postNotification("event_come_to_foreground");
}

void AppShell::surfaceChanged(int width, int height)
{
    engine::Director::sharedInstance().setFrameSize(static_cast<float>(width),
                                                    static_cast<float>(height));
}

void AppShell::drawFrame(float dt)
{
    engine::Director::sharedInstance().step(dt);
}

void AppShell::touchBegan(int id, float x, float y)
{
    engine::TouchDispatcher::sharedInstance().touchesBegan(onePoint(id, x, y));
}

void AppShell::touchMoved(int id, float x, float y)
{
    engine::TouchDispatcher::sharedInstance().touchesMoved(onePoint(id, x, y));
}

void AppShell::touchEnded(int id, float x, float y)
{
    engine::TouchDispatcher::sharedInstance().touchesEnded(onePoint(id, x, y));
}

void AppShell::touchCancelled(int id, float x, float y)
{
    engine::TouchDispatcher::sharedInstance().touchesCancelled(onePoint(id, x, y));
}

// A game that could not start has no scene to pause or to fetch the notice for.
void AppShell::enterBackground()
{
    if (isStarted()) {
        application()->applicationDidEnterBackground();
    }
    // The system may end a process in the background without a word.
    engine::UserDefault::sharedInstance().syncSoon();
}

void AppShell::enterForeground()
{
    if (isStarted()) {
        application()->applicationWillEnterForeground();
    }
}

void AppShell::purchaseCompleted(int tier)
{
    if (tier != 1 && tier != 3 && tier != 5 && tier != 8) {
        engine::Log::warn("purchase", "completion of unknown tier %d; counted as cancelled", tier);
        purchaseCancelled();
        return;
    }
    // Counted in the save before this returns, whatever happens to the process next; credited
    // on the main thread in the next frame step.
    if (ExchangeWindow::countCompletion(tier)) {
        engine::MainQueue::sharedInstance().post([] { creditCountedPurchases(); });
        return;
    }
    engine::MainQueue::sharedInstance().post([tier] { deliverPurchase(tier); });
}

void AppShell::purchaseCancelled()
{
    engine::MainQueue::sharedInstance().post([] { deliverPurchase(0); });
}

std::optional<std::int32_t> AppShell::savedValue(std::string_view key)
{
    return Setting::sharedInstance()->heldValue(key);
}

bool AppShell::isStarted()
{
    return application() != nullptr && failure().empty();
}

const std::string& AppShell::startFailure()
{
    return failure();
}
