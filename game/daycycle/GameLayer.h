// The main layer: the day cycle. It owns the main screen, the values the phases share and the
// phases themselves, and runs the status, the per-frame dispatch, continuing a saved game,
// opening and closing the inn, and pausing the battle. Each phase's state and operations live
// in the phase's own class; a phase tells the day cycle that the day moves on through DayFlow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Layer.h"
#include "game/daycycle/DayFlow.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

class Battle;
class BattleEnd;
class Breakfast;
class Departure;
class EveningCall;
class LivingQuarters;
class Preparation;
class Reception;
class Setting;
class SoundManager;
class Story;
class Title;
class TutorialGuide;

class GameLayer : public engine::Layer, public DayFlow {
public:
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

    GameLayer();
    ~GameLayer() override;
    bool init() override;
    // The per-frame dispatch by game status.
    void update(float dt) override;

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

    // The eight room doors of the inn picture, rooms 0-7, each led to the phase of the status.
    void tapDoor1() { tapDoor(0); }
    void tapDoor2() { tapDoor(1); }
    void tapDoor3() { tapDoor(2); }
    void tapDoor4() { tapDoor(3); }
    void tapDoor5() { tapDoor(4); }
    void tapDoor6() { tapDoor(5); }
    void tapDoor7() { tapDoor(6); }
    void tapDoor8() { tapDoor(7); }
    // The six defence buttons of the command bar: the upgrade dialog in the preparation, the
    // defence itself in the battle.
    void tapRecovery() { tapTool(kToolDoor); }
    void tapSummon() { tapTool(kToolSummon); }
    void tapCannon() { tapTool(kToolCannon); }
    void tapWarrior() { tapTool(kToolSoldier); }
    void tapMagician() { tapTool(kToolMagician); }
    void tapTrap() { tapTool(kToolTrap); }

    MainScreen& screen() { return screen_; }
    const MainScreen& screen() const { return screen_; }
    DayState& dayState() { return day_; }
    const DayState& dayState() const { return day_; }
    Title& title() { return *title_; }
    Preparation& preparation() { return *preparation_; }
    LivingQuarters& livingQuarters() { return *livingQuarters_; }
    Reception& reception() { return *reception_; }
    EveningCall& eveningCall() { return *eveningCall_; }
    Battle& battle() { return *battle_; }
    BattleEnd& battleEnd() { return *battleEnd_; }
    Breakfast& breakfast() { return *breakfast_; }
    Departure& departure() { return *departure_; }
    Story& story() { return *story_; }
    TutorialGuide& tutorialGuide() { return *tutorialGuide_; }

    // The day flow: each hand-over starts its phase.
    void toTitle() override;
    void toStory() override;
    void toBreakfast() override;
    void toPartyFormation() override;
    void toDeparture() override;
    void toPreparation() override;
    void toReception() override;
    void toClosing() override;
    void toBattle() override;
    void toBattleEnd() override;
    void toBattleEndMenu() override;
    void toReview() override;
    void innOpened() override;
    void cleanUpBattle() override;
    void clearBattlefield() override;
    void placeGuests() override;
    RoomTutorial& tutorial() override;

private:
    using MusicCue = void (SoundManager::*)();

    // The tap table: every button of the main screen with the operation it leads to, bound once
    // the screen is built, with the windows' callbacks; then the guest fighters' power-up chips,
    // which bind themselves. False when those cannot be made.
    bool bindTaps();
    void tapDoor(int room);
    void tapTool(ToolKind kind);
    // The continue fade: show; phase; wait 0.4 s; fade out 1.2 s; music.
    void runResumeCurtain(std::function<void()> phase, MusicCue music);
    // The open/close fade: show; fade in 0.4 s; wait 0.2 s; phase; fade out 0.4 s; then the
    // music when one is given.
    void runDoorCurtain(std::function<void()> phase, MusicCue music);

    // The store the phases are given; the shell makes it before the main layer.
    Setting& setting_;
    MainScreen screen_;
    DayState day_;
    // Made before the screen is built, in the order of what each is given.
    std::unique_ptr<TutorialGuide> tutorialGuide_;
    std::unique_ptr<Title> title_;
    std::unique_ptr<LivingQuarters> livingQuarters_;
    std::unique_ptr<Departure> departure_;
    std::unique_ptr<Preparation> preparation_;
    std::unique_ptr<EveningCall> eveningCall_;
    std::unique_ptr<Reception> reception_;
    std::unique_ptr<Battle> battle_;
    std::unique_ptr<BattleEnd> battleEnd_;
    std::unique_ptr<Story> story_;
    std::unique_ptr<Breakfast> breakfast_;
};
