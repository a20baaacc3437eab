// The main layer: holds every element of the main screen and carries the day cycle.
// Its operations are spread over several source files, each in the folder of its phase.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/inn/RoomTutorial.h"

class BattleCharacter;
class BreakfastMenu;
class Bullet;
class Cannon;
class CustomerBoard;
class DayWindow;
class Fingertip;
class GoldWindow;
class HawkerWindow;
class ItemWindow;
class MonsterList;
class Owner;
class RewardWindow;
class Room;
class Son;
class StageSelectWindow;
class Summon;
class Torii;
class Trap;
class TutorialWindow;
class UnitList;
class Wife;
class WaveWindow;
class ExchangeWindow;
class Stage;
class SoundManager;

// The rooms and their price windows ask the guided first day through RoomTutorial, which the
// main layer answers from its tutorial window and pointing hand 1.
class GameLayer : public engine::Layer, public RoomTutorial {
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

    // Both defined beside the screen's build, where the classes of its elements are complete.
    GameLayer();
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

    // --- Title, opening and difficulty (daycycle/GameLayerTitle.cpp) ---
    // Game levels as "GAME_LEVEL" saves them.
    static constexpr std::int32_t kLevelNormal = 0;
    static constexpr std::int32_t kLevelHard = 1;
    static constexpr std::int32_t kLevelChaos = 2;
    static constexpr int kLevelCount = 3;
    // The opening catcher, and once by itself 0.6 s after the title starts: the next page.
    void tapOpening();
    void releaseOpeningLock();
    // The page picture for the current page count on the story panel.
    void changeStory();
    // Show and fade in, or fade out, over 0.6 s, beside whatever moves the panel.
    void storyFadeIn();
    void storyFadeOut();
    // After the last page: the difficulty choice, unless a game is under way.
    void endOpeningStory();
    void tapLevelNormal() { tapLevel(kLevelNormal); }
    void tapLevelHard() { tapLevel(kLevelHard); }
    void tapLevelChaos() { tapLevel(kLevelChaos); }
    // The ending's start button: back to the title.
    void tapRestart();
    bool isOpeningLocked() const { return openingLock_; }
    std::int32_t getOpeningPageCount() const { return openingPageCount_; }
    engine::Sprite* getStoryPanel() const { return storyPanel_.get(); }
    engine::MenuItem* getContinueButton() const { return continueButton_.get(); }
    engine::MenuItem* getStartButton() const { return startButton_.get(); }
    // Level 0-2.
    engine::MenuItem* getLevelButton(int level) const { return levelButtons_.at(level).get(); }
    engine::Sprite* getLevelHighlight(int level) const { return levelHighlights_.at(level).get(); }

    // --- Main screen (daycycle/GameLayerScreen.cpp) ---
    // Room and party sizes of the screen's arrays.
    static constexpr int kRoomCount = 8;
    static constexpr int kMemberCount = 4;
    static constexpr int kGuestFighterCount = kRoomCount * kMemberCount;
    // The 32 guest fighters, 4 x room + member slot, waiting off-screen beside their floor.
    void generateBattleCustomer();
    // A lodged room's door shows the colour of its party's leading member; other doors none.
    void changeDoorColor(int room);
    void eraseDoorColor();
    // The battle party board filled from the save record and shown
    // (inn/GameLayerCustomerBoard.cpp).
    void makeBattleCustomBoard(std::int32_t party);
    // Index order as the phases use them: room 0-7; guest fighter 4 x room + member slot;
    // assist point 4 x room + member slot; pool sprite 0-7.
    Room* getRoom(int room) const { return rooms_.at(room).get(); }
    engine::MenuItem* getDoorItem(int room) const { return doorItems_.at(room).get(); }
    engine::Sprite* getDoorPlate(int room) const { return doorPlates_.at(room).get(); }
    engine::Sprite* getDoorColorMark(int room) const { return doorColorMarks_.at(room).get(); }
    engine::MenuItem* getChipItem(int room) const { return chipItems_.at(room).get(); }
    engine::MenuItem* getAssistPoint(int index) const { return assistPoints_.at(index).get(); }
    BattleCharacter* getBattleCustomer(int index) const { return battleCustomers_.at(index).get(); }
    BattleCharacter* getFighterA(int index) const { return fighterPoolA_.at(index).get(); }
    BattleCharacter* getFighterB(int index) const { return fighterPoolB_.at(index).get(); }
    CustomerBoard* getCustomerBoard() const { return customerBoard_.get(); }
    CustomerBoard* getBattleCustomBoard() const { return battleCustomBoard_.get(); }
    engine::Menu* getBattleEndMenu() const { return battleEndMenu_.get(); }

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
    // The tutorial window's current step (1-12), which the gated taps read.
    int getTutorialStep() const;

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

