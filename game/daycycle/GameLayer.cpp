// The main layer's life and the day cycle: creation, the per-frame dispatch, continuing a saved
// game, opening and closing the inn, and pausing the battle.
#include "game/daycycle/GameLayer.h"

#include <ctime>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/battle/WaveGenerater.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

// Carries the player through the inn's day: it keeps the main layer as a singleton, runs the
// per-frame step that belongs to the saved status, and moves between phases when buttons are
// tapped. Taps that start a phase hand it to a curtain action, which calls it behind a fade and
// starts any music last. The status in Setting is the shared state: taps test it, phases save it
// and update reads it. The screen has to be built by init first, since the taps and curtains use
// its elements unchecked.
engine::RefPtr<GameLayer>& sharedGameLayer()
{
    static engine::RefPtr<GameLayer> layer;
    return layer;
}

// The generator's first draws after seeding with the time follow the seed too closely.
constexpr int kDiscardedDraws = 5;
constexpr std::int32_t kInitialFighterPoolSize = 8;

// Past the last chapter a continue tells the last story again.
constexpr std::int32_t kLastChapter = 30;
constexpr std::int32_t kAfterLastChapter = 31;
constexpr std::int32_t kTutorialStage = 0;
// The tutorial furnishes room 3's sofa; a restart takes it back.
constexpr int kTutorialRoom = 2;
constexpr int kSofaSlot = 1;

// The tutorial steps at which the open and the close button lead on.
constexpr int kTutorialOpenStep = 6;
constexpr int kTutorialCloseStep = 8;

constexpr float kResumeHold = 0.4f;
constexpr float kResumeFadeOut = 1.2f;
constexpr float kDoorFadeIn = 0.4f;
constexpr float kDoorHold = 0.2f;
constexpr float kDoorFadeOut = 0.4f;

}  // namespace

GameLayer* GameLayer::create()
{
    return engine::createObject<GameLayer>();
}

// The result of create is not used: init puts the layer into the holder, and this returns what the
// holder has. After a failed init that is null, and the next call tries again.
GameLayer* GameLayer::sharedInstance()
{
    if (!sharedGameLayer()) {
        create();
    }
    return sharedGameLayer().get();
}

// Drops only the holder's reference; a parent that holds the layer keeps it alive. A later
// sharedInstance call makes a new layer.
void GameLayer::releaseSharedInstance()
{
    sharedGameLayer().reset();
}

bool GameLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Set before buildScreen, so that code asking for sharedInstance during the build gets this
    // layer instead of starting a second creation.
    sharedGameLayer() = this;
    scheduleUpdate();
    WaveGenerater::setDebugMode(false);
    engine::Random::seed(static_cast<long>(std::time(nullptr)));
    for (int i = 0; i < kDiscardedDraws; ++i) {
        engine::Random::nextInt();
    }
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    fighterPoolSize_ = kInitialFighterPoolSize;
    battleLost_ = false;
    if (!buildScreen()) {
        engine::Log::error("daycycle", "main screen could not be built");
        // Otherwise sharedInstance would go on handing out the half-built layer.
        sharedGameLayer().reset();
        return false;
    }
    engine::Log::debug("STATUS_GAME %d", Setting::sharedInstance()->GAME_STATUS());
    startTitleFase();
    return true;
}

// Status 11 gives kBattle only when both flags are false; on a new layer battleIdle_ is still
// true, so the answer is kNone. Statuses without a step, such as 12, also end at kNone.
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

// The status is read afresh each frame, so a newly saved one changes the step from the next frame
// on. The elapsed time is not passed to the steps.
void GameLayer::update(float)
{
    switch (frameStepFor(Setting::sharedInstance()->GAME_STATUS(), battlePaused_, battleIdle_)) {
        case FrameStep::kEndingScroll:
            endingScroll();
            break;
        case FrameStep::kReception:
            receptionFase();
            break;
        case FrameStep::kBattle:
            battleFase();
            break;
        case FrameStep::kNone:
            break;
    }
}

void GameLayer::tapBeforeResume()
{
    Setting::sharedInstance()->saveSelectedGameModeFlag(true);
    SoundManager::sharedInstance()->soundTap1();
    tapResume();
}

