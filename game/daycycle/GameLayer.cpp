// The main layer's life and the day cycle: creation, the per-frame dispatch, continuing a saved
// game, opening and closing the inn, and pausing the battle.
#include "game/daycycle/GameLayer.h"

#include <ctime>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/TextureCache.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleEnd.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/RewardWindow.h"
#include "game/battle/WaveGenerater.h"
#include "game/daycycle/Preparation.h"
#include "game/daycycle/Title.h"
#include "game/host/RootViewManager.h"
#include "game/inn/Breakfast.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/Departure.h"
#include "game/inn/EveningCall.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Reception.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/StageSelectWindow.h"
#include "game/story/Story.h"
#include "game/story/TutorialGuide.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/GoldWindow.h"

namespace {

// Holds the owning reference to the one layer. Being a function's static, it is made at the first
// call, and it stays empty until init fills it.
engine::RefPtr<GameLayer>& sharedGameLayer()
{
    static engine::RefPtr<GameLayer> layer;
    return layer;
}

// The generator's first draws after seeding with the time follow the seed too closely.
constexpr int kDiscardedDraws = 5;
// The pictures of every day that take longest to decode (some 3 to 35 ms each): the guests'
// sheet, then in the order a day first shows them the inn, a room, the magicians' shots, the
// skies above the inn by day and by night. Decoded ahead while the title shows, so that no frame
// of play waits for them; the largest goes first, while few textures are made, as its pixels
// wait beside its texture until that is whole.
constexpr const char* kPicturesAhead[] = {"unit.png",       "bg.png",         "black_house.png",
                                          "room.png",       "i_floor_1.png",  "magic.png",
                                          "bg_night_0.png", "bg_night_1.png", "bg_night_2.png"};
// Goes into the day state before the screen is built, because the build takes the pool size from
// there.
constexpr std::int32_t kInitialFighterPoolSize = 8;

// Past the last chapter a continue tells the last story again.
constexpr std::int32_t kLastChapter = 30;
// Any saved stage above 30 is written back as this one, so a stored 35 becomes 31.
constexpr std::int32_t kAfterLastChapter = 31;
constexpr std::int32_t kTutorialStage = 0;
// The tutorial furnishes room 3's sofa; a restart takes it back.
constexpr int kTutorialRoom = 2;
// Slot index within the room's furniture, used with kTutorialRoom to put the sofa's grade back to
// 0.
constexpr int kSofaSlot = 1;

// The tutorial steps at which the open and the close button lead on.
constexpr int kTutorialOpenStep = 6;
// In the guided day the close button does nothing at any step but this one, just as the open
// button waits for step 6.
constexpr int kTutorialCloseStep = 8;

// The phase starts at once under the shown curtain; the music follows after the hold and the fade,
// 0.4 + 1.2 = 1.6 later.
constexpr float kResumeHold = 0.4f;
constexpr float kResumeFadeOut = 1.2f;
// The phase starts after 0.4 + 0.2 = 0.6, with the curtain fully in. The fade out takes another
// 0.4, so any music begins at 1.0.
constexpr float kDoorFadeIn = 0.4f;
constexpr float kDoorHold = 0.2f;
constexpr float kDoorFadeOut = 0.4f;

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list. So
// livingQuarters_ has to be declared before the phases that dereference it, and battle_ before
// battleEnd_, which takes its guest fighters. The screen is handed over by reference while still
// unbuilt; init builds it later, so the phases cannot rely on its buttons in their constructors.
GameLayer::GameLayer()
    : setting_(*Setting::sharedInstance()),
      tutorialGuide_(std::make_unique<TutorialGuide>(screen_, setting_, day_, *this)),
      title_(std::make_unique<Title>(screen_, setting_, *this)),
      livingQuarters_(std::make_unique<LivingQuarters>(screen_, setting_, day_)),
      departure_(
          std::make_unique<Departure>(screen_, setting_, day_, *this, *this, *livingQuarters_)),
      preparation_(std::make_unique<Preparation>(screen_, setting_, day_, *this, *livingQuarters_)),
      eveningCall_(std::make_unique<EveningCall>(screen_, setting_)),
      reception_(std::make_unique<Reception>(screen_, setting_, *this, *this, *livingQuarters_)),
      battle_(std::make_unique<Battle>(screen_, setting_, day_, *this, *this)),
      battleEnd_(std::make_unique<BattleEnd>(screen_, setting_, day_, *this, *this,
                                             battle_->guestFighters())),
      story_(std::make_unique<Story>(screen_, setting_, day_, *this, *this, *livingQuarters_)),
      breakfast_(std::make_unique<Breakfast>(screen_, setting_, day_, *this, *livingQuarters_))
{
}

// Defined here because deleting through a unique_ptr needs the complete phase classes, which this
// file includes.
GameLayer::~GameLayer() = default;

GameLayer* GameLayer::create()
{
    return engine::createObject<GameLayer>();
}

// Makes the layer on first use. The result is null when init fails, because init then empties the
// holder again.
GameLayer* GameLayer::sharedInstance()
{
    if (!sharedGameLayer()) {
        // The returned pointer can be dropped, since init itself puts the layer into the holder.
        create();
    }
    return sharedGameLayer().get();
}

// Gives up the holder's reference only; the layer lives on while something else still holds it. A
// later sharedInstance call would build a new one.
void GameLayer::releaseSharedInstance()
{
    sharedGameLayer().reset();
}

// The order matters: register the layer, reset the day, build the screen, bind the taps, and show
// the title last, when every button has its handler.
bool GameLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Registered this early so that code reached from the rest of init finds this layer through
    // sharedInstance instead of creating a second one. A failure further down has to take it back.
    sharedGameLayer() = this;
    scheduleUpdate();
    WaveGenerater::setDebugMode(false);
    engine::Random::seed(static_cast<long>(std::time(nullptr)));
    for (int i = 0; i < kDiscardedDraws; ++i) {
        engine::Random::nextInt();
    }
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    // Starts from a fresh day state. The pool size must be set after this reset, which would
    // otherwise wipe it, and before the build that reads it.
    day_ = DayState{};
    day_.fighterPoolSize = kInitialFighterPoolSize;
    // bindTaps takes raw pointers to the buttons, so it may run only after a successful build; the
    // short circuit skips it when the build fails.
    if (!screen_.build(*this, setting_, day_.fighterPoolSize) || !bindTaps()) {
        engine::Log::error("daycycle", "main screen could not be built");
        // Undoes the registration, so that a later sharedInstance call tries again instead of
        // returning a half-built layer.
        sharedGameLayer().reset();
        return false;
    }
    for (const char* picture : kPicturesAhead) {
        engine::TextureCache::sharedInstance().prefetch(picture);
    }
    if (setting_.isFirstPlay()) {
        // The flag is cleared at launch rather than when a game begins, so the continue button is
        // hidden here for the first launch alone.
        setting_.saveFirstPlayFlag(false);
        screen_.continueButton->setVisible(false);
    }
    RootViewManager::recordNoClearTime();
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        screen_.changeDoorColor(setting_, room);
    }
    engine::Log::debug("STATUS_GAME %d", setting_.GAME_STATUS());
    // Comes last because the title is the first phase to run and works on the screen and handlers
    // set up above.
    toTitle();
    return true;
}

