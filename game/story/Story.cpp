// The story's start, the chapters' scenes, the tutorial's end, the ending scroll and the way back
// to the title.
#include "game/story/Story.h"

#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/daycycle/LivingQuarters.h"
#include "game/daycycle/PhaseVisibility.h"
#include "game/daycycle/Title.h"
#include "game/host/AdViewManager.h"
#include "game/host/RootViewManager.h"
#include "game/inn/Owner.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialGuide.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/Stage.h"

namespace {

// The tutorial window's last step: its lost battle has been told, the game proper begins.
constexpr int kTutorialEndStep = 11;
constexpr std::int32_t kFirstDay = 0;
constexpr std::int32_t kSwordChapter = 26;
constexpr std::int32_t kLastChapter = 30;
constexpr int kPages = 4;

constexpr engine::Vec2 kInnView(0.0f, 88.0f);
constexpr engine::Vec2 kLivingView(0.0f, 808.0f);
constexpr float kScrollTime = 0.8f;
constexpr float kShadeFadeIn = 0.4f;
constexpr float kCurtainHold = 0.4f;
constexpr float kCurtainFadeOut = 0.4f;
constexpr float kTutorialWindowAfter = 2.4f;
constexpr float kToldAfter = 0.8f;
constexpr float kFirstPageAfter = 2.8f;
constexpr float kPageLock = 1.0f;
constexpr float kPageShowAfter = 0.2f;
constexpr float kVoiceShowAfter = 0.2f;
constexpr float kSwordSoundAfter = 0.4f;
constexpr float kSceneEndStep = 0.2f;
constexpr engine::Vec2 kOwnerOnTheFirstDay(320.0f, -120.0f);

// Where the voice picture stands over speaker 0-2, on the stage.
constexpr engine::Vec2 kSpeakerPlaces[] = {{260.0f, -185.0f}, {320.0f, -145.0f}, {380.0f, -185.0f}};

// The speakers of pages 1-4 by chapter 1-30; chapter 26's last page shows the sword instead.
constexpr int kSpeakers[kLastChapter][kPages] = {
    {1, 0, 1, 2}, {1, 0, 1, 1}, {1, 0, 1, 2}, {1, 0, 1, 2}, {1, 0, 0, 2},  // 1-5
    {1, 0, 1, 2}, {0, 1, 0, 1}, {1, 0, 1, 2}, {1, 0, 1, 2}, {0, 1, 0, 2},  // 6-10
    {0, 1, 0, 2}, {1, 0, 1, 2}, {1, 0, 1, 0}, {0, 1, 0, 2}, {1, 0, 1, 2},  // 11-15
    {2, 0, 1, 2}, {2, 0, 2, 1}, {1, 0, 1, 2}, {2, 1, 0, 2}, {0, 1, 0, 2},  // 16-20
    {1, 0, 1, 2}, {1, 2, 0, 2}, {2, 1, 0, 1}, {1, 0, 1, 2}, {2, 0, 1, 2},  // 21-25
    {0, 1, 0, 0}, {1, 0, 1, 2}, {0, 0, 1, 0}, {2, 0, 1, 2}, {1, 0, 1, 2},  // 26-30
};

std::string pagePicture(std::int32_t chapter, int page)
{
    char name[32];
    std::snprintf(name, sizeof name, "story_%d_%d.png", chapter, page);
    return name;
}

}  // namespace

void Story::after(float seconds, std::function<void()> then)
{
    layer_.runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(std::move(then))));
}