// Three cases are tried in order: a stage past the last chapter, the tutorial, then the saved
// status. At stage 31 the saved status is therefore never looked at.
void GameLayer::tapResume()
{
    SoundManager::sharedInstance()->stopBGM();
    titlePicture_->setVisible(false);

    Setting* setting = Setting::sharedInstance();
    if (setting->currentStage() > kLastChapter) {
        setting->saveCurrentStage(kAfterLastChapter);
        setting->saveSpokenStory(kLastChapter);
        runResumeCurtain(&GameLayer::startStoryFase, &SoundManager::startBGM1);
        return;
    }
    if (setting->isTutorial()) {
        // The tutorial day starts over from nothing: no lodgers, no parties, default prices.
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting->saveRoomPriceIndex(room, Setting::kDefaultPriceIndex);
            setting->dissolutionParty(room);
            setting->saveRoomReserve(room, Setting::kNoParty);
        }
        // Under status 2 update runs no step, so a reception or battle left over from the old
        // status can't run before the curtain calls the phase.
        setting->setGameStatus(kStatusStory);
        setting->saveCurrentStage(kTutorialStage);
        setting->saveInteriorGrade(kTutorialRoom, kSofaSlot, 0);
        runResumeCurtain(&GameLayer::startStoryFase, &SoundManager::startBGM1);
        return;
    }

    const std::int32_t status = setting->GAME_STATUS();
    // Half-done steps go back to a phase that can be started: 4 and 5 both begin at the departure,
    // and a paused battle, 12, goes through startBattleFase again. A finished battle, 13, leads on
    // to breakfast.
    switch (status) {
        case kStatusBreakfast:
        case kStatusBattleOver:
            runResumeCurtain(&GameLayer::startBreakfastFase, &SoundManager::startBGM1);
            break;
        case kStatusStory:
        case kStatusEndingScroll:
            runResumeCurtain(&GameLayer::startStoryFase, &SoundManager::startBGM1);
            break;
        case kStatusPartyFormation:
        case kStatusDeparture:
            runResumeCurtain(&GameLayer::startDepartureFase, &SoundManager::startBGM1);
            break;
        case kStatusPrepare:
            runResumeCurtain(&GameLayer::startPrepareFase, &SoundManager::startBGM1);
            break;
        // An interrupted evening goes straight into that night's battle with the lodgers it had.
        case kStatusReception:
        case kStatusRoomGuiding:
        case kStatusClosingTime:
        case kStatusGuestCall:
        case kStatusBattle:
        case kStatusBattlePaused:
            runResumeCurtain(&GameLayer::startBattleFase, &SoundManager::startBGM2);
            break;
        default:
            // Only a store changed from outside holds such a value; the story is the safe way in.
            engine::Log::warn("daycycle", "saved status %d has no phase; continuing as status %d",
                              status, kStatusStory);
            runResumeCurtain(&GameLayer::startStoryFase, &SoundManager::startBGM1);
            break;
    }
}

void GameLayer::enterDayPhase(std::int32_t status)
{
    Setting::sharedInstance()->setGameStatus(status);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
}

// The phase is called right after the curtain is shown, and the music follows 0.4 + 1.2 = 1.6 s
// later. The cue is called without a test, so unlike in runDoorCurtain it must not be null.
void GameLayer::runResumeCurtain(PhaseStart phase, MusicCue music)
{
    fadeCurtain_->runAction(engine::Sequence::create(
        engine::Show::create(), engine::CallFunc::create([this, phase] { (this->*phase)(); }),
        engine::DelayTime::create(kResumeHold), engine::FadeOut::create(kResumeFadeOut),
        engine::CallFunc::create([music] { (SoundManager::sharedInstance()->*music)(); })));
}

// The phase is called after 0.4 + 0.2 = 0.6 s, once the curtain has faded in, and the music starts
// at 1.0 s. Without a cue the last action stays null.
void GameLayer::runDoorCurtain(PhaseStart phase, MusicCue music)
{
    engine::CallFunc* afterFade = nullptr;
    if (music != nullptr) {
        afterFade =
            engine::CallFunc::create([music] { (SoundManager::sharedInstance()->*music)(); });
    }
    fadeCurtain_->runAction(
        engine::Sequence::create(engine::Show::create(), engine::FadeIn::create(kDoorFadeIn),
                                 engine::DelayTime::create(kDoorHold),
                                 engine::CallFunc::create([this, phase] { (this->*phase)(); }),
                                 engine::FadeOut::create(kDoorFadeOut), afterFade));
}

// This method leaves the status at 6, and the phase is only called 0.6 s later, so the button is
// hidden at once rather than left up during the fade. In the tutorial a tap at any step but 6
// changes nothing.
void GameLayer::tapOpenYes()
{
    if (Setting::sharedInstance()->GAME_STATUS() != kStatusPrepare) {
        return;
    }
    if (Setting::sharedInstance()->isTutorial()) {
        if (getTutorialStep() != kTutorialOpenStep) {
            return;
        }
        hideFingertip();
        tutorialWindow_->openTutorial7();
    }
    openButton_->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    runDoorCurtain(&GameLayer::startReceptionFase, nullptr);
}

// Works as tapOpenYes does, for status 9 and tutorial step 8, but passes a cue: the battle gets
// the same music as an evening continued by tapResume.
void GameLayer::tapCloseYes()
{
    if (Setting::sharedInstance()->GAME_STATUS() != kStatusClosingTime) {
        return;
    }
    if (Setting::sharedInstance()->isTutorial()) {
        if (getTutorialStep() != kTutorialCloseStep) {
            return;
        }
        hideFingertip();
        tutorialWindow_->openTutorial9();
    }
    closeButton_->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    runDoorCurtain(&GameLayer::startBattleFase, &SoundManager::startBGM2);
}

// The pause is recorded twice: status 12 is saved, so a game left here continues with that night's
// battle, while battlePaused_ lives only in this layer.
void GameLayer::tapPauseBattle()
{
    SoundManager::sharedInstance()->pauseBGM();
    SoundManager::sharedInstance()->soundTap1();
    Setting::sharedInstance()->setGameStatus(kStatusBattlePaused);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(true);
    battlePaused_ = true;
}

// Both records have to be undone: with status 11 but battlePaused_ still set, frameStepFor would
// keep answering kNone.
void GameLayer::tapRestartBattle()
{
    SoundManager::sharedInstance()->resumeBGM();
    SoundManager::sharedInstance()->soundTap1();
    Setting::sharedInstance()->setGameStatus(kStatusBattle);
    pauseButton_->setVisible(true);
    restartButton_->setVisible(false);
    battlePaused_ = false;
}
