// The title of the main layer, shown at every start whatever the saved status: the four pages
// of the opening story turned by taps, the continue button, and the difficulty choice of a new
// game.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

constexpr int kLastPage = 4;
constexpr float kFirstPageDelay = 0.6f;
constexpr float kPageMove = 0.6f;
constexpr float kPageFade = 0.6f;
constexpr float kPageHold = 0.4f;
// A page rises 10 points as it fades in and another 10 as it fades out.
constexpr engine::Vec2 kPageEntry(320.0f, 350.0f);
constexpr engine::Vec2 kPageRest(320.0f, 360.0f);
constexpr engine::Vec2 kPageExit(320.0f, 370.0f);

constexpr const char* kTitlePictures[GameLayer::kLevelCount] = {"title.png", "title_hard.png",
                                                                "title_chaos.png"};

void showPicture(engine::Sprite* sprite, const char* file)
{
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        sprite->setTexture(texture);
    }
}

}  // namespace

void GameLayer::startTitleFase()
{
    Setting* setting = Setting::sharedInstance();
    SoundManager::sharedInstance()->startOpeningBGM();
    openingPageCount_ = 0;
    showPicture(titlePicture_, kTitlePictures[kLevelNormal]);
    showPicture(storyPanel_, "story_1.png");

    // A game under way may be continued at any moment; a new one chooses its difficulty only
    // after the last page.
    continueButton_->setVisible(setting->isSelectedGameMode());
    for (int level = 0; level < kLevelCount; ++level) {
        levelButtons_[level]->setVisible(false);
        levelHighlights_[level]->setVisible(false);
    }
    startButton_->setVisible(false);
    if (!setting->isSelectedGameMode()) {
        setting->saveGameLevel(kLevelNormal);
    }

    openingLock_ = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kFirstPageDelay),
                                       engine::CallFunc::create([this] { releaseOpeningLock(); }),
                                       engine::CallFunc::create([this] { tapOpening(); })));
}

void GameLayer::tapOpening()
{
    // Taps during a page change are dropped, not kept for later.
    if (openingLock_) {
        return;
    }
    openingLock_ = true;
    runOpeningPage(openingPageCount_);
    ++openingPageCount_;
}

void GameLayer::runOpeningPage(std::int32_t page)
{
    auto call = [this](void (GameLayer::*step)()) {
        return engine::CallFunc::create([this, step] { (this->*step)(); });
    };
    if (page == 0) {
        storyPanel_->runAction(engine::Sequence::create(
            engine::Place::create(kPageEntry), call(&GameLayer::storyFadeIn),
            engine::MoveTo::create(kPageMove, kPageRest), call(&GameLayer::releaseOpeningLock)));
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    if (page < kLastPage) {
        storyPanel_->runAction(engine::Sequence::create(
            call(&GameLayer::storyFadeOut), engine::MoveTo::create(kPageMove, kPageExit),
            engine::DelayTime::create(kPageHold), call(&GameLayer::changeStory),
            engine::Place::create(kPageEntry), call(&GameLayer::storyFadeIn),
            engine::MoveTo::create(kPageMove, kPageRest), call(&GameLayer::releaseOpeningLock)));
        return;
    }
    // After the last page the lock stays: the title takes no more page taps until it starts
    // again.
    storyPanel_->runAction(engine::Sequence::create(
        call(&GameLayer::storyFadeOut), engine::MoveTo::create(kPageMove, kPageExit),
        engine::DelayTime::create(kPageHold), call(&GameLayer::endOpeningStory)));
}

void GameLayer::releaseOpeningLock()
{
    openingLock_ = false;
}

void GameLayer::changeStory()
{
    char file[32];
    std::snprintf(file, sizeof file, "story_%d.png", openingPageCount_);
    showPicture(storyPanel_, file);
}

void GameLayer::storyFadeIn()
{
    // From clear, so the panel does not flash at full strength before the fade's first step.
    storyPanel_->setOpacity(0);
    storyPanel_->setVisible(true);
    storyPanel_->runAction(engine::FadeIn::create(kPageFade));
}

void GameLayer::storyFadeOut()
{
    storyPanel_->runAction(engine::FadeOut::create(kPageFade));
}

void GameLayer::endOpeningStory()
{
    Setting* setting = Setting::sharedInstance();
    if (setting->isSelectedGameMode()) {
        return;
    }
    continueButton_->setVisible(false);
    for (int level = 0; level < kLevelCount; ++level) {
        levelButtons_[level]->setVisible(true);
        levelHighlights_[level]->setVisible(level == kLevelNormal);
    }
    startButton_->setVisible(true);
    setting->saveGameLevel(kLevelNormal);
}

void GameLayer::tapLevel(std::int32_t level)
{
    Setting* setting = Setting::sharedInstance();
    if (setting->gameLevel() == level) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    setting->saveGameLevel(level);
    for (int other = 0; other < kLevelCount; ++other) {
        levelHighlights_[other]->setVisible(other == level);
    }
    showPicture(titlePicture_, kTitlePictures[level]);
}

void GameLayer::tapRestart()
{
    fadeCurtain_->setVisible(false);
    titlePicture_->setVisible(true);
    storyPanel_->setVisible(false);
    startTitleFase();
}