void Story::startStoryFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusStory);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kStory);
    screen_.dayWindow->updateWindow();
    screen_.resetCommandBar();
    screen_.eraseDoorColor();
    living_.changeLivingInterior();
    screen_.stage->stopAllActions();
    screen_.stage->setPosition(kInnView);
    day_.livingViewOpen = true;
    screen_.houseShade->setVisible(false);
    screen_.livingShade->setVisible(false);
    screen_.toolsMenu->setVisible(false);

    const std::int32_t stage = setting->currentStage();
    if (setting->isTutorial() && tutorial_.getTutorialStep() == kTutorialEndStep) {
        setting->saveTutorialFlag(false);
        day_.battleLost = false;
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting->saveRoomPriceIndex(room, Setting::kDefaultPriceIndex);
            setting->dissolutionParty(room);
            setting->saveRoomReserve(room, Setting::kNoParty);
        }
        screen_.stage->setPosition(kLivingView);
        screen_.houseShade->setVisible(true);
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(kCurtainHold),
            engine::FadeOut::create(kCurtainFadeOut)));
    } else if (stage > kLastChapter) {
        screen_.livingShade->setVisible(true);
        screen_.outerDoor->setVisible(false);
    } else {
        screen_.stage->runAction(engine::Sequence::create(
            engine::MoveTo::create(kScrollTime, kLivingView),
            engine::CallFunc::create([] { AdViewManager::showIconAd(); })));
        screen_.houseShade->runAction(
            engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(kScrollTime),
                                     engine::Show::create(), engine::FadeIn::create(kShadeFadeIn)));
        SoundManager::sharedInstance()->soundDoorOpen();
    }
    storyPage_ = 0;

    const std::int32_t told = setting->spokenStory();
    if (stage == kFirstDay) {
        TutorialWindow* window = screen_.tutorialWindow.get();
        after(kTutorialWindowAfter, [window] {
            SoundManager::sharedInstance()->soundWindow();
            window->setVisible(true);
        });
        living_.normalLivingBed();
        living_.normalLivingTable();
        screen_.wife->setVisible(false);
        screen_.son->setVisible(false);
        screen_.owner->setPosition(kOwnerOnTheFirstDay);
        screen_.owner->frontStand();
        screen_.owner->setVisible(true);
    } else if (told >= stage) {
        after(kToldAfter, [this] { startBreakfast_(); });
    } else if (stage <= kLastChapter) {
        living_.normalLivingBed();
        if (stage == kSwordChapter) {
            living_.swordLivingTable(1);
        } else {
            living_.breakfastLivingTable();
        }
        screen_.wife->setVisible(false);
        screen_.son->setVisible(false);
        after(kFirstPageAfter, [this] { tapStory(); });
    }
    if (told < stage) {
        setting->saveSpokenStory(stage);
    }
}

void Story::changeVoicePosition(int speaker)
{
    engine::Sprite* voice = screen_.voicePicture.get();
    voice->stopAllActions();
    voice->setPosition(kSpeakerPlaces[speaker]);
    voice->runAction(engine::Sequence::create(engine::Hide::create(),
                                              engine::DelayTime::create(kVoiceShowAfter),
                                              engine::Show::create()));
}

void Story::tapStory()
{
    const std::int32_t chapter = Setting::sharedInstance()->currentStage();
    if (chapter < 1 || chapter > kLastChapter) {
        return;
    }
    SoundManager* sound = SoundManager::sharedInstance();
    const int page = storyPage_;
    if (page >= kPages) {
        screen_.storyCatcher->setVisible(false);
        screen_.storyMessage->setVisible(false);
        screen_.voicePicture->setVisible(false);
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::DelayTime::create(kSceneEndStep), engine::Show::create(),
            engine::FadeIn::create(kSceneEndStep), engine::DelayTime::create(kSceneEndStep),
            engine::CallFunc::create([this] {
                startBreakfast_();
                RootViewManager::showInterstitialAd();
            })));
        return;
    }
    if (chapter == kSwordChapter && page == kPages - 1) {
        screen_.voicePicture->stopAllActions();
        screen_.voicePicture->setVisible(false);
        living_.swordLivingTable(2);
        after(kSwordSoundAfter, [sound] { sound->soundBuy(); });
    } else {
        changeVoicePosition(kSpeakers[chapter - 1][page]);
    }
    screen_.storyCatcher->stopAllActions();
    screen_.storyCatcher->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(kPageLock), engine::Show::create()));
    engine::Sprite* message = screen_.storyMessage.get();
    if (engine::Texture2D* picture =
            engine::TextureCache::sharedInstance().addImage(pagePicture(chapter, page + 1))) {
        message->setTexture(picture);
    }
    message->stopAllActions();
    message->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(kPageShowAfter),
        engine::CallFunc::create([sound] { sound->soundWindow(); }), engine::Show::create()));
    storyPage_ = page + 1;
}

// The ending's pictures it scrolls do not exist yet, so there is nothing to move.
void Story::endingScroll() {}

void Story::tapRestart()
{
    screen_.fadeCurtain->setVisible(false);
    screen_.titlePicture->setVisible(true);
    screen_.storyPanel->setVisible(false);
    title_.startTitleFase();
}