// Chooses the frame's work from its arguments alone, without touching the layer. The two battle
// flags count only in the battle status: with battlePaused true, kStatusBattle gives kNone, while
// kStatusReception still gives kReception. Statuses not named here, such as closing time, have no
// per-frame work from this layer.
GameLayer::FrameStep GameLayer::frameStepFor(std::int32_t status, bool battlePaused,
                                             bool battleIdle)
{
    if (status == kStatusPrepare) {
        return FrameStep::kNone;
    }
    if (status == kStatusEndingScroll) {
        return FrameStep::kEndingScroll;
    }
    if (status == kStatusReception) {
        return FrameStep::kReception;
    }
    if (status == kStatusBattle && !battlePaused && !battleIdle) {
        return FrameStep::kBattle;
    }
    return FrameStep::kNone;
}

// The elapsed time is ignored: a phase's step runs once per frame and is not told how long the
// frame took, so counts kept in frames follow the frame rate.
void GameLayer::update(float)
{
    // The status is read afresh each frame, so a phase change takes effect at the next update
    // without rescheduling anything.
    switch (frameStepFor(setting_.GAME_STATUS(), day_.battlePaused, day_.battleIdle)) {
        case FrameStep::kEndingScroll:
            story_->endingScroll();
            break;
        case FrameStep::kReception:
            reception_->receptionFase();
            break;
        case FrameStep::kBattle:
            battle_->battleFase();
            break;
        case FrameStep::kNone:
            break;
    }
}

