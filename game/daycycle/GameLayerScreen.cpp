// The main screen, built once when the main layer is created: windows, counters, the stage with
// the inn's buttons, the fade curtain, the battle's pause menu and the title picture.
#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "game/daycycle/GameLayer.h"
#include "game/ui/DayWindow.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

constexpr int kMainMenuPriority = -129;

constexpr int kStageZ = 0;
constexpr int kCounterZ = 4;
constexpr int kPauseMenuZ = 10;
constexpr int kCurtainZ = 31;
constexpr int kWindowZ = 44;
constexpr int kTitleZ = 64;
// Within the stage.
constexpr int kInnButtonZ = 10;

constexpr engine::Vec2 kStagePosition(0.0f, 88.0f);
constexpr engine::Vec2 kGoldWindowPosition(440.0f, 888.0f);
constexpr engine::Vec2 kDayWindowPosition(20.0f, 888.0f);
constexpr engine::Vec2 kWaveWindowPosition(120.0f, 888.0f);
constexpr engine::Vec2 kCentreWindowPosition(320.0f, 560.0f);
constexpr engine::Vec2 kPauseButtonPosition(57.0f, 915.0f);
// On the stage: over the outer door.
constexpr engine::Vec2 kDoorSignPosition(320.0f, 828.0f);
// The small black picture stretched over the whole screen.
constexpr float kCurtainScale = 20.0f;

// Every picture of the main screen ships with the game: a missing one is logged once and fails
// the build of the screen.
engine::Sprite* screenSprite(const char* file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite == nullptr) {
        engine::Log::error("daycycle", "main screen picture %s missing", file);
    }
    return sprite;
}

engine::MenuItem* screenButton(const char* file, engine::MenuItem::Callback callback)
{
    engine::MenuItem* item = engine::MenuItemImage::create(file, file, std::move(callback));
    if (item == nullptr) {
        engine::Log::error("daycycle", "main screen picture %s missing", file);
    }
    return item;
}

// A button alone in its own menu on `parent`.
engine::MenuItem* addLoneButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                int z, engine::MenuItem::Callback callback)
{
    engine::MenuItem* item = screenButton(file, std::move(callback));
    if (item == nullptr) {
        return nullptr;
    }
    item->setPosition(position);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setTouchPriority(kMainMenuPriority);
    parent->addChild(menu, z);
    return item;
}

}  // namespace

bool GameLayer::buildScreen()
{
    exchangeWindow_ = ExchangeWindow::create();
    if (exchangeWindow_ == nullptr) {
        return false;
    }
    exchangeWindow_->setPosition(kCentreWindowPosition);
    exchangeWindow_->setVisible(false);
    addChild(exchangeWindow_, kWindowZ);

    titlePicture_ = screenSprite("title.png");
    if (titlePicture_ == nullptr) {
        return false;
    }
    titlePicture_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    titlePicture_->setPosition(0.0f, 0.0f);
    addChild(titlePicture_, kTitleZ);

    stage_ = Stage::create();
    if (stage_ == nullptr) {
        return false;
    }
    stage_->setPosition(kStagePosition);
    addChild(stage_, kStageZ);

    goldWindow_ = GoldWindow::create();
    dayWindow_ = DayWindow::create();
    waveWindow_ = WaveWindow::create();
    if (goldWindow_ == nullptr || dayWindow_ == nullptr || waveWindow_ == nullptr) {
        return false;
    }
    goldWindow_->setPosition(kGoldWindowPosition);
    addChild(goldWindow_, kCounterZ);
    dayWindow_->setPosition(kDayWindowPosition);
    addChild(dayWindow_, kCounterZ);
    waveWindow_->setPosition(kWaveWindowPosition);
    addChild(waveWindow_, kCounterZ);
    exchangeWindow_->setGoldCounter(goldWindow_);

    fadeCurtain_ = screenSprite("black_bg.png");
    if (fadeCurtain_ == nullptr) {
        return false;
    }
    fadeCurtain_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    fadeCurtain_->setPosition(0.0f, 0.0f);
    fadeCurtain_->setScale(kCurtainScale);
    fadeCurtain_->setVisible(false);
    addChild(fadeCurtain_, kCurtainZ);

    openButton_ = addLoneButton(stage_, "w_open.png", kDoorSignPosition, kInnButtonZ,
                                [this](engine::Ref*) { tapOpenYes(); });
    closeButton_ = addLoneButton(stage_, "w_close.png", kDoorSignPosition, kInnButtonZ,
                                 [this](engine::Ref*) { tapCloseYes(); });
    if (openButton_ == nullptr || closeButton_ == nullptr) {
        return false;
    }
    openButton_->setVisible(false);
    closeButton_->setVisible(false);

    battleIdle_ = true;
    battlePaused_ = false;

    pauseButton_ = screenButton("b_pause.png", [this](engine::Ref*) { tapPauseBattle(); });
    restartButton_ = screenButton("b_restart.png", [this](engine::Ref*) { tapRestartBattle(); });
    if (pauseButton_ == nullptr || restartButton_ == nullptr) {
        return false;
    }
    pauseButton_->setPosition(kPauseButtonPosition);
    restartButton_->setPosition(kPauseButtonPosition);
    engine::Menu* pauseMenu = engine::Menu::create(pauseButton_.get(), restartButton_.get());
    pauseMenu->setTouchPriority(kMainMenuPriority);
    addChild(pauseMenu, kPauseMenuZ);
    return true;
}
