// The preparation phase of the main layer: the day's furnishing before the inn opens, the main
// door between the inn and the living quarters, and the way back out of a room view.
#include <cassert>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/AdViewManager.h"
#include "game/host/RootViewManager.h"
#include "game/inn/Owner.h"
#include "game/inn/Room.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

// The ranking learns of no clear time while a game is under way.
constexpr std::int32_t kNoClearTime = 999;

// Both are rest positions of the stage on the main layer. Showing the living quarters raises the
// stage by 808 - 88 = 720. kInnView has to equal the position the screen builder gives the stage,
// or the first scroll back would end somewhere else.
constexpr engine::Vec2 kInnView(0.0f, 88.0f);
constexpr engine::Vec2 kLivingView(0.0f, 808.0f);
constexpr float kScrollTime = 0.3f;
// As long as kScrollTime, so the shade does not appear before the scroll has ended; change the two
// together.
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
// Counted from 0: the room whose door calls tapRoom3Door.
constexpr int kTutorialRoom = 2;

constexpr float kToriiButtonSize = 80.0f;

// The shade of the part of the stage that scrolls away: wait for the scroll, show, fade in;
// then what follows, if anything.
void fadeInShade(engine::Sprite* shade, engine::FiniteTimeAction* then = nullptr,
                 engine::FiniteTimeAction* after = nullptr)
{
    // The shade appears 0.3 s after the call and is opaque at 0.3 + 0.2 = 0.5 s, which is when
    // `then` starts. The sequence does not hide the shade first, so callers pass one that is
    // already hidden; a visible one would cover its part of the stage during the scroll.
    shade->runAction(engine::Sequence::create(engine::DelayTime::create(kShadeDelay),
                                              engine::Show::create(),
                                              engine::FadeIn::create(kShadeFadeIn), then, after));
}

}  // namespace

// Sets the visibility of the listed nodes outright instead of undoing the last phase step by step,
// so the result does not depend on what that phase left on the screen. The nodes must exist by
// now: buildScreen makes them once and nothing here creates one.
void GameLayer::startPrepareFase()
{
    Setting* setting = Setting::sharedInstance();
    // tapDoorMain reads this status: from here on the main door switches between the two views.
    setting->setGameStatus(kStatusPrepare);
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::recordClearTime(kNoClearTime);
    RootViewManager::recordClearTimeHardMode(kNoClearTime);
    RootViewManager::recordClearTimeChaosMode(kNoClearTime);

    // Last night's lodgers leave their beds unmade.
    for (int room = 0; room < kRoomCount; ++room) {
        const std::int32_t party = setting->loadRoomReserve(room);
        roomOccupied_[room] = party != Setting::kNoParty;
        bool beds[Room::kBedCount] = {};
        // Testing roomOccupied_ in the condition keeps loadPartyMember from being asked about
        // kNoParty. A party with slots 0 and 2 filled marks beds 0 and 2; an unoccupied room
        // passes on an array that is false throughout.
        for (int member = 0; member < Room::kBedCount && roomOccupied_[room]; ++member) {
            beds[member] = setting->loadPartyMember(party, member) != Setting::kEmptyMember;
        }
        rooms_.at(room)->prepareBedMaking(beds);
    }

    // The element type is spelled out because the pointers belong to different classes, from which
    // a plain braced list could not deduce one type.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{torii_.get(),
                                                                     waveWindow_.get(),
                                                                     mainDoorGauge_.get(),
                                                                     mainDoorGaugeFrame_.get(),
                                                                     outerDoorGauge_.get(),
                                                                     outerDoorGaugeFrame_.get(),
                                                                     refuseButton_.get(),
                                                                     owner_.get(),
                                                                     trap_.get(),
                                                                     son_.get(),
                                                                     wife_.get(),
                                                                     upgradeWindow_.get(),
                                                                     upgradeDetail_.get(),
                                                                     yesNoMenu_.get(),
                                                                     reinforceCatcher_.get(),
                                                                     reinforceCloseCatcher_.get(),
                                                                     battleEndCatcher_.get(),
                                                                     itemGetBanner_.get(),
                                                                     storyCatcher_.get(),
                                                                     storyMessage_.get(),
                                                                     voicePicture_.get(),
                                                                     pauseButton_.get(),
                                                                     restartButton_.get(),
                                                                     battleCatcher_.get(),
                                                                     kettleSteam_.get()}) {
        hidden->setVisible(false);
    }
    for (const auto& sky : nightSkies_) {
        sky->setVisible(false);
    }
    for (const auto& gauge : toolGauges_) {
        gauge->setVisible(false);
    }

    for (engine::Node* shown : std::initializer_list<engine::Node*>{
             outerDoor_.get(), goldWindow_.get(), dayWindow_.get(), mainDoor_.get(),
             toolsMenu_.get(), boardButton_.get(), openButton_.get()}) {
        shown->setVisible(true);
    }
    dayWindow_->updateWindow();
    // The battle shows the torii button as thorns and tints the buttons while they charge.
    auto* toriiButton = dynamic_cast<engine::MenuItemSprite*>(toolItems_.at(0).get());
    assert(toriiButton != nullptr && "the torii button is made of sprites");
    if (engine::Texture2D* picture =
            engine::TextureCache::sharedInstance().addImage("p_door.png")) {
        // The pressed picture is replaced as well, or holding the button down would bring the
        // battle's picture back. If the file cannot be loaded, the button keeps what it shows.
        for (engine::Node* image :
             {toriiButton->getNormalImage(), toriiButton->getSelectedImage()}) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) {
                sprite->setTexture(picture);
                // Set along with the texture so that the shown part is the full 80 by 80 picture,
                // whatever rectangle the battle's picture used.
                sprite->setTextureRect(
                    engine::Rect(0.0f, 0.0f, kToriiButtonSize, kToriiButtonSize));
            }
        }
    }
    for (const auto& tool : toolItems_) {
        tool->setVisible(true);
        tool->setColor(engine::Color3B::white());
    }

    changeLivingInterior();
    normalLivingBed();
    normalLivingTable();
    eraseDoorColor();
}

