// The trap's picture by level, its positions and its hold.
#include "game/battle/Trap.h"

#include <cassert>

#include "engine/core/TextureCache.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/save/Setting.h"

namespace {

// Level 1 holds for 60 x 1 + 120 = 180 frames, and level 5 for 60 x 5 + 120 = 420.
constexpr std::int32_t kHoldPerLevel = 60;
constexpr std::int32_t kHoldBase = 120;

}  // namespace

Trap* Trap::create(Setting& setting)
{
    return engine::createObject<Trap>(setting);
}

bool Trap::init(Setting& setting)
{
    // Kept as a plain pointer for changeImageToSavedLevel, so the setting has to outlive the trap.
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create("torabasami_1.png");
    if (!body_) {
        return false;
    }
    level_ = 1;
    body_->setAnchorPoint({0.5f, 0.5f});
    addChild(body_, 0);
    setZOrder(kZOrder);
    setVisible(false);
    return true;
}

void Trap::changeImage(std::int32_t level)
{
    // Stored as given and before the picture is looked up, so holdFrames follows the new level
    // even when the picture fails to load.
    level_ = level;
    std::string file = DefenceUpgrade::levelPicture("torabasami_%d.png", level);
    if (engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(file)) {
        // Swaps the texture on the existing sprite; without a picture the trap keeps the look it
        // had.
        body_->setTexture(picture);
    }
}

void Trap::changeImageToSavedLevel()
{
    changeImage(setting_->loadBattleToolsLevel(kToolTrap));
}

void Trap::layAt(int position)
{
    assert(position >= 0 && position < kPositionCount && "trap position outside 0-7");
    // Position 7, the highest, lands at y = 120 + 80 x 7 = 680.
    setPosition(kX, kLowestY + kPositionStep * static_cast<float>(position));
    setVisible(true);
}

std::int32_t Trap::holdFrames() const
{
    // The hold follows its formula for any level, unlike the pictures.
    return kHoldPerLevel * level_ + kHoldBase;
}
