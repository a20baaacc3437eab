// The preparation's start, the main door's scrolls and the room views' doors.
#include "game/daycycle/Preparation.h"

#include <cassert>

#include "engine/action/Actions.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/host/AdViewManager.h"
#include "game/host/RootViewManager.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Room.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/Setting.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"

namespace {

// Starts the preparation and moves the view between the inn, the living quarters and the single
// rooms. Inn and living quarters are two positions of one stage node: a scroll moves the stage
// while a shade falls over the part left behind, and day_.livingViewOpen tells which of the two
// the view shows or is heading for. tapDoorMain chooses the move from the game status, or from
// status and step while the tutorial runs, and scrollToInn or openLivingView carries it out. Rooms
// are not scrolled to: tapDoor hides the stage and tapRoomDoor shows it again.
constexpr engine::Vec2 kInnView(0.0f, 88.0f);
constexpr engine::Vec2 kLivingView(0.0f, 808.0f);
constexpr float kScrollTime = 0.3f;
// Equal to kScrollTime, so that the shade appears just as the stage arrives; the two have to
// change together.
constexpr float kShadeDelay = 0.3f;
constexpr float kShadeFadeIn = 0.2f;
constexpr float kRoomExitFadeOut = 0.4f;
// From the tutorial's first preparation to its next instruction.
constexpr float kTutorialStepDelay = 0.4f;

// The tutorial's steps that the main door and the room doors wait for.
constexpr int kTutorialMainDoorStep = 2;
constexpr int kTutorialRoomExitStep = 5;
// Where the pointing hand goes next: room 3's door, and after its view the open button.
constexpr int kHandAtRoom3Door = 3;
constexpr int kHandAtOpenButton = 7;
constexpr int kTutorialRoom = 2;
// The guided day furnishes and lodges room 3 only; its door opens at the step that points at it.
constexpr int kTutorialRoomDoorStep = 3;

// The shade of the part of the stage that scrolls away: wait for the scroll, show, fade in;
// then what follows, if anything.
void fadeInShade(engine::Sprite* shade, engine::FiniteTimeAction* then = nullptr,
                 engine::FiniteTimeAction* after = nullptr)
{
    // The extra actions wait for the whole fade: `then` starts 0.3 + 0.2 = 0.5 s after the scroll
    // began, and `after` follows it.
    shade->runAction(engine::Sequence::create(engine::DelayTime::create(kShadeDelay),
                                              engine::Show::create(),
                                              engine::FadeIn::create(kShadeFadeIn), then, after));
}

}  // namespace

void Preparation::startPrepareFase()
{
    // From here on tapDoorMain treats the main door as the preparation's toggle, and its tutorial
    // branch, which asks for kStatusStory, no longer lets a tap through.
    setting_.setGameStatus(kStatusPrepare);
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::recordNoClearTime();

    // Last night's lodgers leave their beds unmade.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t party = setting_.loadRoomReserve(room);
        roomOccupied_[room] = party != Setting::kNoParty;
        bool beds[Room::kBedCount] = {};
        // The occupied test in the loop condition keeps kNoParty from being used as a party
        // number; an empty room passes on beds that are all false.
        for (int member = 0; member < Room::kBedCount && roomOccupied_[room]; ++member) {
            beds[member] = setting_.loadPartyMember(party, member) != Setting::kEmptyMember;
        }
        screen_.rooms.at(room)->prepareBedMaking(beds);
    }

    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kPrepare);
    screen_.dayWindow->updateWindow();
    screen_.resetCommandBar();

    living_.changeLivingInterior();
    living_.normalLivingBed();
    living_.normalLivingTable();
    screen_.eraseDoorColor();
}

void Preparation::tapDoorMain()
{
    const std::int32_t status = setting_.GAME_STATUS();
    if (setting_.isTutorial()) {
        if (status != kStatusStory || flow_.tutorial().tutorialStep() != kTutorialMainDoorStep) {
            return;
        }
        flow_.tutorial().hideTutorialWindow();
        flow_.tutorial().hideFingertip();
        // The preparation starts 0.5 s after the tap, once the shade has fallen. The next
        // instruction and the hand follow 0.4 s later, so they come up on a screen that
        // startPrepareFase has already set up.
        scrollToInn(
            engine::CallFunc::create([this] { startPrepareFase(); }),
            engine::Sequence::create(engine::DelayTime::create(kTutorialStepDelay),
                                     engine::CallFunc::create([this] {
                                         screen_.tutorialWindow->openTutorial3();
                                         flow_.tutorial().fingertipControl(kHandAtRoom3Door);
                                     })));
        return;
    }
    if (status == kStatusBreakfast) {
        // scrollToInn clears this flag at once, so a second tap during the 0.5 s before
        // toDeparture runs does not start the scroll again.
        if (day_.livingViewOpen) {
            scrollToInn(engine::CallFunc::create([this] { flow_.toDeparture(); }));
        }
        return;
    }
    if (status != kStatusPrepare) {
        return;
    }
    if (day_.livingViewOpen) {
        // openLivingView hides this menu itself, but scrollToInn does not bring it back, because
        // the breakfast and the tutorial scroll through it too.
        screen_.toolsMenu->setVisible(true);
        scrollToInn();
    } else {
        openLivingView();
    }
}

