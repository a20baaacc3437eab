// The story's start, the chapters' scenes, the tutorial's end, the ending scroll and the way back
// to the title.
#include "game/story/Story.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "game/battle/MonsterBase.h"
#include "game/host/AdViewManager.h"
#include "game/host/RootViewManager.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Owner.h"
#include "game/inn/RoomTutorial.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/Stage.h"

namespace {

// The tutorial window's last step: its lost battle has been told, the game proper begins.
constexpr int kTutorialEndStep = 11;
constexpr std::int32_t kFirstDay = 0;
constexpr std::int32_t kSwordChapter = 26;
constexpr std::int32_t kLastChapter = 30;
// Shared by the chapters and the ending, which both show four pages and treat the tap after the
// fourth as the end.
constexpr int kPages = 4;

// Positions of the whole stage node. Going from the first to the second lifts the stage by 808 -
// 88 = 720 points, which brings the living quarters below the inn into view. The ending starts its
// scroll from the first.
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

// The ending, in stage coordinates unless it is on the main layer.
constexpr std::int32_t kEndingChapter = 31;
constexpr int kEndingMonsters = 36;
constexpr float kColumnX = 320.0f;
// Kind k stands at 2120 + 40k, so the column reaches from 2120 to 3520 for kind 35, far above the
// son's start at 480.
constexpr float kColumnFirstY = 2120.0f;
constexpr float kColumnSpacing = 40.0f;
constexpr int kEndingFigureZ = 9;
constexpr int kEndingBackgroundZ = 8;
constexpr int kEndingPictureZ = 44;
constexpr int kEndingButtonPriority = -129;
constexpr engine::Vec2 kFinalFoePlace(320.0f, 9368.0f);
constexpr float kFinalFoeCell = 160.0f;
constexpr float kFinalFoeFrameTime = 0.4f;
constexpr engine::Vec2 kEndingWife(200.0f, 600.0f);
constexpr engine::Vec2 kEndingSon(320.0f, 480.0f);
constexpr engine::Vec2 kEndingOwner(440.0f, 600.0f);
constexpr engine::Vec2 kFiveYearsPlace(320.0f, 520.0f);
constexpr engine::Vec2 kEndingPagePlace(320.0f, 380.0f);
constexpr engine::Vec2 kInscriptionPlace(320.0f, 320.0f);
constexpr engine::Vec2 kEndingTextPlace(320.0f, 810.0f);
constexpr engine::Vec2 kTheEndPlace(320.0f, 620.0f);
constexpr engine::Vec2 kReviewPicturePlace(320.0f, 400.0f);
constexpr engine::Vec2 kStartPicturePlace(320.0f, 200.0f);
constexpr engine::Vec2 kReviewButtonPlace(320.0f, 355.0f);
constexpr engine::Vec2 kStartButtonPlace(320.0f, 175.0f);
constexpr float kEndingButtonScaleX = 4.0f;
constexpr float kEndingButtonScaleY = 1.4f;
constexpr float kBackgroundScale = 5.0f;
constexpr engine::Vec2 kBackgroundPlaces[] = {
    {0.0f, 1040.0f}, {0.0f, 2800.0f}, {0.0f, 4560.0f}, {0.0f, 6320.0f}, {0.0f, 8080.0f}};
constexpr float kFirstEndingPageAfter = 1.6f;
constexpr std::uint8_t kOpaque = 255;

// The ending's pages: the five years, then the family's four pictures, each with its speaker.
constexpr float kCurtainLift = 3.4f;
constexpr float kEndingFade = 0.6f;
constexpr float kFiveYearsHold = 2.2f;
constexpr float kFirstPictureAfter = 5.0f;
constexpr float kFirstPageLock = 4.2f;
constexpr engine::Vec2 kEndingVoicePlaces[] = {
    {440.0f, 660.0f}, {320.0f, 540.0f}, {200.0f, 660.0f}, {320.0f, 540.0f}};
constexpr float kFieldMusicAfter = 2.0f;

// The scroll: the son climbs while the world slides down under him.
constexpr float kScrollStep = 4.0f;
// The stage starts at 88 and loses 4 a step, so it reaches -8712 after 8800 / 4 = 2200 steps. The
// thresholds below are stage heights on that same path, so moving the start or the end shifts
// every cue.
constexpr float kScrollEnd = -8712.0f;
constexpr float kSonHalfHeight = 40.0f;
constexpr float kInscriptionBelow[] = {-1672.0f, -3432.0f, -5192.0f};
constexpr float kInscriptionHold = 3.0f;
constexpr float kBossBelow = -7272.0f;
constexpr float kFinaleAt = -8472.0f;
constexpr float kFinaleFadeIn = 0.4f;
constexpr float kFinaleHold = 0.4f;
constexpr float kEndingMusicAfterKill = 0.8f;
constexpr float kLastWordsAfter = 2.8f;
constexpr float kLastWordsFadeIn = 1.6f;
constexpr float kFinishAfter = 15.0f;

// The campaign as a new game finds it.
constexpr std::int32_t kFirstStage = 1;
constexpr std::int32_t kFirstDayCount = 1;
constexpr std::int32_t kNoStoryTold = 0;
constexpr std::int32_t kFirstToolLevel = 1;
constexpr int kToolKinds = 6;
constexpr std::int32_t kBareGrade = 0;

// Game levels and the ranking each one's clear time goes to.
constexpr std::int32_t kNormalLevel = 0;
constexpr std::int32_t kHardLevel = 1;
constexpr std::int32_t kChaosLevel = 2;

// The page counts from 1 here, while storyPage_ counts from 0: chapter 7, page 2 gives
// "story_7_2.png".
std::string pagePicture(std::int32_t chapter, int page)
{
    char name[32];
    std::snprintf(name, sizeof name, "story_%d_%d.png", chapter, page);
    return name;
}

}  // namespace

