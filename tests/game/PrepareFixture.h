// A game continued into the preparation phase with the tutorial done, and the design points of
// the inn's and the living quarters' buttons for tapping it.
#pragma once

#include <string>

#include "GameFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/daycycle/GameLayer.h"

namespace gametest {

// The stage stands at (0, 88) over the inn and at (0, 808) over the living quarters; its
// buttons are placed in stage space.
constexpr float kInnViewY = 88.0f;
constexpr float kLivingViewY = 808.0f;

inline engine::Vec2 onInn(float x, float y)
{
    return engine::Vec2(x, y + kInnViewY);
}
inline engine::Vec2 inLiving(float x, float y)
{
    return engine::Vec2(x, y + kLivingViewY);
}

// Room r's door: left column for rooms 0-3, right for 4-7, top floor first.
inline engine::Vec2 roomDoorOnInn(int room)
{
    return onInn(room < 4 ? 40.0f : 600.0f, 600.0f - 160.0f * static_cast<float>(room % 4));
}
// The exit door inside every room view, on the main layer.
constexpr engine::Vec2 kRoomExit(320.0f, 848.0f);

inline const engine::Vec2 kMainDoorOnInn = onInn(320.0f, 40.0f);
inline const engine::Vec2 kMainDoorInLiving = inLiving(320.0f, 40.0f);
inline const engine::Vec2 kBook = inLiving(200.0f, -40.0f);
inline const engine::Vec2 kKettle = inLiving(120.0f, -40.0f);
inline const engine::Vec2 kTreasure1 = inLiving(440.0f, -40.0f);
inline const engine::Vec2 kTreasure2 = inLiving(520.0f, -40.0f);
inline const engine::Vec2 kLivingTable = inLiving(320.0f, -240.0f);
inline const engine::Vec2 kChildBed = inLiving(520.0f, -480.0f);
inline const engine::Vec2 kDoubleBed = inLiving(160.0f, -480.0f);
// The yes/no menu of the upgrade dialog, on the main layer.
constexpr engine::Vec2 kYes(220.0f, 460.0f);
constexpr engine::Vec2 kNo(420.0f, 460.0f);
// Far from every button of the dialog.
constexpr engine::Vec2 kEmptySpot(600.0f, 1000.0f);

class PrepareFixture : public GameFixture {
protected:
    // Continues a save in status 6 through the title's continue button and waits until the
    // curtain has faded; the records of the start are dropped.
    GameLayer& continueIntoPreparation(std::int32_t gold)
    {
        setting().saveTutorialFlag(false);
        setting().setGameStatus(kStatusPrepare);
        setting().saveGold(gold);
        return continueGame();
    }

    // Taps the main door over the inn and waits for the scroll and the shade.
    void walkDownToTheLivingQuarters()
    {
        tap(kMainDoorOnInn);
        stepSeconds(kScrollAndShade);
    }
    void walkUpToTheInn()
    {
        tap(kMainDoorInLiving);
        stepSeconds(kScrollAndShade);
    }

    static void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    static std::string pictureOf(const engine::Sprite* sprite)
    {
        return sprite != nullptr && sprite->getTexture() != nullptr
                   ? sprite->getTexture()->getName()
                   : std::string();
    }
    static std::string pictureOf(const engine::MenuItemSprite* item)
    {
        return pictureOf(dynamic_cast<const engine::Sprite*>(item->getNormalImage()));
    }

    // The first node of that class anywhere under the node, or null.
    template <class T>
    static T* findNode(engine::Node* node)
    {
        if (auto* found = dynamic_cast<T*>(node)) {
            return found;
        }
        for (const auto& child : node->getChildren()) {
            if (T* found = findNode<T>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The upgrade dialog's parts that show, as one word each: window, detail, yesno, block
    // (the catcher that swallows taps while asking), close (the catcher that closes it).
    std::string dialogShows()
    {
        std::string shown;
        const auto add = [&shown](bool visible, const char* name) {
            if (visible) {
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        };
        GameLayer& layer = game();
        add(layer.screen().upgradeWindow->isVisible(), "window");
        add(layer.screen().upgradeDetail->isVisible(), "detail");
        add(layer.screen().yesNoMenu->isVisible(), "yesno");
        add(layer.screen().reinforceCatcher->isVisible(), "block");
        add(layer.screen().reinforceCloseCatcher->isVisible(), "close");
        return shown;
    }

    // Scroll 0.3 s, shade 0.3 s + 0.2 s, and a little more.
    static constexpr float kScrollAndShade = 0.7f;
};

}  // namespace gametest
