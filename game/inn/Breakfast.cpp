// The breakfast's start, its morning scene, the game-over picture and a served breakfast.
#include "game/inn/Breakfast.h"

#include <cstdint>

#include "engine/action/Actions.h"
#include "game/host/RootViewManager.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/ui/DayWindow.h"
#include "game/ui/Stage.h"

namespace {

constexpr engine::Vec2 kLivingView(0.0f, 808.0f);
constexpr engine::Vec2 kWifePlace(120.0f, -120.0f);
constexpr engine::Vec2 kSonPlace(440.0f, -520.0f);

// The game-over picture and its close layer wait for the morning scene.
constexpr float kLoseWindowWait = 4.2f;
constexpr float kLoseWindowDelay = 0.4f;
// In the tutorial the morning fades back into the story.
constexpr float kTutorialFadeDelay = 0.4f;
constexpr float kTutorialFadeIn = 0.4f;

// Item 3 makes every breakfast worth a tenth more for each one held.
constexpr int kBreakfastItem = 3;
constexpr double kItemBonus = 0.1;
// The exponent rises by 0.4 of the bonus, a single-precision constant used in double.
constexpr double kExponentShare = static_cast<double>(0.4f);

}  // namespace

void Breakfast::startBreakfastFase()
{
    setting_.setGameStatus(kStatusBreakfast);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kBreakfast);
    screen_.dayWindow->updateWindow();
    screen_.resetCommandBar();
    cateringValue_ = 0;
    // Without a single adventurer on the roster there is nobody to serve.
    day_.served = setting_.loadCustomerCount() == 0;
    living_.changeLivingInterior();
    screen_.stage->setPosition(kLivingView);
    if (day_.battleLost) {
        loseSituation();
    } else {
        winSituation();
    }
    if (setting_.isTutorial()) {
        // The guided night's morning leads on to the story that ends the tutorial: after a loss
        // through the game-over picture, after a win by itself when that picture would come.
        if (!day_.battleLost) {
            const float pictureAt = kLoseWindowWait + kLoseWindowDelay;
            screen_.emptyCatcher->setVisible(true);
            screen_.emptyCatcher->runAction(engine::Sequence::create(
                engine::DelayTime::create(pictureAt + kTutorialFadeDelay + kTutorialFadeIn),
                engine::Hide::create()));
            fadeIntoStory(pictureAt + kTutorialFadeDelay);
        }
        day_.battleLost = false;
        day_.served = false;
    } else {
        screen_.fadeCurtain->setVisible(false);
    }
    day_.livingViewOpen = true;
    screen_.houseShade->setVisible(true);
    screen_.livingShade->setVisible(false);
    flow_.placeGuests();
}

void Breakfast::winSituation()
{
    living_.normalLivingBed();
    living_.normalLivingTable();
    placeFamily();
}

void Breakfast::loseSituation()
{
    living_.morningLivingBed();
    living_.normalLivingTable();
    showLoseWindow();
    placeFamily();
}

void Breakfast::placeFamily()
{
    screen_.wife->setPosition(kWifePlace);
    screen_.wife->rearStand();
    screen_.wife->setVisible(true);
    screen_.son->setPosition(kSonPlace);
    screen_.son->frontStand();
    screen_.son->setVisible(true);
}

void Breakfast::showLoseWindow()
{
    SoundManager* sound = SoundManager::sharedInstance();
    screen_.gameOverWindow->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLoseWindowWait), engine::DelayTime::create(kLoseWindowDelay),
        engine::CallFunc::create([sound] { sound->soundWindow(); }), engine::Show::create()));
    // The blocker and the close layer are full-screen catchers at one priority, and the blocker,
    // made first, would take every tap: it gives way when the close layer comes.
    screen_.emptyCatcher->setVisible(true);
    screen_.emptyCatcher->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLoseWindowWait + kLoseWindowDelay), engine::Hide::create()));
    screen_.gameOverCatcher->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLoseWindowWait), engine::DelayTime::create(kLoseWindowDelay),
        engine::Show::create()));
}

void Breakfast::tapCloseLoseWindow()
{
    for (engine::Node* node : {static_cast<engine::Node*>(screen_.gameOverWindow.get()),
                               static_cast<engine::Node*>(screen_.emptyCatcher.get()),
                               static_cast<engine::Node*>(screen_.gameOverCatcher.get())}) {
        node->stopAllActions();
        node->setVisible(false);
    }
    if (!setting_.isTutorial()) {
        RootViewManager::showInterstitialAd();
        return;
    }
    fadeIntoStory(kTutorialFadeDelay);
}

void Breakfast::fadeIntoStory(float after)
{
    DayFlow& flow = flow_;
    screen_.fadeCurtain->runAction(
        engine::Sequence::create(engine::DelayTime::create(after), engine::Show::create(),
                                 engine::FadeIn::create(kTutorialFadeIn),
                                 engine::CallFunc::create([&flow] { flow.toStory(); })));
}

void Breakfast::endBreakfastFase(int cateringValue)
{
    cateringValue_ = cateringValue;
    day_.served = true;
    const double bonus =
        cateringValue * (1.0 + kItemBonus * setting_.loadItemCount(kBreakfastItem));
    for (int party = 0; party < Setting::kPartyCount; ++party) {
        setting_.addPartySatisfaction(party, static_cast<std::int64_t>(bonus));
        setting_.addPartyExponent(party, bonus * kExponentShare);
    }
}