Story::Story(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow,
             engine::Node& layer, LivingQuarters& living)
    : screen_(screen), setting_(setting), day_(day), flow_(flow), layer_(layer), living_(living)
{
}

Story::~Story() = default;

// The wait runs as an action of layer_, so stopping the stage's actions does not cancel it.
// Several waits can be pending together, and a callback may find that the state has moved on,
// which is why some of them check again before acting.
void Story::after(float seconds, std::function<void()> then)
{
    layer_.runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(std::move(then))));
}

// Decides twice. The first chain of branches sets the view: the cut from the tutorial, the
// ending's start, or the usual scroll down to the living quarters. The second decides what plays
// there: the tutorial window, breakfast at once, the chapter's pages or the ending. From then on
// tapStory carries the scene forward.
void Story::startStoryFase()
{
    setting_.setGameStatus(kStatusStory);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kStory);
    screen_.dayWindow->updateWindow();
    screen_.resetCommandBar();
    // The marks make each cue of endingScroll fire once. Without fresh ones, a second run through
    // the ending would pass its inscriptions and music in silence.
    marks_ = EndingMarks{};
    screen_.eraseDoorColor();
    living_.changeLivingInterior();
    // A scroll still running would go on moving the stage away from the position set next.
    screen_.stage->stopAllActions();
    screen_.stage->setPosition(kInnView);
    day_.livingViewOpen = true;
    screen_.houseShade->setVisible(false);
    screen_.livingShade->setVisible(false);
    screen_.toolsMenu->setVisible(false);

    const std::int32_t stage = setting_.currentStage();
    if (setting_.isTutorial() && flow_.tutorial().tutorialStep() == kTutorialEndStep) {
        {
            // One commit: a kill part-way would leave the tutorial over with rooms still
            // reserved for parties already dissolved.
            const Setting::Transaction handOver;
            setting_.saveTutorialFlag(false);
            setting_.vacateEveryRoom();
        }
        day_.battleLost = false;
        // The stage jumps instead of scrolling, so the curtain is shown at once, held for 0.4
        // seconds and then faded over the new view.
        screen_.stage->setPosition(kLivingView);
        screen_.houseShade->setVisible(true);
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(kCurtainHold),
            engine::FadeOut::create(kCurtainFadeOut)));
    } else if (stage > kLastChapter) {
        // The stage stays at kInnView here, because endingScroll counts its way down from that
        // height.
        screen_.livingShade->setVisible(true);
        screen_.outerDoor->setVisible(false);
    } else {
        screen_.stage->runAction(engine::Sequence::create(
            engine::MoveTo::create(kScrollTime, kLivingView),
            engine::CallFunc::create([] { AdViewManager::showIconAd(); })));
        // The shade stays hidden for exactly as long as the stage scrolls, then fades in over the
        // view that has arrived.
        screen_.houseShade->runAction(
            engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(kScrollTime),
                                     engine::Show::create(), engine::FadeIn::create(kShadeFadeIn)));
        SoundManager::sharedInstance()->soundDoorOpen();
    }
    // Must be cleared before the delayed tapStory calls below, which take the page to show from
    // it.
    storyPage_ = 0;

    const std::int32_t told = setting_.spokenStory();
    // Tested before the told chapter on purpose: on day 0 both numbers can be 0, and told >= stage
    // would then skip the tutorial and go to breakfast.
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
        // The chapter was already told, as when the same stage is entered again, so its pages are
        // passed over.
        after(kToldAfter, [this] { flow_.toBreakfast(); });
    } else if (stage <= kLastChapter) {
        living_.normalLivingBed();
        if (stage == kSwordChapter) {
            living_.swordLivingTable(1);
        } else {
            living_.breakfastLivingTable();
        }
        screen_.wife->setVisible(false);
        screen_.son->setVisible(false);
        // The first page turns by itself, through the same method as the player's taps. The 2.8
        // seconds leave time for the scroll and the shade, which need 0.8 + 0.4.
        after(kFirstPageAfter, [this] { tapStory(); });
    } else if (buildEnding()) {
        // A resume's curtain may still be fading; its music cue must not be lost.
        screen_.fadeCurtain->setOpacity(kOpaque);
        screen_.fadeCurtain->setVisible(true);
        after(kFirstEndingPageAfter, [this] { tapStory(); });
    }
    // Saved when the scene starts, not when it ends: with stage 5 and told 4, 5 is stored while
    // the pages are still to come, and a later start at stage 5 goes to breakfast. The test keeps
    // the stored number from falling.
    if (told < stage) {
        setting_.saveSpokenStory(stage);
    }
}

