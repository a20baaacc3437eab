// The merchant window's pictures, its menus and their touch order.
#include "game/inn/HawkerWindow.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ScreenParts.h"

namespace {

constexpr int kButtonPriority = -131;
constexpr int kShortagePriority = -132;
constexpr int kBlockerPriority = -130;
constexpr int kPictureZ = 0;
constexpr int kMenuZ = 8;

constexpr engine::Vec2 kBuyPlace(0.0f, -150.0f);
constexpr engine::Vec2 kClosePlace(160.0f, 56.0f);
constexpr engine::Vec2 kShortagePlace(0.0f, -260.0f);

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
        return false;
    }
    addChild(offerPicture_.get(), kPictureZ);

    // Buying pays the merchant and settles the room's offer in the day cycle; the button takes
    // its tap there.
    buyButton_ = screenparts::pictureButton("w_buy.png", nullptr);
    closeButton_ =
        screenparts::pictureButton("b_shop_close.png", [this](engine::Ref*) { closeWindow(); });
    shortageNote_ =
        screenparts::pictureButton("w_shortage.png", [this](engine::Ref*) { closeWindow(); });
    closeAnywhere_ =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { closeWindow(); });
    blocker_ = screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    if (buyButton_ == nullptr || closeButton_ == nullptr || shortageNote_ == nullptr ||
        closeAnywhere_ == nullptr || blocker_ == nullptr) {
        return false;
    }
    buyButton_->setPosition(kBuyPlace);
    closeButton_->setPosition(kClosePlace);
    shortageNote_->setPosition(kShortagePlace);
    shortageNote_->setVisible(false);
    closeAnywhere_->setScale(screenparts::kFullScreenScale);
    closeAnywhere_->setVisible(false);
    blocker_->setScale(screenparts::kFullScreenScale);

    screenparts::placeMenu(this, engine::Menu::create(buyButton_.get(), closeButton_.get()),
                           kButtonPriority, kMenuZ, true);
    screenparts::placeMenu(this, engine::Menu::create(shortageNote_.get()), kShortagePriority,
                           kMenuZ, true);
    // Both layers cover the whole screen at one priority: the close layer comes first in the
    // menu so that, once shown, it takes the tap the blocker would swallow.
    screenparts::placeMenu(this, engine::Menu::create(closeAnywhere_.get(), blocker_.get()),
                           kBlockerPriority, kMenuZ, true);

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
