// The title's opening pages and difficulty choice.
#include "game/daycycle/Title.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

// Turns the pages of the opening story and then offers a new game its difficulty. startTitleFase
// resets pictures and buttons, holds openingLock_ for 0.6 s and then calls tapOpening itself to
// bring in the first page. Each accepted tap takes the lock, starts the change for the current
// page count and raises the count; the sequence on the story panel releases the lock at its end.
// After the last page it calls endOpeningStory instead. A chosen level is saved at once, and the
// highlights and title picture follow it.
constexpr int kLastPage = 4;
constexpr float kFirstPageDelay = 0.6f;
constexpr float kPageMove = 0.6f;
// Equal to kPageMove because the fade runs as a separate action beside the move, and the sequence
// waits only for the move. A longer fade would still be running when the next step begins.
constexpr float kPageFade = 0.6f;
constexpr float kPageHold = 0.4f;
// A page rises 10 points as it fades in and another 10 as it fades out.
constexpr engine::Vec2 kPageEntry(320.0f, 350.0f);
constexpr engine::Vec2 kPageRest(320.0f, 360.0f);
constexpr engine::Vec2 kPageExit(320.0f, 370.0f);

// Indexed by level, so the order has to match the level constants of MainScreen.
constexpr const char* kTitlePictures[MainScreen::kLevelCount] = {"title.png", "title_hard.png",
                                                                 "title_chaos.png"};

void showPicture(engine::Sprite* sprite, const char* file)
{
    // When no texture comes back, the sprite keeps the picture it had.
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        sprite->setTexture(texture);
    }
}

}  // namespace

void Title::startTitleFase()
{
    SoundManager::sharedInstance()->startOpeningBGM();
    openingPageCount_ = 0;
    showPicture(screen_.titlePicture, kTitlePictures[MainScreen::kLevelNormal]);
    // The first page's picture is set here because the change for page 0 only fades the panel in
    // and never calls changeStory.
    showPicture(screen_.storyPanel, "story_1.png");

    // A game under way may be continued at any moment; a new one chooses its difficulty only
    // after the last page.
    screen_.continueButton->setVisible(setting_.isSelectedGameMode());
    for (int level = 0; level < MainScreen::kLevelCount; ++level) {
        screen_.levelButtons[level]->setVisible(false);
        screen_.levelHighlights[level]->setVisible(false);
    }
    screen_.startButton->setVisible(false);
    if (!setting_.isSelectedGameMode()) {
        setting_.saveGameLevel(MainScreen::kLevelNormal);
    }

    openingLock_ = true;
    // The release has to come before tapOpening, which would otherwise return at the lock and
    // leave the first page unshown.
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kFirstPageDelay),
                                 engine::CallFunc::create([this] { releaseOpeningLock(); }),
                                 engine::CallFunc::create([this] { tapOpening(); })));
}

void Title::tapOpening()
{
    // Taps during a page change are dropped, not kept for later.
    if (openingLock_) {
        return;
    }
    openingLock_ = true;
    runOpeningPage(openingPageCount_);
    ++openingPageCount_;
}

void Title::runOpeningPage(std::int32_t page)
{
    auto call = [this](void (Title::*step)()) {
        // The step is captured by value, since the callback runs after this function and its
        // locals are gone.
        return engine::CallFunc::create([this, step] { (this->*step)(); });
    };
    if (page == 0) {
        screen_.storyPanel->runAction(engine::Sequence::create(
            engine::Place::create(kPageEntry), call(&Title::storyFadeIn),
            engine::MoveTo::create(kPageMove, kPageRest), call(&Title::releaseOpeningLock)));
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    // Counts 1 to 3 bring in story_2.png to story_4.png; the tap at count 4 only takes the last
    // page away. A change holds the lock for 0.6 + 0.4 + 0.6 = 1.6 s.
    if (page < kLastPage) {
        screen_.storyPanel->runAction(engine::Sequence::create(
            call(&Title::storyFadeOut), engine::MoveTo::create(kPageMove, kPageExit),
            engine::DelayTime::create(kPageHold), call(&Title::changeStory),
            engine::Place::create(kPageEntry), call(&Title::storyFadeIn),
            engine::MoveTo::create(kPageMove, kPageRest), call(&Title::releaseOpeningLock)));
        return;
    }
    // After the last page the lock stays: the title takes no more page taps until it starts
    // again.
    screen_.storyPanel->runAction(engine::Sequence::create(
        call(&Title::storyFadeOut), engine::MoveTo::create(kPageMove, kPageExit),
        engine::DelayTime::create(kPageHold), call(&Title::endOpeningStory)));
}

void Title::releaseOpeningLock()
{
    openingLock_ = false;
}

void Title::changeStory()
{
    char file[32];
    // The count has already moved on when this runs, 1.0 s after the tap: the tap at count 1
    // raises it to 2, so story_2.png is loaded.
    std::snprintf(file, sizeof file, "story_%d.png", openingPageCount_);
    showPicture(screen_.storyPanel, file);
}

void Title::storyFadeIn()
{
    // From clear, so the panel does not flash at full strength before the fade's first step.
    screen_.storyPanel->setOpacity(0);
    screen_.storyPanel->setVisible(true);
    screen_.storyPanel->runAction(engine::FadeIn::create(kPageFade));
}

void Title::storyFadeOut()
{
    screen_.storyPanel->runAction(engine::FadeOut::create(kPageFade));
}

void Title::endOpeningStory()
{
    // With a game under way the continue button stays as startTitleFase left it, and the saved
    // level is not touched.
    if (setting_.isSelectedGameMode()) {
        return;
    }
    screen_.continueButton->setVisible(false);
    for (int level = 0; level < MainScreen::kLevelCount; ++level) {
        screen_.levelButtons[level]->setVisible(true);
        screen_.levelHighlights[level]->setVisible(level == MainScreen::kLevelNormal);
    }
    screen_.startButton->setVisible(true);
    // Saved together with the highlight, so starting without choosing a level gives the one that
    // is marked.
    setting_.saveGameLevel(MainScreen::kLevelNormal);
}

// The level is also the index into the pictures. Only the three level buttons' methods call this,
// each with its own constant, and a tap on the level already saved makes no sound.
void Title::tapLevel(std::int32_t level)
{
    if (setting_.gameLevel() == level) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    setting_.saveGameLevel(level);
    for (int other = 0; other < MainScreen::kLevelCount; ++other) {
        screen_.levelHighlights[other]->setVisible(other == level);
    }
    showPicture(screen_.titlePicture, kTitlePictures[level]);
}