// Expects 0 to 2, the values held in kSpeakers; the index is not checked.
void Story::changeVoicePosition(int speaker)
{
    moveVoice(kSpeakerPlaces[speaker]);
}

void Story::moveVoice(engine::Vec2 place)
{
    engine::Sprite* voice = screen_.voicePicture.get();
    // A Show left over from the last move could bring the picture back during the new pause.
    voice->stopAllActions();
    voice->setPosition(place);
    voice->runAction(engine::Sequence::create(engine::Hide::create(),
                                              engine::DelayTime::create(kVoiceShowAfter),
                                              engine::Show::create()));
}

// storyPage_ counts the pages already turned. Calls one to four show pages 1 to 4 and raise it,
// and the fifth finds 4 and closes the scene. The timer of startStoryFase makes the first call.
void Story::tapStory()
{
    const std::int32_t chapter = setting_.currentStage();
    if (chapter == kEndingChapter) {
        tapEndingPage();
        return;
    }
    // Stage 0 has no pages, and the check also keeps chapter - 1 within kSpeakers.
    if (chapter < 1 || chapter > kLastChapter) {
        return;
    }
    SoundManager* sound = SoundManager::sharedInstance();
    const int page = storyPage_;
    if (page >= kPages) {
        // The catcher goes first, so no further tap can start this closing sequence again. The
        // curtain is fully drawn when breakfast begins, 0.2 + 0.2 + 0.2 seconds after the tap.
        screen_.storyCatcher->setVisible(false);
        screen_.storyMessage->setVisible(false);
        screen_.voicePicture->setVisible(false);
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::DelayTime::create(kSceneEndStep), engine::Show::create(),
            engine::FadeIn::create(kSceneEndStep), engine::DelayTime::create(kSceneEndStep),
            engine::CallFunc::create([this] {
                flow_.toBreakfast();
                RootViewManager::showInterstitialAd();
            })));
        return;
    }
    if (chapter == kSwordChapter && page == kPages - 1) {
        // Hiding alone would not hold if the Show queued by moveVoice were still waiting, so its
        // actions are stopped as well.
        screen_.voicePicture->stopAllActions();
        screen_.voicePicture->setVisible(false);
        living_.swordLivingTable(2);
        after(kSwordSoundAfter, [sound] { sound->soundBuy(); });
    } else {
        changeVoicePosition(kSpeakers[chapter - 1][page]);
    }
    lockCatcher(kPageLock);
    engine::Sprite* message = screen_.storyMessage.get();
    // Decoded on the worker while the page waits to show.
    if (engine::Texture2D* picture =
            engine::TextureCache::sharedInstance().prefetch(pagePicture(chapter, page + 1))) {
        // When prefetch gives no picture, the message keeps its earlier one and the page still
        // counts as turned.
        message->setTexture(picture);
    }
    // The message is hidden while the new picture settles, then its sound and its appearance come
    // in the same moment, 0.2 seconds later.
    message->stopAllActions();
    message->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(kPageShowAfter),
        engine::CallFunc::create([sound] { sound->soundWindow(); }), engine::Show::create()));
    storyPage_ = page + 1;
}