    // --- Guided first day (story/GameLayerTutorial.cpp) ---
    // The step lives in the tutorial window. Pointing hand 1 marks the next thing to touch;
    // hand 2 joins it only at position 11.
    TutorialWindow* getTutorialWindow() const { return tutorialWindow_.get(); }
    // Hand 0 or 1 (pointing hands 1 and 2).
    Fingertip* getFingertip(int hand) const { return fingertips_.at(hand).get(); }
    int tutorialStep() const override { return getTutorialStep(); }
    void hideTutorialWindow() override;
    void hideFingertip() override;
    // Places, turns and after a delay shows the hands at a numbered position 2-13; any other
    // number does nothing.
    void fingertipControl(int position) override;
    void openTutorial4() override;
    void openTutorial5() override;
    void openTutorial6() override;
    void openTutorial12() override;

    // --- Lodging (inn/GameLayerLodging.cpp) ---
    // The eight room doors of the inn picture, rooms 0-7.
    void tapDoor1() { tapDoor(0); }
    void tapDoor2() { tapDoor(1); }
    void tapDoor3() { tapDoor(2); }
    void tapDoor4() { tapDoor(3); }
    void tapDoor5() { tapDoor(4); }
    void tapDoor6() { tapDoor(5); }
    void tapDoor7() { tapDoor(6); }
    void tapDoor8() { tapDoor(7); }

    // --- Preparation, living quarters (daycycle/GameLayerPrepare.cpp, GameLayerLiving.cpp) ---
    // Upgrade target of the living quarters; 0-5 are the tool kinds of the defences.
    static constexpr std::int32_t kUpgradeTargetLiving = 6;
    // The buttons of the living quarters, in the order of their menu.
    enum LivingItem : int {
        kLivingBook,
        kLivingKettle,
        kLivingTreasure1,
        kLivingTreasure2,
        kLivingTable,
        kLivingChildBed,
        kLivingDoubleBed,
        kLivingRankingDoor,
        kLivingOtherAppsDoor,
        kLivingItemCount,
    };
    // The main door: down to the living quarters and back (status 6), out of the breakfast
    // (status 1), and into the first preparation in the tutorial.
    void tapDoorMain();
    // The door buttons inside the room views, rooms 0-7: back to the inn picture.
    void tapRoom1Door();
    void tapRoom2Door();
    void tapRoom3Door();
    void tapRoom4Door();
    void tapRoom5Door();
    void tapRoom6Door();
    void tapRoom7Door();
    void tapRoom8Door();
    // The living upgrade dialog (status 1 or 6, tutorial off, living grade at most 3); the
    // living furniture opens it while the living view is open.
    void gradeUpLiving();
    void tapDoubleBed();
    void tapChildBed();
    void tapLivingTable();
    // The upgrade dialog's yes and no buttons, the catcher that closes it after an answer and
    // the one that swallows taps while it asks.
    void tapYes();
    void tapNo();
    void tapReinforceClose();
    void tapReinforceEntire() {}
    // Not enough gold: the boo and the shortage picture in the upgrade window.
    void displayShortage();
    // Entrances of the living quarters (status 1 or 6, living view open, tutorial off), the
    // kettle only in the morning before breakfast is served; the guest list in status 1, 6, 9.
    void tapTreasure1();
    void tapTreasure2();
    void tapBook();
    void tapKettle();
    void tapCustomerList();
    // The six defence buttons. In the preparation (tutorial off) they open the upgrade dialog
    // of their defence; elsewhere they do nothing yet.
    void tapRecovery();
    void tapSummon();
    void tapCannon();
    void tapWarrior();
    void tapMagician();
    void tapTrap();
    // Pictures of the living quarters for the living grade: all of them, the double bed made
    // or slept in, the table bare, laid for breakfast or with variant n of the story.
    void changeLivingInterior();
    void normalLivingBed();
    void morningLivingBed();
    void normalLivingTable();
    void breakfastLivingTable();
    void swordLivingTable(int n);
    // What the open upgrade dialog buys: a tool kind 0-5 or kUpgradeTargetLiving.
    std::int32_t getUpgradeTarget() const { return upgradeTarget_; }
    // Room k held a party when the preparation started.
    bool isRoomOccupied(int room) const { return roomOccupied_.at(room); }
    engine::Sprite* getUpgradeWindow() const { return upgradeWindow_.get(); }
    engine::Sprite* getUpgradeDetail() const { return upgradeDetail_.get(); }
    engine::Menu* getYesNoMenu() const { return yesNoMenu_.get(); }
    engine::Menu* getReinforceCatcher() const { return reinforceCatcher_.get(); }
    engine::Menu* getReinforceCloseCatcher() const { return reinforceCloseCatcher_.get(); }
    engine::Sprite* getLivingFloor() const { return livingFloor_.get(); }
    engine::Sprite* getKettleSteam() const { return kettleSteam_.get(); }
    engine::MenuItemSprite* getLivingItem(LivingItem item) const
    {
        return livingItems_.at(item).get();
    }

private:
    using PhaseStart = void (GameLayer::*)();
    using MusicCue = void (SoundManager::*)();