// The door's meaning depends on the phase. The tutorial is tested first because it overrides the
// normal rules; at breakfast the door leads one way, to the departure; during preparation it
// switches views. In any other status the tap is ignored.
void GameLayer::tapDoorMain()
{
    Setting* setting = Setting::sharedInstance();
    const std::int32_t status = setting->GAME_STATUS();
    if (setting->isTutorial()) {
        if (status != kStatusStory || getTutorialStep() != kTutorialMainDoorStep) {
            return;
        }
        hideTutorialWindow();
        hideFingertip();
        livingViewOpen_ = false;
        AdViewManager::hideIconAd();
        houseShade_->setVisible(false);
        SoundManager::sharedInstance()->soundDoorOpen();
        stage_->runAction(engine::MoveTo::create(kScrollTime, kInnView));
        // Counted from the tap, preparation starts at 0.5 s, when the shade is opaque, and the
        // next instruction follows at 0.5 + 0.4 = 0.9 s. The hand comes last because it points at
        // a door in the inn view.
        fadeInShade(livingShade_.get(), engine::CallFunc::create([this] { startPrepareFase(); }),
                    engine::Sequence::create(engine::DelayTime::create(kTutorialStepDelay),
                                             engine::CallFunc::create([this] {
                                                 tutorialWindow_->openTutorial3();
                                                 fingertipControl(kHandAtRoom3Door);
                                             })));
        return;
    }
    if (status == kStatusBreakfast) {
        // The flag is cleared before the scroll starts, so a second tap during the scroll stops
        // here and startDepartureFase is not scheduled twice.
        if (!livingViewOpen_) {
            return;
        }
        livingViewOpen_ = false;
        AdViewManager::hideIconAd();
        houseShade_->setVisible(false);
        SoundManager::sharedInstance()->soundDoorOpen();
        stage_->runAction(engine::MoveTo::create(kScrollTime, kInnView));
        fadeInShade(livingShade_.get(), engine::CallFunc::create([this] { startDepartureFase(); }));
        return;
    }
    if (status != kStatusPrepare) {
        return;
    }
    if (livingViewOpen_) {
        closeLivingView();
    } else {
        openLivingView();
    }
}

// The reverse of openLivingView. It expects livingShade_ to be hidden, as that method left it, and
// leaves the game status alone.
void GameLayer::closeLivingView()
{
    livingViewOpen_ = false;
    AdViewManager::hideIconAd();
    houseShade_->setVisible(false);
    toolsMenu_->setVisible(true);
    SoundManager::sharedInstance()->soundDoorOpen();
    stage_->runAction(engine::MoveTo::create(kScrollTime, kInnView));
    fadeInShade(livingShade_.get());
}

void GameLayer::openLivingView()
{
    livingViewOpen_ = true;
    livingShade_->setVisible(false);
    toolsMenu_->setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    // Dressed before the scroll, so the furnishings are in place when the living quarters come
    // into view.
    changeLivingInterior();
    // The ad is chained behind the move, so it does not appear until the 0.3 s scroll has run.
    stage_->runAction(engine::Sequence::create(engine::MoveTo::create(kScrollTime, kLivingView),
                                               engine::CallFunc::create([this] { showIconAd(); })));
    fadeInShade(houseShade_.get());
}

// Shared way out of the eight room views; `room` counts from 0.
void GameLayer::tapRoomDoor(int room)
{
    assert(room >= 0 && room < kRoomCount);
    Setting* setting = Setting::sharedInstance();
    // In the tutorial a room can only be left at the step that asks for it.
    if (setting->isTutorial() && getTutorialStep() != kTutorialRoomExitStep) {
        return;
    }
    hideTutorialWindow();
    stage_->setVisible(true);
    goldWindow_->updateWindow();
    rooms_.at(room)->outRoom();
    // After the room has put the hand away on the way out, or its delayed showing would be lost.
    if (setting->isTutorial() && room == kTutorialRoom) {
        fingertipControl(kHandAtOpenButton);
    }
    // The curtain lies above the room views and the stage, so the switch from room to inn happens
    // under black, which then fades over 0.4 s.
    fadeCurtain_->runAction(engine::Sequence::create(engine::Show::create(),
                                                     engine::FadeOut::create(kRoomExitFadeOut)));
}

// The eight handlers take no argument because buildRooms keeps them in a table of member pointers.
// Names count from 1, indexes from 0.
void GameLayer::tapRoom1Door()
{
    tapRoomDoor(0);
}

void GameLayer::tapRoom2Door()
{
    tapRoomDoor(1);
}

void GameLayer::tapRoom3Door()
{
    tapRoomDoor(2);
}

void GameLayer::tapRoom4Door()
{
    tapRoomDoor(3);
}

void GameLayer::tapRoom5Door()
{
    tapRoomDoor(4);
}

void GameLayer::tapRoom6Door()
{
    tapRoomDoor(5);
}

void GameLayer::tapRoom7Door()
{
    tapRoomDoor(6);
}

void GameLayer::tapRoom8Door()
{
    tapRoomDoor(7);
}
