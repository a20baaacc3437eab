// The magic projectile a ranged fighter fires down the corridor: one row of "magic.png" played
// once while it flies.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The pictures face left; shooting right mirrors the node.
class MagicBase : public engine::Node {
public:
    static constexpr int kCellSize = 100;
    static constexpr int kFrameCount = 5;
    static constexpr float kFrameDelay = 0.06f;  // seconds per frame; five frames in 0.3 s
    static constexpr std::int32_t kRight = 1;
    static constexpr std::int32_t kLeft = 0;
    // A shot's flight from beside its fighter to the far side of the lane; its hit lands then.
    static constexpr float kFlightSeconds = 0.4f;

    // A projectile of that magic kind (its row of the sheet); null when the sheet is missing.
    static MagicBase* create(std::int32_t magicKind);
    // A magic of `magicKind`; what create() makes.
    bool init(std::int32_t magicKind);
    bool init() override;
    // A fighter at `from` fires across the corridor: the shot starts 40 beside it towards the
    // lane, flies on the stage to as far past the lane's middle and goes away. Guests and the
    // placed magicians shoot alike; a shot that cannot be made is logged and skipped.
    static void fly(engine::Node& stage, std::int32_t magicKind, engine::Vec2 from,
                    bool towardsRight);

    void shootRight();
    void shootLeft();
    // Sets the kind only; the next shot plays its row.
    void changeCharacter(std::int32_t magicKind) { magicKind_ = magicKind; }

    std::int32_t getMagicKind() const { return magicKind_; }
    // kRight or kLeft.
    std::int32_t getDirection() const { return direction_; }
    engine::Sprite* getBody() const { return body_.get(); }

private:
    void shoot(std::int32_t direction);

    std::int32_t magicKind_ = 0;
    std::int32_t direction_ = kLeft;
    engine::RefPtr<engine::Sprite> body_;
};