// Gathers every button with its handler in one table, then checks and binds them in a single loop.
// A missing button makes the whole method fail, and init with it. A new button of the main screen
// belongs in this table, so that it gets the same check.
bool GameLayer::bindTaps()
{
    // Lives only while the table is being bound; the button is borrowed from the screen, and the
    // handler is moved into the button's callback.
    struct Tap {
        engine::MenuItem* button;
        std::function<void()> handler;
    };
    MainScreen& s = screen_;
    // Handlers that capture this reference refer to the living quarters object itself, not to this
    // local name, so they stay valid after the method returns, as long as the layer owns that
    // object.
    LivingQuarters& living = *livingQuarters_;
    // A catcher covers an area of the screen; this fetches the menu item inside it, which is what
    // takes the callback.
    const auto catcher = MainScreen::catcherItem;
    std::vector<Tap> taps = {
        // The title.
        {s.continueButton.get(), [this] { tapBeforeResume(); }},
        {s.startButton.get(), [this] { tapBeforeResume(); }},
        {s.levelButtons[MainScreen::kLevelNormal].get(), [this] { title_->tapLevelNormal(); }},
        {s.levelButtons[MainScreen::kLevelHard].get(), [this] { title_->tapLevelHard(); }},
        {s.levelButtons[MainScreen::kLevelChaos].get(), [this] { title_->tapLevelChaos(); }},
        {s.openingCatcher.get(), [this] { title_->tapOpening(); }},
        // The catchers over the screen.
        {catcher(s.storyCatcher), [this] { story_->tapStory(); }},
        {catcher(s.gameOverCatcher), [this] { breakfast_->tapCloseLoseWindow(); }},
        {catcher(s.battleEndCatcher), [this] { battleEnd_->tapBattleEndMenu(); }},
        {catcher(s.battleCatcher), [this] { battle_->tapScreenInBattle(); }},
        // The inn's signs, the upgrade dialog and the living quarters.
        {s.guestListButton.get(), [&living] { living.tapCustomerList(); }},
        {s.boardButton.get(), [&living] { living.tapCustomerList(); }},
        {s.openButton.get(), [this] { tapOpenYes(); }},
        {s.closeButton.get(), [this] { tapCloseYes(); }},
        {s.upgradeYes.get(), [&living] { living.tapYes(); }},
        {s.upgradeNo.get(), [&living] { living.tapNo(); }},
        {catcher(s.reinforceCloseCatcher), [&living] { living.tapReinforceClose(); }},
        {catcher(s.reinforceCatcher), [&living] { living.tapReinforceEntire(); }},
        {s.livingItems[MainScreen::kLivingBook].get(), [&living] { living.tapBook(); }},
        {s.livingItems[MainScreen::kLivingKettle].get(), [&living] { living.tapKettle(); }},
        {s.livingItems[MainScreen::kLivingTreasure1].get(), [&living] { living.tapTreasure1(); }},
        {s.livingItems[MainScreen::kLivingTreasure2].get(), [&living] { living.tapTreasure2(); }},
        {s.livingItems[MainScreen::kLivingTable].get(), [&living] { living.tapLivingTable(); }},
        {s.livingItems[MainScreen::kLivingChildBed].get(), [&living] { living.tapChildBed(); }},
        {s.livingItems[MainScreen::kLivingDoubleBed].get(), [&living] { living.tapDoubleBed(); }},
        {s.livingItems[MainScreen::kLivingRankingDoor].get(), [&living] { living.tapRanking(); }},
        {s.livingItems[MainScreen::kLivingOtherAppsDoor].get(),
         [&living] { living.tapOtherApps(); }},
        // The command bar.
        {s.toolItems[kToolDoor].get(), [this] { tapRecovery(); }},
        {s.toolItems[kToolSummon].get(), [this] { tapSummon(); }},
        {s.toolItems[kToolCannon].get(), [this] { tapCannon(); }},
        {s.toolItems[kToolSoldier].get(), [this] { tapWarrior(); }},
        {s.toolItems[kToolMagician].get(), [this] { tapMagician(); }},
        {s.toolItems[kToolTrap].get(), [this] { tapTrap(); }},
        // The doors, the reception and the battle.
        {s.mainDoor.get(), [this] { preparation_->tapDoorMain(); }},
        {s.outerDoor.get(), [this] { battle_->tapDoorOut(); }},
        {s.doorItems[0].get(), [this] { tapDoor1(); }},
        {s.doorItems[1].get(), [this] { tapDoor2(); }},
        {s.doorItems[2].get(), [this] { tapDoor3(); }},
        {s.doorItems[3].get(), [this] { tapDoor4(); }},
        {s.doorItems[4].get(), [this] { tapDoor5(); }},
        {s.doorItems[5].get(), [this] { tapDoor6(); }},
        {s.doorItems[6].get(), [this] { tapDoor7(); }},
        {s.doorItems[7].get(), [this] { tapDoor8(); }},
        {s.roomDoors[0].get(), [this] { preparation_->tapRoom1Door(); }},
        {s.roomDoors[1].get(), [this] { preparation_->tapRoom2Door(); }},
        {s.roomDoors[2].get(), [this] { preparation_->tapRoom3Door(); }},
        {s.roomDoors[3].get(), [this] { preparation_->tapRoom4Door(); }},
        {s.roomDoors[4].get(), [this] { preparation_->tapRoom5Door(); }},
        {s.roomDoors[5].get(), [this] { preparation_->tapRoom6Door(); }},
        {s.roomDoors[6].get(), [this] { preparation_->tapRoom7Door(); }},
        {s.roomDoors[7].get(), [this] { preparation_->tapRoom8Door(); }},
        {s.refuseButton.get(), [this] { reception_->tapRefuse(); }},
        {s.pauseButton.get(), [this] { tapPauseBattle(); }},
        {s.restartButton.get(), [this] { tapRestartBattle(); }},
        // The battle-end menu and its windows.
        {s.stageSelectButton.get(), [this] { battleEnd_->tapStageSelect(); }},
        {s.reviewButton.get(), [this] { battleEnd_->tapReview(); }},
        {s.tweetButton.get(), [this] { battleEnd_->tapTweet(); }},
        {s.nextDayButton.get(), [this] { battleEnd_->tapNextDay(); }},
        {s.stageSelectWindow->getGoButton(),
         [this] {
             StageSelectWindow& window = *screen_.stageSelectWindow;
             // The window handles its own tap first, and the chapter is read from it only
             // afterwards.
             window.tapGo();
             battleEnd_->selectStage(window.getSelectedChapter());
         }},
        {s.rewardWindow->getCloseLayer(),
         [this] {
             // As with the stage select, the window reacts first and the battle end goes on after
             // it.
             screen_.rewardWindow->tapEntire();
             battleEnd_->tapRewardWindow();
         }},
    };
    // The stage select's close buttons, one on each of its pages, bring the battle-end menu back.
    for (int page = 1; page <= StageSelectWindow::kPageCount; ++page) {
        // Pages count from 1 here, unlike the zero-based rooms and trap positions; button 2 of a
        // page is its close button.
        taps.push_back({s.stageSelectWindow->getPageButton(page, 2),
                        [this] { battleEnd_->closeStageSelect(); }});
    }
    InnDefences& defences = battle_->defences();
    using TrapTap = void (InnDefences::*)();
    // The index is the trap position, so the order must stay 0 to 7. With fewer entries than
    // kPositionCount the rest would be null member pointers, and tapping those positions would
    // call through null.
    constexpr TrapTap kTrapTaps[Trap::kPositionCount] = {
        &InnDefences::tapTrapPos0, &InnDefences::tapTrapPos1, &InnDefences::tapTrapPos2,
        &InnDefences::tapTrapPos3, &InnDefences::tapTrapPos4, &InnDefences::tapTrapPos5,
        &InnDefences::tapTrapPos6, &InnDefences::tapTrapPos7,
    };
    for (int position = 0; position < Trap::kPositionCount; ++position) {
        // The method pointer is copied into the handler, because the loop variable is gone by the
        // time of a tap.
        taps.push_back({s.trapPositions[position].get(),
                        [&defences, tap = kTrapTaps[position]] { (defences.*tap)(); }});
    }
    for (const auto& point : s.assistPoints) {
        // One method serves all the assist points, so the handler passes on the item that was
        // tapped to tell them apart.
        taps.push_back(
            {point.get(), [&defences, item = point.get()] { defences.tapAssistPos(item); }});
    }
    GuestFighters& guests = battle_->guestFighters();
    using ChipTap = void (GuestFighters::*)();
    // Indexed by room from 0, while the method names count from 1: room 0 calls tapChip1 and room
    // 7 calls tapChip8.
    constexpr ChipTap kChipTaps[Setting::kRoomCount] = {
        &GuestFighters::tapChip1, &GuestFighters::tapChip2, &GuestFighters::tapChip3,
        &GuestFighters::tapChip4, &GuestFighters::tapChip5, &GuestFighters::tapChip6,
        &GuestFighters::tapChip7, &GuestFighters::tapChip8,
    };
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        taps.push_back(
            {s.chipItems[room].get(), [&guests, tap = kChipTaps[room]] { (guests.*tap)(); }});
    }
    for (Tap& tap : taps) {
        // Checked before the pointer is used. Entries ahead of the missing one are already bound
        // by then, which does not matter, as init gives up on the layer.
        if (tap.button == nullptr) {
            engine::Log::error("daycycle", "a button of the tap table was not built");
            return false;
        }
        // The handler is moved out of the table, which ends with this method, into the button. The
        // sender argument is dropped, since each handler already knows its target.
        tap.button->setCallback([handler = std::move(tap.handler)](engine::Ref*) { handler(); });
    }

    // What the windows tell the phases.
    TutorialGuide& guide = *tutorialGuide_;
    // The guide is captured by reference, so the windows' callbacks depend on the layer keeping
    // its TutorialGuide alive.
    s.tutorialWindow->setFingertipControl(
        [&guide](int position) { guide.fingertipControl(position); });
    s.tutorialWindow->setEndTutorial([&guide] { guide.endTutorial(); });
    s.breakfastMenu->setServedCallback([this](int value) { breakfast_->endBreakfastFase(value); });
    s.hawkerWindow->setDealCallback([this] { eveningCall_->dealItem(); });
    for (const auto& room : s.rooms) {
        room->setTutorial(&guide);
    }
    // The last step decides the result too: if the power-up items cannot be made, init fails just
    // as for a missing button.
    return guests.makePowerUpItems();
}