// Hides the catcher so that hurried taps cannot skip a page. Earlier actions are stopped first, or
// the Show of an older lock could end the new one too soon.
void Story::lockCatcher(float seconds)
{
    screen_.storyCatcher->stopAllActions();
    screen_.storyCatcher->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(seconds), engine::Show::create()));
}

// All or nothing: each failure removes whatever was already placed and returns false, and
// startStoryFase then schedules no pages. The family is moved last, so a failed build leaves them
// where they were.
bool Story::buildEnding()
{
    using screenparts::numberedPicture;
    using screenparts::placeCornerSprite;
    using screenparts::placeSprite;
    // Clears the pieces of an earlier ending, which would otherwise stay on the screen beneath the
    // new ones.
    removeEnding();
    engine::Node* stage = screen_.stage.get();
    for (int kind = 0; kind < kEndingMonsters; ++kind) {
        MonsterBase* monster = MonsterBase::create(kind, setting_);
        if (monster == nullptr) {
            engine::Log::error("story", "ending monster of kind %d could not be made", kind);
            removeEnding();
            return false;
        }
        monster->setPosition(kColumnX, kColumnFirstY + kColumnSpacing * static_cast<float>(kind));
        monster->frontWalk();
        // The column only walks and falls: everything but the body is its hit-point gauge.
        for (const auto& child : monster->getChildren()) {
            child->setVisible(child.get() == monster->getBody());
        }
        stage->addChild(monster, kEndingFigureZ);
        // Kept beside the stage's own child list so that endingScroll can test each monster
        // against the son and drop it once hit.
        ending_.monsters.emplace_back(monster);
    }

    engine::Animation* foe = engine::Animation::create();
    // Both walking frames are cut from the lower-level pictures by the same 160 by 160 cell, which
    // is also given to the sprite itself further down.
    const engine::Rect cell(0.0f, 0.0f, kFinalFoeCell, kFinalFoeCell);
    for (const char* file : {"p_mao_1.png", "p_mao_2.png"}) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(file, cell);
        if (frame == nullptr) {
            engine::Log::error("story", "final foe picture %s is missing", file);
            removeEnding();
            return false;
        }
        foe->addSpriteFrame(frame);
    }
    foe->setDelayPerUnit(kFinalFoeFrameTime);
    ending_.finalFoe = placeSprite(stage, "p_mao_1.png", kFinalFoePlace, kEndingFigureZ, true);

    // Pieces placed on layer_ keep their place on the screen while the stage slides. The four
    // pages can go on the stage because tapEndingPage hides them before the scroll begins.
    ending_.fiveYears =
        placeSprite(&layer_, "ending_5year.png", kFiveYearsPlace, kEndingPictureZ, false);
    for (int page = 0; page < kPages; ++page) {
        ending_.pages[page] = placeSprite(stage, numberedPicture("31_%d.png", page + 1),
                                          kEndingPagePlace, kEndingPictureZ, false);
    }
    for (std::size_t i = 0; i < ending_.inscriptions.size(); ++i) {
        ending_.inscriptions[i] =
            placeSprite(&layer_, numberedPicture("sr_%d.png", static_cast<int>(i) + 1),
                        kInscriptionPlace, kEndingPictureZ, false);
    }
    ending_.text =
        placeSprite(&layer_, "endind_text.png", kEndingTextPlace, kEndingPictureZ, false);
    ending_.theEnd = placeSprite(&layer_, "theend.png", kTheEndPlace, kEndingPictureZ, false);
    ending_.review =
        placeSprite(&layer_, "endind_review.png", kReviewPicturePlace, kEndingPictureZ, false);
    ending_.start =
        placeSprite(&layer_, "endind_start.png", kStartPicturePlace, kEndingPictureZ, false);

    // The review and start pictures are plain sprites and take no taps, so stretched buttons are
    // laid near them to do so.
    engine::MenuItem* review =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { flow_.toReview(); });
    engine::MenuItem* restart =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapRestart(); });
    // If either button is missing, the menu is left empty and the check of all the pieces below
    // rejects the build.
    if (review != nullptr && restart != nullptr) {
        review->setPosition(kReviewButtonPlace);
        restart->setPosition(kStartButtonPlace);
        for (engine::MenuItem* button : {review, restart}) {
            button->setScaleX(kEndingButtonScaleX);
            button->setScaleY(kEndingButtonScaleY);
        }
        ending_.buttons = screenparts::placeMenu(&layer_, engine::Menu::create(review, restart),
                                                 kEndingButtonPriority, kEndingPictureZ, false);
    }
    for (std::size_t i = 0; i < ending_.backgrounds.size(); ++i) {
        ending_.backgrounds[i] =
            placeCornerSprite(stage, numberedPicture("ending_bg%d.png", static_cast<int>(i) + 1),
                              kBackgroundPlaces[i], kEndingBackgroundZ, true);
        // A picture may have failed to load; that is judged for all the pieces together further
        // down, so here it is merely stepped over.
        if (ending_.backgrounds[i]) {
            ending_.backgrounds[i]->setScale(kBackgroundScale);
        }
    }

    // One check covers every piece placed without a test of its own. The monsters and the foe's
    // frames were tested as they were made.
    const bool built =
        ending_.finalFoe && ending_.fiveYears && ending_.text && ending_.theEnd && ending_.review &&
        ending_.start && ending_.buttons &&
        // Iterator algorithms: the browser build's standard library has no range algorithms.
        std::all_of(ending_.pages.begin(), ending_.pages.end(),
                    [](const auto& p) { return bool(p); }) &&
        std::all_of(ending_.inscriptions.begin(), ending_.inscriptions.end(),
                    [](const auto& one) { return bool(one); }) &&
        std::all_of(ending_.backgrounds.begin(), ending_.backgrounds.end(),
                    [](const auto& one) { return bool(one); });
    if (!built) {
        engine::Log::error("story", "the ending's pictures could not be loaded");
        removeEnding();
        return false;
    }
    // Waits until the check has passed, since finalFoe may be null before it.
    ending_.finalFoe->setTextureRect(cell);
    ending_.finalFoe->runAction(engine::RepeatForever::create(engine::Animate::create(foe)));

    screen_.wife->setPosition(kEndingWife);
    screen_.wife->frontStand();
    screen_.wife->setVisible(true);
    // The son's height of 480 is where his climb starts. With the stage at 88 he stands at 568 on
    // the screen and stays there through the scroll.
    screen_.son->setPosition(kEndingSon);
    screen_.son->arousalRearStand();
    screen_.son->setVisible(true);
    screen_.owner->setPosition(kEndingOwner);
    screen_.owner->frontStand();
    screen_.owner->setVisible(true);
    return true;
}

