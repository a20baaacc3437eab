// The root layer, run directly as the scene: owns the long-lived game objects and fetches the
// notice page that picks the advertisement slot.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/HttpClient.h"
#include "engine/scene/Layer.h"
#include "game/app/GameMenu.h"
#include "game/daycycle/GameLayer.h"

class BaseScene : public engine::Layer {
public:
    // The notice page's path on the notice server; the server itself is a host setting.
    static constexpr const char* kNoticePath = "/test/test_tolvan.htm";
    static constexpr const char* kDefaultNoticeUrl = "http://notice.pemzo.com/test/test_tolvan.htm";

    static BaseScene* create();
    // The singleton, created on first use.
    static BaseScene* sharedInstance();
    bool init() override;

    // Where the notice page is fetched from; a host may point it elsewhere before start-up.
    static void setNoticeUrl(std::string url);
    static const std::string& getNoticeUrl();

    // Starts the notice fetch and returns at once; the reply arrives on the main thread.
    void httpRequest();
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    // The "f0" member of the last notice element read; nothing else reads it.
    bool getNoticeFlag() const { return noticeFlag_; }
    GameLayer* getGameLayer() const { return gameLayer_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }

private:
    engine::RefPtr<GameMenu> gameMenu_;
    engine::RefPtr<GameLayer> gameLayer_;
    bool noticeFlag_ = false;
};