// Shared by the start and the continue button; what happens next depends on the saved game, not on
// which of the two was tapped.
void GameLayer::tapBeforeResume()
{
    setting_.saveSelectedGameModeFlag(true);
    SoundManager::sharedInstance()->soundTap1();
    tapResume();
}

// Picks the phase to continue with. The checks run in order of precedence: a stage past the last
// chapter first, then the tutorial, and only then the saved status. Each path ends in one resume
// curtain, which starts the phase and afterwards its music.
void GameLayer::tapResume()
{
    SoundManager::sharedInstance()->stopBGM();
    screen_.titlePicture->setVisible(false);

    // Stage 30 itself is not caught here and continues by its saved status; 31 and above go to the
    // story.
    if (setting_.currentStage() > kLastChapter) {
        setting_.saveCurrentStage(kAfterLastChapter);
        setting_.saveSpokenStory(kLastChapter);
        runResumeCurtain([this] { toStory(); }, &SoundManager::startBGM1);
        return;
    }
    if (setting_.isTutorial()) {
        // The tutorial day starts over from nothing: no lodgers, no parties, default prices and
        // a new game's gold, without which a few restarts after buying the sofa could leave too
        // little to buy it again; in one commit, so that no kill leaves a room reserved for a
        // party already dissolved.
        {
            // Needs its name: an unnamed temporary would end at once, before the saves below it.
            // The surrounding block ends the transaction before the gold window and the curtain
            // come into play.
            const Setting::Transaction startOver;
            setting_.vacateEveryRoom();
            setting_.setGameStatus(kStatusStory);
            setting_.saveCurrentStage(kTutorialStage);
            setting_.saveInteriorGrade(kTutorialRoom, kSofaSlot, 0);
            setting_.saveGold(Setting::kStartingGold);
        }
        // The gold was just reset in the save, so the window must be told to show the new amount.
        screen_.goldWindow->updateWindow();
        runResumeCurtain([this] { toStory(); }, &SoundManager::startBGM1);
        return;
    }

    const std::int32_t status = setting_.GAME_STATUS();
    switch (status) {
        case kStatusBreakfast:
        // With the night already over, a continue moves on to breakfast instead of repeating the
        // battle.
        case kStatusBattleOver:
            runResumeCurtain([this] { toBreakfast(); }, &SoundManager::startBGM1);
            break;
        case kStatusStory:
        // An interrupted ending scroll is not picked up midway; it restarts from the story phase.
        case kStatusEndingScroll:
            runResumeCurtain([this] { toStory(); }, &SoundManager::startBGM1);
            break;
        // A day saved during party formation also resumes at the departure, not through
        // toPartyFormation.
        case kStatusPartyFormation:
        case kStatusDeparture:
            runResumeCurtain([this] { toDeparture(); }, &SoundManager::startBGM1);
            break;
        case kStatusPrepare:
            runResumeCurtain([this] { toPreparation(); }, &SoundManager::startBGM1);
            break;
        // An interrupted evening goes straight into that night's battle with the lodgers it had.
        case kStatusReception:
        case kStatusRoomGuiding:
        case kStatusClosingTime:
        case kStatusGuestCall:
        case kStatusBattle:
        case kStatusBattlePaused:
            // A continued evening skips tapOpenYes, where the sheets are otherwise requested, so
            // they are asked for here before the battle starts.
            MonsterBase::preloadSheets(setting_);
            runResumeCurtain([this] { toBattle(); }, &SoundManager::startBGM2);
            break;
        default:
            // Only a store changed from outside holds such a value; the story is the safe way in.
            engine::Log::warn("daycycle", "saved status %d has no phase; continuing as status %d",
                              status, kStatusStory);
            runResumeCurtain([this] { toStory(); }, &SoundManager::startBGM1);
            break;
    }
}