// Works on a half-built ending or none at all, as null pieces are skipped. Emptying ending_
// afterwards matters too: tapEndingPage and endingScroll look for a piece in it and return when
// there is none.
void Story::removeEnding()
{
    const auto remove = [](const auto& piece) {
        if (piece) {
            piece->removeFromParent();
        }
    };
    const auto removeAll = [&remove](const auto& pieces) {
        for (const auto& piece : pieces) {
            remove(piece);
        }
    };
    remove(ending_.fiveYears);
    remove(ending_.text);
    remove(ending_.theEnd);
    remove(ending_.review);
    remove(ending_.start);
    remove(ending_.buttons);
    remove(ending_.finalFoe);
    removeAll(ending_.pages);
    removeAll(ending_.inscriptions);
    removeAll(ending_.backgrounds);
    removeAll(ending_.monsters);
    ending_ = Ending{};
}

// Follows the same count as tapStory, but the first call plays the five years before its picture,
// and the fifth hands over to the scroll instead of breakfast.
void Story::tapEndingPage()
{
    if (!ending_.fiveYears) {
        return;
    }
    SoundManager* sound = SoundManager::sharedInstance();
    const int page = storyPage_;
    if (page >= kPages) {
        // The pictures' actions are stopped before hiding, so a waiting Show cannot put one back
        // over the scroll.
        for (const auto& picture : ending_.pages) {
            picture->stopAllActions();
            picture->setVisible(false);
        }
        screen_.storyCatcher->stopAllActions();
        screen_.storyCatcher->setVisible(false);
        screen_.storyMessage->setVisible(false);
        screen_.voicePicture->stopAllActions();
        screen_.voicePicture->setVisible(false);
        // Nothing moves the stage here; from now on the scene advances by one step with each call
        // of endingScroll.
        setting_.setGameStatus(kStatusEndingScroll);
        screen_.son->arousalRearWalk();
        sound->soundRun();
        after(kFieldMusicAfter, [sound] { sound->startField(); });
        screen_.wife->rearStand();
        screen_.owner->rearStand();
        return;
    }
    if (page == 0) {
        // Stops any fade still running on the curtain and makes it opaque again, so the five years
        // appear over full black.
        screen_.fadeCurtain->stopAllActions();
        screen_.fadeCurtain->setOpacity(kOpaque);
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(kCurtainLift),
            engine::FadeOut::create(kEndingFade)));
        ending_.fiveYears->runAction(engine::Sequence::create(
            engine::Show::create(), engine::FadeIn::create(kEndingFade),
            engine::DelayTime::create(kFiveYearsHold), engine::FadeOut::create(kEndingFade)));
        // A tap after the catcher's rest may already have turned to the second picture.
        after(kFirstPictureAfter, [this, sound, first = ending_.pages[0]] {
            if (storyPage_ != 1) {
                return;
            }
            sound->soundWindow();
            first->setVisible(true);
            screen_.voicePicture->setPosition(kEndingVoicePlaces[0]);
            screen_.voicePicture->setVisible(true);
        });
        lockCatcher(kFirstPageLock);
    } else {
        engine::Sprite* previous = ending_.pages[page - 1].get();
        // The previous page may still have its Show waiting, which would bring it back beside the
        // new one.
        previous->stopAllActions();
        previous->setVisible(false);
        ending_.pages[page]->runAction(engine::Sequence::create(
            engine::Hide::create(), engine::DelayTime::create(kPageShowAfter),
            engine::CallFunc::create([sound] { sound->soundWindow(); }), engine::Show::create()));
        moveVoice(kEndingVoicePlaces[page]);
        lockCatcher(kPageLock);
    }
    storyPage_ = page + 1;
}