    // Builds every element of the main screen once (daycycle/GameLayerScreen.cpp); false when
    // a picture is missing.
    bool buildScreen();
    // The parts of buildScreen, in the order they are made.
    bool buildWindows();
    bool buildTitleGroup();
    bool buildTopCatchers();
    bool buildInnFigures();
    bool buildInnSigns();
    bool buildDoors();
    bool buildRooms();
    bool buildReceptionFigures();
    bool buildDefences();
    bool buildBattleMarkers();
    bool buildBattleEnd();
    // One difficulty button: saves and marks the level unless it is already chosen.
    void tapLevel(std::int32_t level);
    // A page change of the opening on the story panel.
    void runOpeningPage(std::int32_t page);

    // Sets the status of a daytime phase of the inn and shows its counters: the gold and day
    // windows up, the wave counter and the battle buttons away.
    void enterDayPhase(std::int32_t status);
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

    // Title and opening.
    bool openingLock_ = false;
    std::int32_t openingPageCount_ = 0;
    engine::RefPtr<engine::Sprite> storyPanel_;
    engine::RefPtr<engine::MenuItem> continueButton_;
    engine::RefPtr<engine::MenuItem> startButton_;
    std::array<engine::RefPtr<engine::MenuItem>, kLevelCount> levelButtons_;
    std::array<engine::RefPtr<engine::Sprite>, kLevelCount> levelHighlights_;

    // Windows and messages on the main layer.
    engine::RefPtr<TutorialWindow> tutorialWindow_;
    std::array<engine::RefPtr<Fingertip>, 2> fingertips_;
    engine::RefPtr<BreakfastMenu> breakfastMenu_;
    engine::RefPtr<ItemWindow> itemWindow_;
    engine::RefPtr<MonsterList> monsterList_;
    engine::RefPtr<UnitList> unitList_;
    engine::RefPtr<HawkerWindow> hawkerWindow_;
    engine::RefPtr<StageSelectWindow> stageSelectWindow_;
    engine::RefPtr<RewardWindow> rewardWindow_;
    engine::RefPtr<engine::Sprite> friendMessage_;
    engine::RefPtr<engine::Sprite> quitMessage_;
    engine::RefPtr<engine::Sprite> gameOverWindow_;
    engine::RefPtr<engine::Sprite> storyMessage_;
    engine::RefPtr<engine::Sprite> stageClearBanner_;
    engine::RefPtr<engine::Sprite> defeatBanner_;
    engine::RefPtr<engine::Sprite> itemGetBanner_;
    engine::RefPtr<engine::Sprite> shortageMessage_;
    // Full-screen catchers, each alone in its menu; shown and hidden through the menu.
    engine::RefPtr<engine::Menu> storyCatcher_;
    engine::RefPtr<engine::Menu> emptyCatcher_;
    engine::RefPtr<engine::Menu> gameOverCatcher_;
    engine::RefPtr<engine::Menu> battleEndCatcher_;
    engine::RefPtr<engine::Menu> battleCatcher_;
    engine::RefPtr<engine::Menu> battleEndMenu_;
    engine::RefPtr<engine::MenuItem> stageSelectButton_;
    engine::RefPtr<engine::MenuItem> reviewButton_;
    engine::RefPtr<engine::MenuItem> tweetButton_;
    engine::RefPtr<engine::MenuItem> nextDayButton_;

