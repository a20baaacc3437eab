// What both digit displays are drawn from: one batch on "numbers.png", its cut frames and the
// digit sprites, plus splitting a number into its decimal digits.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

class DigitSheet {
public:
    // The digit cell of the windows', the guest board's and the status counters' displays, in
    // points; the sheet's digits are drawn to fill it.
    static constexpr int kCellWidth = 28;
    static constexpr int kCellHeight = 25;

    // Adds the batch to `owner` at z 0 and cuts `frameCount` frames at 1/`divisor` of the
    // given cell: frame k at ((k * width) / divisor, 0), of size width / divisor x
    // height / divisor, halving toward zero. False (with one log line) when the sheet is
    // missing; the display then stays blank.
    bool prepare(engine::Node* owner, int width, int height, int frameCount, int divisor);
    // Creates `count` sprites in the batch, each showing frame 0.
    void makeSprites(int count);
    bool isPrepared() const { return !sprites_.empty(); }

    // Null outside the sprites / frames made.
    engine::Sprite* sprite(int position) const;
    engine::SpriteFrame* frame(int index) const;
    engine::Sprite* lastSprite() const { return sprites_.back(); }

    // Places sprite `position` at (x, 0) showing frame `frameIndex`.
    void show(int position, int x, int frameIndex);

    // The lowest `count` decimal digits of `value` (≥ 0), most significant first.
    static std::vector<int> split(std::int64_t value, int count);

private:
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames_;
    std::vector<engine::RefPtr<engine::Sprite>> sprites_;
};