// Starts the phase right after the curtain is shown, so that its set-up is covered, then holds,
// fades out and starts the music. The music cue is called unchecked and must not be null, unlike
// in runDoorCurtain.
void GameLayer::runResumeCurtain(std::function<void()> phase, MusicCue music)
{
    screen_.fadeCurtain->runAction(engine::Sequence::create(
        engine::Show::create(), engine::CallFunc::create(std::move(phase)),
        engine::DelayTime::create(kResumeHold), engine::FadeOut::create(kResumeFadeOut),
        engine::CallFunc::create([music] { (SoundManager::sharedInstance()->*music)(); })));
}

// Unlike the resume curtain, this one fades in over a screen in use, so the phase waits until the
// curtain is fully in. The old scene thus stays visible and unchanged during the fade in.
void GameLayer::runDoorCurtain(std::function<void()> phase, MusicCue music)
{
    // Stays null when no cue is given, as when the inn opens; the sequence then has no music step
    // after the fade out.
    engine::CallFunc* afterFade = nullptr;
    if (music != nullptr) {
        afterFade =
            engine::CallFunc::create([music] { (SoundManager::sharedInstance()->*music)(); });
    }
    screen_.fadeCurtain->runAction(engine::Sequence::create(
        engine::Show::create(), engine::FadeIn::create(kDoorFadeIn),
        engine::DelayTime::create(kDoorHold), engine::CallFunc::create(std::move(phase)),
        engine::FadeOut::create(kDoorFadeOut), afterFade));
}

