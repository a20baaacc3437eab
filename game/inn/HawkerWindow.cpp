// The merchant window's pictures, its menus and their touch order.
#include "game/inn/HawkerWindow.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "game/sound/SoundManager.h"

namespace {

constexpr int kButtonPriority = -131;
constexpr int kShortagePriority = -132;
constexpr int kBlockerPriority = -130;
constexpr int kPictureZ = 0;
constexpr int kMenuZ = 8;

constexpr engine::Vec2 kBuyPlace(0.0f, -150.0f);
constexpr engine::Vec2 kClosePlace(160.0f, 56.0f);
constexpr engine::Vec2 kShortagePlace(0.0f, -260.0f);
constexpr float kFullScreenScale = 20.0f;

engine::MenuItem* makeButton(const char* picture, engine::MenuItem::Callback callback)
{
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    if (item == nullptr) {
        engine::Log::error("inn", "merchant window picture %s missing", picture);
    }
    return item;
}

}  // namespace

HawkerWindow* HawkerWindow::create()
{
    return engine::createObject<HawkerWindow>();
}

bool HawkerWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    offerPicture_ = engine::Sprite::create("w_buy_1.png");
    if (offerPicture_ == nullptr) {
        engine::Log::error("inn", "merchant window picture w_buy_1.png missing");
        return false;
    }
    addChild(offerPicture_.get(), kPictureZ);

    // Buying pays the merchant and settles the room's offer in the day cycle; the button takes
    // its tap there.
    buyButton_ = makeButton("w_buy.png", nullptr);
    closeButton_ = makeButton("b_shop_close.png", [this](engine::Ref*) { closeWindow(); });
    shortageNote_ = makeButton("w_shortage.png", [this](engine::Ref*) { closeWindow(); });
    closeAnywhere_ = makeButton("b_entire.png", [this](engine::Ref*) { closeWindow(); });
    blocker_ = makeButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    if (buyButton_ == nullptr || closeButton_ == nullptr || shortageNote_ == nullptr ||
        closeAnywhere_ == nullptr || blocker_ == nullptr) {
        return false;
    }
    buyButton_->setPosition(kBuyPlace);
    closeButton_->setPosition(kClosePlace);
    shortageNote_->setPosition(kShortagePlace);
    shortageNote_->setVisible(false);
    closeAnywhere_->setScale(kFullScreenScale);
    closeAnywhere_->setVisible(false);
    blocker_->setScale(kFullScreenScale);

    engine::Menu* buttons = engine::Menu::create(buyButton_.get(), closeButton_.get());
    buttons->setTouchPriority(kButtonPriority);
    addChild(buttons, kMenuZ);
    engine::Menu* shortage = engine::Menu::create(shortageNote_.get());
    shortage->setTouchPriority(kShortagePriority);
    addChild(shortage, kMenuZ);
    // Both layers cover the whole screen at one priority: the close layer comes first in the
    // menu so that, once shown, it takes the tap the blocker would swallow.
    engine::Menu* layers = engine::Menu::create(closeAnywhere_.get(), blocker_.get());
    layers->setTouchPriority(kBlockerPriority);
    addChild(layers, kMenuZ);

    setVisible(false);
    return true;
}

void HawkerWindow::openWindow(int item)
{
    SoundManager::sharedInstance()->soundWindow();
    item_ = item;
    setVisible(true);
    shortageNote_->setVisible(false);
    closeAnywhere_->setVisible(false);
    engine::Log::debug("itemIndex %d", item);
    char file[32];
    std::snprintf(file, sizeof file, "w_buy_%d.png", item + 1);
    // The cache has already logged a missing picture; the last offer stays up.
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture != nullptr) {
        offerPicture_->setTexture(texture);
    }
}

void HawkerWindow::closeWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

void HawkerWindow::tapEntire() {}
