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
class SoundManager;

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

    // Which per-frame step a frame runs.
    enum class FrameStep { kNone, kEndingScroll, kReception, kBattle };

    static GameLayer* create();
    // The singleton; created on first use if the root layer has not made it yet. It keeps its
    // own reference, so it lives as long as the process whether or not a parent holds it.
    static GameLayer* sharedInstance();
    // Host shutdown and tests: the singleton lets go of its reference.
    static void releaseSharedInstance();
    // The per-frame dispatch table: status 6 returns first, 3 scrolls the ending, 7 runs the
    // reception, 11 runs the battle unless it is paused or no battle has started yet.
    static FrameStep frameStepFor(std::int32_t status, bool battlePaused, bool battleIdle);

    ~GameLayer() override;
    bool init() override;
    // The per-frame dispatch by game status.
    void update(float dt) override;

    // --- Day cycle (daycycle/GameLayer.cpp) ---
    // Title's start and continue buttons.
    void tapBeforeResume();
    // Continues the saved game: the saved status picks the phase and the music.
    void tapResume();
    // Open button of the preparation (status 6 only).
    void tapOpenYes();
    // Close button at closing time (status 9 only).
    void tapCloseYes();
    void tapPauseBattle();
    void tapRestartBattle();

    // --- Phase starts, each saving its status (files of the phases' folders) ---
    void startTitleFase();           // daycycle/GameLayerTitle.cpp
    void startPrepareFase();         // daycycle/GameLayerPrepare.cpp
    void startReceptionFase();       // inn/GameLayerReception.cpp
    void startBreakfastFase();       // inn/GameLayerBreakfast.cpp
    void startDepartureFase();       // inn/GameLayerDeparture.cpp
    void startPartyFormationFase();  // inn/GameLayerDeparture.cpp
    void startBattleFase();          // battle/GameLayerBattle.cpp
    void startStoryFase();           // story/GameLayerStory.cpp

    // --- Per-frame steps, run by the dispatch ---
    void receptionFase();  // inn/GameLayerReception.cpp
    void battleFase();     // battle/GameLayerBattle.cpp
    void endingScroll();   // story/GameLayerStory.cpp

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
    // The tutorial's current step (1-12); the tutorial advances it, the gated taps read it.
    int getTutorialStep() const { return tutorialStep_; }
    void setTutorialStep(int step) { tutorialStep_ = step; }

    GoldWindow* getGoldWindow() const { return goldWindow_.get(); }
    DayWindow* getDayWindow() const { return dayWindow_.get(); }
    WaveWindow* getWaveWindow() const { return waveWindow_.get(); }
    ExchangeWindow* getExchangeWindow() const { return exchangeWindow_.get(); }
    Stage* getStage() const { return stage_.get(); }
    engine::Sprite* getFadeCurtain() const { return fadeCurtain_.get(); }
    engine::Sprite* getTitlePicture() const { return titlePicture_.get(); }
    engine::MenuItem* getPauseButton() const { return pauseButton_.get(); }
    engine::MenuItem* getRestartButton() const { return restartButton_.get(); }
    engine::MenuItem* getOpenButton() const { return openButton_.get(); }
    engine::MenuItem* getCloseButton() const { return closeButton_.get(); }

private:
    using PhaseStart = void (GameLayer::*)();
    using MusicCue = void (SoundManager::*)();

    // Builds every element of the main screen once (daycycle/GameLayerScreen.cpp); false when
    // a picture is missing.
    bool buildScreen();
    // The continue fade: show; phase; wait 0.4 s; fade out 1.2 s; music.
    void runResumeCurtain(PhaseStart phase, MusicCue music);
    // The open/close fade: show; fade in 0.4 s; wait 0.2 s; phase; fade out 0.4 s; then the
    // music when one is given.
    void runDoorCurtain(PhaseStart phase, MusicCue music);

    bool battlePaused_ = false;
    bool battleIdle_ = true;
    bool battleLost_ = false;
    std::int32_t battleGold_ = 0;
    bool livingViewOpen_ = false;
    bool served_ = false;
    float messageTime_ = 1.2f;
    std::int32_t fighterPoolSize_ = 8;
    int tutorialStep_ = 1;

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