// Opens the inn for the evening. Outside the preparation status, or at another step of the guided
// day, the tap has no effect: no sound, no curtain and no change to the button.
void GameLayer::tapOpenYes()
{
    if (setting_.GAME_STATUS() != kStatusPrepare) {
        return;
    }
    if (setting_.isTutorial()) {
        if (tutorialGuide_->getTutorialStep() != kTutorialOpenStep) {
            return;
        }
        tutorialGuide_->hideFingertip();
        screen_.tutorialWindow->openTutorial7();
    }
    // The status is not changed here, and the reception starts only after the curtain has faded
    // in. Hiding the button keeps a second tap in that gap from starting a second curtain.
    screen_.openButton->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    // The night's sheets, a day's largest pictures after the guests', are wanted from the
    // battle on: decoded during the evening, not held through the day.
    MonsterBase::preloadSheets(setting_);
    runDoorCurtain([this] { toReception(); }, nullptr);
}

// The counterpart of tapOpenYes: ends the evening and leads into the battle. It requests no
// monster sheets, as opening the inn already did.
void GameLayer::tapCloseYes()
{
    if (setting_.GAME_STATUS() != kStatusClosingTime) {
        return;
    }
    if (setting_.isTutorial()) {
        if (tutorialGuide_->getTutorialStep() != kTutorialCloseStep) {
            return;
        }
        tutorialGuide_->hideFingertip();
        screen_.tutorialWindow->openTutorial9();
    }
    screen_.closeButton->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    // The battle phase begins behind the curtain, and its music only when the curtain has faded
    // out.
    runDoorCurtain([this] { toBattle(); }, &SoundManager::startBGM2);
}

