// The root layer's creation order and the notice fetch.
#include "game/app/BaseScene.h"

#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/JsonReader.h"
#include "game/app/GameMenu.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

// Builds the root layer and fetches a notice that chooses between two ads. Creating the layer adds
// the sound manager, the store, the main layer and the menu in that order, then sends the request.
// The reply arrives later in onHttpRequestCompleted, which works through its array. A different
// notice address must be set before the layer is created to affect that first request.
constexpr int kGameLayerZ = 0;
// The higher z draws the menu over the main layer.
constexpr int kGameMenuZ = 2;

engine::RefPtr<BaseScene>& sharedBaseScene()
{
    // This reference keeps the root layer alive between calls, whether or not it is in a running
    // scene.
    static engine::RefPtr<BaseScene> instance;
    return instance;
}

std::string& noticeUrl()
{
    static std::string url = BaseScene::kDefaultNoticeUrl;
    return url;
}

}  // namespace

BaseScene* BaseScene::create()
{
    return engine::createObject<BaseScene>();
}

BaseScene* BaseScene::sharedInstance()
{
    if (!sharedBaseScene()) {
        // The pointer is filled only after create returns. Code reached from init must therefore
        // not call sharedInstance, which would still find it empty and start building a second
        // layer.
        sharedBaseScene() = create();
    }
    return sharedBaseScene().get();
}

bool BaseScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    // The sound manager and the store are children only so that they live as long as the
    // root layer; the main layer reads the store while it builds the screen.
    addChild(SoundManager::create());
    addChild(Setting::create());
    gameLayer_ = GameLayer::create();
    // Without the main layer init stops here, so no menu is created and no notice is requested.
    if (!gameLayer_) {
        engine::Log::error("app", "the main layer could not be built");
        return false;
    }
    addChild(gameLayer_, kGameLayerZ);
    gameMenu_ = GameMenu::create();
    addChild(gameMenu_, kGameMenuZ);
    // Sent last, when the layers are in place; the result of init does not depend on the reply.
    httpRequest();
    return true;
}

void BaseScene::setNoticeUrl(std::string url)
{
    noticeUrl() = std::move(url);
}

const std::string& BaseScene::getNoticeUrl()
{
    return noticeUrl();
}

void BaseScene::httpRequest()
{
    engine::HttpRequest request;
    // The address is copied into the request, so a later setNoticeUrl changes only requests made
    // after it.
    request.url = noticeUrl();
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.tag = "GET notice";
    // The completion keeps the root layer alive for as long as the request lives.
    engine::RefPtr<BaseScene> target(this);
    engine::HttpClient::sharedInstance().send(std::move(request),
                                              [target](const engine::HttpResponse& response) {
                                                  target->onHttpRequestCompleted(response);
                                              });
}

void BaseScene::onHttpRequestCompleted(const engine::HttpResponse& response)
{
    // A failed request, unreadable JSON or a page that is not an array leaves the flag and the ads
    // as they were.
    if (!response.succeeded) {
        engine::Log::debug("error buffer: %s", response.errorText.c_str());
        return;
    }
    std::string error;
    const std::optional<engine::JsonValue> document =
        engine::JsonReader::parse(response.body, &error);
    if (!document) {
        engine::Log::debug("error : %s", error.c_str());
        return;
    }
    if (!document->isArray()) {
        engine::Log::warn("notice", "the notice page is not an array; ignored");
        return;
    }
    // Elements are handled in order, each with its own random draw, so the last valid one settles
    // both noticeFlag_ and the ads shown.
    for (std::size_t i = 0; i < document->size(); ++i) {
        const engine::JsonValue element = document->at(i);
        const std::optional<engine::JsonValue> xMember = element.member("x");
        const std::optional<engine::JsonValue> flagMember = element.member("f0");
        // A missing member and one of the wrong type both end as an empty optional, so one test
        // below covers both and skips just that element.
        const std::optional<double> x = xMember ? xMember->asNumber() : std::nullopt;
        const std::optional<bool> flag = flagMember ? flagMember->asBool() : std::nullopt;
        if (!x || !flag) {
            engine::Log::warn("notice",
                              "notice element %zu lacks a number \"x\" or a boolean "
                              "\"f0\"; skipped",
                              i);
            continue;
        }
        noticeFlag_ = *flag;
        const double draw = engine::Random::next() * 100.0;
        // The chance counts in whole percent; truncating as a double keeps huge values defined.
        const double chance = std::trunc(*x);
        // An x of 30.7 counts as 30: a draw of 12.5 switches to the other ad, while a draw of 30
        // or more shows the first. Each branch hides one ad and shows its counterpart, so the two
        // calls must stay paired.
        if (chance > draw) {
            RootViewManager::hideAd();
            RootViewManager::showOtherAd();
        } else {
            RootViewManager::showAd();
            RootViewManager::hideOtherAd();
        }
    }
}