void Preparation::stopScroll()
{
    for (engine::Node* node : {static_cast<engine::Node*>(screen_.stage.get()),
                               static_cast<engine::Node*>(screen_.houseShade.get()),
                               static_cast<engine::Node*>(screen_.livingShade.get())}) {
        // This also drops callbacks still waiting in those sequences: the `then` and `after` steps
        // on the living quarters' shade, and the icon ad's showing on the stage.
        node->stopAllActions();
    }
}

void Preparation::scrollToInn(engine::FiniteTimeAction* then, engine::FiniteTimeAction* after)
{
    stopScroll();
    // Changed when the scroll starts, not when it ends, so a tap on the main door in the middle of
    // a scroll in the preparation turns it round.
    day_.livingViewOpen = false;
    AdViewManager::hideIconAd();
    // The inn's own shade goes before the stage moves, so the inn is already uncovered as it
    // scrolls into view.
    screen_.houseShade->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    screen_.stage->runAction(engine::MoveTo::create(kScrollTime, kInnView));
    fadeInShade(screen_.livingShade.get(), then, after);
}

void Preparation::openLivingView()
{
    stopScroll();
    day_.livingViewOpen = true;
    screen_.livingShade->setVisible(false);
    screen_.toolsMenu->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    living_.changeLivingInterior();
    // The ad waits for the end of the scroll. If the player turns back within those 0.3 s,
    // stopScroll removes the pending call, so the ad cannot come up over the inn after hideIconAd.
    screen_.stage->runAction(
        engine::Sequence::create(engine::MoveTo::create(kScrollTime, kLivingView),
                                 engine::CallFunc::create([] { AdViewManager::showIconAd(); })));
    fadeInShade(screen_.houseShade.get());
}

void Preparation::tapRoomDoor(int room)
{
    assert(room >= 0 && room < Setting::kRoomCount);
    // On the guided day a room can be left only at this step; other taps on the door change
    // nothing.
    if (setting_.isTutorial() && flow_.tutorial().tutorialStep() != kTutorialRoomExitStep) {
        return;
    }
    flow_.tutorial().hideTutorialWindow();
    screen_.stage->setVisible(true);
    screen_.goldWindow->updateWindow();
    screen_.rooms.at(room)->outRoom();
    // After the room has put the hand away on the way out, or its delayed showing would be lost.
    if (setting_.isTutorial() && room == kTutorialRoom) {
        flow_.tutorial().fingertipControl(kHandAtOpenButton);
    }
    // The stage is already visible again and the room has been told to close, so the curtain fades
    // out over the finished inn picture.
    screen_.fadeCurtain->runAction(engine::Sequence::create(
        engine::Show::create(), engine::FadeOut::create(kRoomExitFadeOut)));
}

void Preparation::tapDoor(int room)
{
    assert(room >= 0 && room < Setting::kRoomCount);
    if (setting_.isTutorial()) {
        if (flow_.tutorial().tutorialStep() != kTutorialRoomDoorStep) {
            return;
        }
        flow_.tutorial().hideTutorialWindow();
        flow_.tutorial().hideFingertip();
    }
    // The flag is set as the scroll down begins, so the room doors stop answering from that moment
    // and not only once the living quarters are reached.
    if (!day_.livingViewOpen) {
        screen_.stage->setVisible(false);
        screen_.rooms.at(room)->inRoom();
    }
}

void Preparation::tapTool(ToolKind kind)
{
    DefenceUpgrade upgrade(setting_);
    if (upgrade.isUpgradeTime()) {
        // The picture name passed below points into this local, so the pointer is good only until
        // the block ends.
        const DefenceUpgrade::Offer offer = upgrade.open(kind);
        living_.openUpgradeDialog(offer.kind, offer.picture.c_str(), offer.topLevel);
    }
}