// The pause is recorded twice: as a status in the save, from which tapResume leads back to the
// battle, and as a flag in the day state. Either one alone makes frameStepFor skip the battle
// step.
void GameLayer::tapPauseBattle()
{
    SoundManager::sharedInstance()->pauseBGM();
    SoundManager::sharedInstance()->soundTap1();
    setting_.setGameStatus(kStatusBattlePaused);
    screen_.pauseButton->setVisible(false);
    screen_.restartButton->setVisible(true);
    day_.battlePaused = true;
}

// Has to undo both records of the pause; if either the status or the flag stayed, the battle would
// not step again.
void GameLayer::tapRestartBattle()
{
    SoundManager::sharedInstance()->resumeBGM();
    SoundManager::sharedInstance()->soundTap1();
    setting_.setGameStatus(kStatusBattle);
    screen_.pauseButton->setVisible(true);
    screen_.restartButton->setVisible(false);
    day_.battlePaused = false;
}

// One door means something different in each phase, so the tap goes to the phase that the status
// names. The room counts from 0. In other statuses, a paused battle among them, the tap is
// ignored.
void GameLayer::tapDoor(int room)
{
    // The guided day uses room 3 alone; every other door does nothing at all.
    if (setting_.isTutorial() && room != kTutorialRoom) {
        return;
    }
    switch (setting_.GAME_STATUS()) {
        case kStatusPrepare:
            preparation_->tapDoor(room);
            break;
        case kStatusReception:
            reception_->tapDoor(room);
            break;
        case kStatusClosingTime:
            eveningCall_->tapDoor(room);
            break;
        case kStatusBattle:
            battle_->guestFighters().tapDoor(room);
            break;
        default:
            break;
    }
}

// Only the running battle sends the tap to the defences. In every other status, including the
// paused battle, it goes to the preparation.
void GameLayer::tapTool(ToolKind kind)
{
    if (setting_.GAME_STATUS() == kStatusBattle) {
        battle_->defences().tapTool(kind);
    } else {
        preparation_->tapTool(kind);
    }
}

void GameLayer::toTitle()
{
    title_->startTitleFase();
}

void GameLayer::toStory()
{
    story_->startStoryFase();
}

void GameLayer::toBreakfast()
{
    breakfast_->startBreakfastFase();
}

// Party formation and departure are two phases of the same object, entered through different start
// methods.
void GameLayer::toPartyFormation()
{
    departure_->startPartyFormationFase();
}

void GameLayer::toDeparture()
{
    departure_->startDepartureFase();
}

void GameLayer::toPreparation()
{
    preparation_->startPrepareFase();
}

void GameLayer::toReception()
{
    reception_->startReceptionFase();
}

// The evening call also takes the door taps while the status is kStatusClosingTime, see tapDoor.
void GameLayer::toClosing()
{
    eveningCall_->startCallGirlFase();
}

void GameLayer::toBattle()
{
    battle_->startBattleFase();
}

void GameLayer::toBattleEnd()
{
    battleEnd_->raiseBattleEndFlag();
}

void GameLayer::toBattleEndMenu()
{
    battleEnd_->showSelectStageItem();
}

// Runs the same method as the review button, so a review opened by a phase and one opened by a tap
// behave alike.
void GameLayer::toReview()
{
    battleEnd_->tapReview();
}

void GameLayer::innOpened()
{
    eveningCall_->clearMerchantOffers();
}

// The battle end does the general clean-up. It is built with the guest fighters but not with the
// battle itself, so the battle's own share is reached through clearBattlefield.
void GameLayer::cleanUpBattle()
{
    battleEnd_->cleanUpBattleSetting();
}

// Forwards to the battle in a fixed order: the doors stop flashing first, then the survivors are
// removed.
void GameLayer::clearBattlefield()
{
    battle_->stopFlashDoor();
    battle_->removeSurvivors();
}

void GameLayer::placeGuests()
{
    battle_->guestFighters().sortiePosition();
}

// The layer keeps ownership of the guide; the reference is good for as long as the layer exists.
RoomTutorial& GameLayer::tutorial()
{
    return *tutorialGuide_;
}