// Moves the scene by one step per call, then lets the new height trigger hits, inscriptions, music
// and the finale. It can go on being called after the end is reached: the stage then stands still
// and the marks hold back cues already given.
void Story::endingScroll()
{
    if (!ending_.theEnd) {
        return;
    }
    engine::Node* stage = screen_.stage.get();
    engine::Node* son = screen_.son.get();
    if (stage->getPositionY() > kScrollEnd) {
        stage->setPositionY(stage->getPositionY() - kScrollStep);
        // The son rises by what the stage falls, so he keeps his place on the screen while his own
        // height, used for the hits, grows: after 100 steps he is at 480 + 400 = 880.
        son->setPositionY(son->getPositionY() + kScrollStep);
    }
    const float sonY = son->getPositionY();
    std::erase_if(ending_.monsters, [sonY](const engine::RefPtr<MonsterBase>& monster) {
        const float y = monster->getPositionY();
        // The two spans must truly overlap; edges that just touch do not count. Only heights are
        // compared, as son and column share x = 320. Erasing the monster makes sure it dies once.
        if (y + MonsterBase::kHalfHeight > sonY - kSonHalfHeight &&
            y - MonsterBase::kHalfHeight < sonY + kSonHalfHeight) {
            monster->deathMonster();
            return true;
        }
        return false;
    });

    const float y = stage->getPositionY();
    for (std::size_t i = 0; i < ending_.inscriptions.size(); ++i) {
        // The first inscription waits for y below -1672. After 440 steps the stage is exactly
        // there, so step 441, at -1676, shows it. The mark then stops the next steps from starting
        // it again.
        if (!marks_.inscriptions[i] && y < kInscriptionBelow[i]) {
            marks_.inscriptions[i] = true;
            ending_.inscriptions[i]->runAction(engine::Sequence::create(
                engine::Show::create(), engine::FadeIn::create(kEndingFade),
                engine::DelayTime::create(kInscriptionHold), engine::FadeOut::create(kEndingFade)));
        }
    }
    SoundManager* sound = SoundManager::sharedInstance();
    if (!marks_.boss && y < kBossBelow) {
        marks_.boss = true;
        sound->startBoss();
    }
    // Reached at step (88 + 8472) / 4 = 2140, with the son at 9040 and the final foe still above
    // him at 9368. The remaining 60 steps run on behind the closing curtain.
    if (!marks_.finale && y <= kFinaleAt) {
        marks_.finale = true;
        screen_.fadeCurtain->stopAllActions();
        // Counted from the finale, the curtain is closed at 0.4 seconds, the blow sounds at 0.8
        // and the music starts at 1.6. The last words begin to appear at 2.8 and stand in full at
        // 4.4.
        screen_.fadeCurtain->runAction(engine::Sequence::create(
            engine::Show::create(), engine::FadeIn::create(kFinaleFadeIn),
            engine::DelayTime::create(kFinaleHold),
            engine::CallFunc::create([sound] { sound->soundAttackKill(); }),
            engine::DelayTime::create(kEndingMusicAfterKill),
            engine::CallFunc::create([sound] { sound->startEndingBGM(); })));
        for (engine::Sprite* words : {ending_.theEnd.get(), ending_.text.get()}) {
            words->runAction(engine::Sequence::create(engine::DelayTime::create(kLastWordsAfter),
                                                      engine::Show::create(),
                                                      engine::FadeIn::create(kLastWordsFadeIn)));
        }
        after(kFinishAfter, [this] { finishEnding(); });
    }
}