    // The inn picture, on the stage.
    engine::RefPtr<Torii> torii_;
    engine::RefPtr<Owner> owner_;
    engine::RefPtr<Wife> wife_;
    engine::RefPtr<Son> son_;
    engine::RefPtr<engine::Sprite> voicePicture_;
    engine::RefPtr<engine::MenuItem> guestListButton_;
    engine::RefPtr<engine::MenuItem> boardButton_;
    engine::RefPtr<engine::Sprite> houseShade_;
    engine::RefPtr<engine::Sprite> livingShade_;
    std::array<engine::RefPtr<engine::Sprite>, 3> nightSkies_;
    engine::RefPtr<engine::Menu> toolsMenu_;
    // By tool kind: 0 torii, 1 cannon, 2 summon, 3 magician, 4 warrior, 5 trap.
    std::vector<engine::RefPtr<engine::MenuItem>> toolItems_;
    std::vector<engine::RefPtr<engine::Sprite>> toolGauges_;
    engine::RefPtr<engine::MenuItem> outerDoor_;
    engine::RefPtr<engine::MenuItem> mainDoor_;
    std::vector<engine::RefPtr<engine::MenuItem>> doorItems_;
    std::vector<engine::RefPtr<engine::Sprite>> doorPlates_;
    std::vector<engine::RefPtr<engine::Sprite>> doorColorMarks_;
    engine::RefPtr<engine::Menu> chipMenu_;
    std::vector<engine::RefPtr<engine::MenuItem>> chipItems_;
    std::vector<engine::RefPtr<Room>> rooms_;
    std::vector<engine::RefPtr<BattleCharacter>> battleCustomers_;
    std::vector<engine::RefPtr<BattleCharacter>> arrivingParty_;
    engine::RefPtr<CustomerBoard> customerBoard_;
    engine::RefPtr<engine::MenuItem> refuseButton_;
    engine::RefPtr<BattleCharacter> visitor_;
    engine::RefPtr<CustomerBoard> battleCustomBoard_;
    engine::RefPtr<Cannon> cannon_;
    engine::RefPtr<Bullet> bullet_;
    engine::RefPtr<Summon> summon_;
    engine::RefPtr<Trap> trap_;
    std::vector<engine::RefPtr<BattleCharacter>> fighterPoolA_;
    std::vector<engine::RefPtr<BattleCharacter>> fighterPoolB_;
    engine::RefPtr<engine::Menu> trapPositionMenu_;
    std::vector<engine::RefPtr<engine::MenuItem>> trapPositions_;
    // Hit-point bars of the two doors: the bar over its frame.
    engine::RefPtr<engine::Sprite> mainDoorGauge_;
    engine::RefPtr<engine::Sprite> mainDoorGaugeFrame_;
    engine::RefPtr<engine::Sprite> outerDoorGauge_;
    engine::RefPtr<engine::Sprite> outerDoorGaugeFrame_;
    engine::RefPtr<engine::Menu> assistPointMenu_;
    std::vector<engine::RefPtr<engine::MenuItem>> assistPoints_;

    // --- Preparation, living quarters (daycycle/GameLayerPrepare.cpp, GameLayerLiving.cpp) ---
    // The living quarters below the inn, and the upgrade window with its menus; called by
    // buildScreen at their places in the order of creation.
    bool buildLivingQuarters();
    bool buildUpgradeDialog();
    // Back from the view of room 0-7.
    void tapRoomDoor(int room);
    // A room door of the inn picture, room 0-7, by game status.
    void tapDoor(int room);
    // The stage scrolls to the inn (0, 88) or to the living quarters (0, 808).
    void closeLivingView();
    void openLivingView();
    // One defence button by tool kind 0-5.
    void tapTool(int kind);
    void openUpgradeDialog(std::int32_t target, const char* picture, bool topLevel);
    void closeUpgradeDialog();
    bool isLivingEntranceOpen() const;
    void setLivingItemPicture(LivingItem item, const char* file, float width, float height);

    std::int32_t upgradeTarget_ = kUpgradeTargetLiving;
    std::array<bool, kRoomCount> roomOccupied_{};
    engine::RefPtr<engine::Sprite> upgradeWindow_;
    engine::RefPtr<engine::Sprite> upgradeDetail_;
    engine::RefPtr<engine::Menu> yesNoMenu_;
    engine::RefPtr<engine::Menu> reinforceCatcher_;
    engine::RefPtr<engine::Menu> reinforceCloseCatcher_;
    engine::RefPtr<engine::Sprite> livingFloor_;
    engine::RefPtr<engine::Sprite> kettleSteam_;
    std::array<engine::RefPtr<engine::MenuItemSprite>, kLivingItemCount> livingItems_;
};
