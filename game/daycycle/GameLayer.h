// The main layer: holds every element of the main screen and carries the day cycle.
// Its operations are spread over several source files, each in the folder of its phase.
#pragma once

#include <cstdint>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class DayWindow;
class GoldWindow;
class WaveWindow;
class ExchangeWindow;
class Stage;

class GameLayer : public engine::Layer {
public:
    // Game status values saved under "GAME_STATUS".
    enum Status : std::int32_t {
        kStatusBreakfast = 1,
        kStatusStory = 2,
        kStatusEndingScroll = 3,
        kStatusPartyFormation = 4,
        kStatusDeparture = 5,
        kStatusPrepare = 6,
        kStatusReception = 7,
        kStatusRoomGuiding = 8,
        kStatusClosingTime = 9,
        kStatusGuestCall = 10,
        kStatusBattle = 11,
        kStatusBattlePaused = 12,
        kStatusBattleOver = 13,
    };

    static GameLayer* create();
    // The singleton; created on first use if the root layer has not made it yet.
    static GameLayer* sharedInstance();

    ~GameLayer() override;
    bool init() override;
    // The per-frame dispatch by game status.
    void update(float dt) override;

    // --- Day cycle (daycycle/GameLayer.cpp) ---
    void tapBeforeResume();
    void tapResume();
    void tapOpenYes();
    void tapCloseYes();
    void tapPauseBattle();
    void tapRestartBattle();

    // --- Host bridge (host/GameLayerHost.cpp) ---
    void tapTweet();
    void twitReward();
    void tapReview();
    void tapRanking();
    void tapOtherApps();
    void showIconAd();
    void hideLargeAd();
    void showInterstitialAd();
    // The reward badges beside the share and review buttons of the battle-end menu.
    engine::MenuItem* getShareBadge() const { return shareBadge_.get(); }
    engine::MenuItem* getReviewBadge() const { return reviewBadge_.get(); }

    // --- Shared state read by several phases ---
    bool isBattlePaused() const { return battlePaused_; }
    bool isBattleIdle() const { return battleIdle_; }
    bool isBattleLost() const { return battleLost_; }
    void setBattleLost(bool lost) { battleLost_ = lost; }
    std::int32_t getBattleGold() const { return battleGold_; }
    void setBattleGold(std::int32_t gold) { battleGold_ = gold; }
    bool isLivingViewOpen() const { return livingViewOpen_; }
    bool isServed() const { return served_; }
    float getMessageTime() const { return messageTime_; }
    std::int32_t getFighterPoolSize() const { return fighterPoolSize_; }

    GoldWindow* getGoldWindow() const { return goldWindow_.get(); }
    DayWindow* getDayWindow() const { return dayWindow_.get(); }
    WaveWindow* getWaveWindow() const { return waveWindow_.get(); }
    ExchangeWindow* getExchangeWindow() const { return exchangeWindow_.get(); }
    Stage* getStage() const { return stage_.get(); }

private:
    bool battlePaused_ = false;
    bool battleIdle_ = true;
    bool battleLost_ = false;
    std::int32_t battleGold_ = 0;
    bool livingViewOpen_ = false;
    bool served_ = false;
    float messageTime_ = 1.2f;
    std::int32_t fighterPoolSize_ = 8;

    // Elements of the main screen, built once; the tree draws them, these keep them reachable.
    engine::RefPtr<GoldWindow> goldWindow_;
    engine::RefPtr<DayWindow> dayWindow_;
    engine::RefPtr<WaveWindow> waveWindow_;
    engine::RefPtr<ExchangeWindow> exchangeWindow_;
    engine::RefPtr<Stage> stage_;
    engine::RefPtr<engine::Sprite> fadeCurtain_;
    engine::RefPtr<engine::Sprite> titlePicture_;
    engine::RefPtr<engine::MenuItem> pauseButton_;
    engine::RefPtr<engine::MenuItem> restartButton_;
    engine::RefPtr<engine::MenuItem> openButton_;
    engine::RefPtr<engine::MenuItem> closeButton_;
    engine::RefPtr<engine::MenuItem> shareBadge_;
    engine::RefPtr<engine::MenuItem> reviewBadge_;
};