// Offers the way on, records the clear time and puts the campaign back to its beginning. The save
// is thus reset before the player picks a button, and leaving the game at this point loses nothing
// of it.
void Story::finishEnding()
{
    for (engine::Node* offer : {static_cast<engine::Node*>(ending_.start.get()),
                                static_cast<engine::Node*>(ending_.review.get()),
                                static_cast<engine::Node*>(ending_.buttons.get())}) {
        // The call comes 15 seconds after the finale, and the pieces may have been removed by
        // then.
        if (offer != nullptr) {
            offer->setVisible(true);
        }
    }

    // Must be read before saveDay below sets the day back. Days count from 1, so finishing on day
    // 41 records 40.
    const std::int32_t days = setting_.day() - 1;
    switch (setting_.gameLevel()) {
        case kNormalLevel:
            RootViewManager::recordClearTime(days);
            break;
        case kHardLevel:
            RootViewManager::recordClearTimeHardMode(days);
            break;
        case kChaosLevel:
            RootViewManager::recordClearTimeChaosMode(days);
            break;
        // An unknown level records no time, but the reset below still takes place.
        default:
            break;
    }

    // Gold, items, the monster book and the released units are the player's to keep.
    const Setting::Transaction reset;
    // The transaction opened above lasts to the end of the method, so the writes from here on go
    // in as one commit and no half-reset campaign is left behind.
    setting_.setGameStatus(kStatusStory);
    setting_.saveCurrentStage(kFirstStage);
    setting_.saveReleaseStage(kFirstStage);
    // Goes together with stage 1: startStoryFase compares the two, and 0 < 1 lets chapter 1 be
    // told again.
    setting_.saveSpokenStory(kNoStoryTold);
    setting_.saveDay(kFirstDayCount);
    setting_.saveGameClearFlag(true);
    setting_.saveSelectedGameModeFlag(false);
    // Each room loses the grade of every interior slot as well as its guests, so a new campaign
    // starts with bare, empty rooms.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int slot = 0; slot < Setting::kInteriorSlotCount; ++slot) {
            setting_.saveInteriorGrade(room, slot, kBareGrade);
        }
        setting_.vacateRoom(room);
    }
    for (int tool = 0; tool < kToolKinds; ++tool) {
        setting_.saveBattleToolsLevel(tool, kFirstToolLevel);
    }
    setting_.saveLivingInteriorGrade(kBareGrade);
}

// Touches the screen alone, as finishEnding has already reset the save. The curtain was left
// closed by the finale and would cover the title if it were not hidden.
void Story::tapRestart()
{
    screen_.fadeCurtain->setVisible(false);
    screen_.titlePicture->setVisible(true);
    screen_.storyPanel->setVisible(false);
    removeEnding();
    flow_.toTitle();
}
