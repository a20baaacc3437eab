// A non-negative integer drawn with digit cells cut from the digit sheet "numbers.png".
#pragma once

#include "engine/scene/Node.h"
#include "game/ui/DigitSheet.h"

// Leading zeros never show. With fixed width every position keeps its slot, so the number is
// right-aligned in the field; without, hidden leading positions give up their slot and the
// number starts at the left. Changing the number only swaps frames and moves sprites.
class CustomInterger : public engine::Node {
public:
    static CustomInterger* create();
    bool init() override;

    // Call once before use: cuts the frames, builds the batch and `count` sprites, shows 0.
    // `width` x `height` is one digit cell of the sheet, in points.
    void prepareDigitCount(int count, int width, int height, bool fixedWidth);
    // Creates the digit sprites (part of prepareDigitCount).
    void initNumber();
    // Shows the lowest `count` digits of the value; a negative value shows 0.
    void setNumber(int value);

    // Extra distance between neighbouring slots, in points; may be negative. Takes effect at
    // the next setNumber.
    int getDigitSpacing() const { return digitSpacing_; }
    void setDigitSpacing(int spacing) { digitSpacing_ = spacing; }

    int getDigitCount() const { return digitCount_; }
    // Left to right; null outside 0 .. count-1 or before preparation.
    engine::Sprite* getDigitSprite(int position) const { return sheet_.sprite(position); }
    // The frame showing digit k (0-9); null before preparation.
    engine::SpriteFrame* getDigitFrame(int digit) const { return sheet_.frame(digit); }

private:
    static constexpr int kFrameCount = 10;

    int digitWidth_ = 0;
    int digitHeight_ = 0;
    DigitSheet sheet_;  // the digit frames, the batch and the digit sprites
    int digitCount_ = 0;
    bool fixedWidth_ = false;
    int digitSpacing_ = -3;
};
