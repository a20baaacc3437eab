// A number with a fixed count of decimals, drawn at half the digit cell with a point glyph.
#pragma once

#include "engine/scene/Node.h"
#include "game/ui/DigitSheet.h"

// With show all on, every position shows, leading zeros included. With it off, the integer
// part keeps only its significant digits (at least the units), packed to the left, and the
// point follows them.
class CustomFloat : public engine::Node {
public:
    static CustomFloat* create();
    bool init() override;

    // Call once before use: cuts the frames at half the given cell, builds the batch and the
    // sprites, shows 0.
    void prepareDigitCount(int integerDigits, int decimalDigits, int width, int height,
                           bool showAll);
    // Creates the digit sprites and the point sprite (part of prepareDigitCount).
    void initNumber();
    // Truncates toward zero at the last decimal; a negative value shows 0.
    void setNumber(float value);

    // Extra offset before the first decimal digit (16 after creation).
    int getDecimalGap() const { return decimalGap_; }
    void setDecimalGap(int gap) { decimalGap_ = gap; }
    // Offset of the point after the integer part (6 after creation).
    int getPointOffset() const { return pointOffset_; }
    void setPointOffset(int offset) { pointOffset_ = offset; }

    int getTotalCount() const { return totalCount_; }
    // Positions 0 .. total-1 are digits, position total is the point; null outside.
    engine::Sprite* getDigitSprite(int position) const { return sheet_.sprite(position); }
    // Frames 0-9 are the digits, frame 10 the point; null outside or before preparation.
    engine::SpriteFrame* getDigitFrame(int index) const { return sheet_.frame(index); }

private:
    static constexpr int kFrameCount = 11;
    static constexpr int kPointFrame = 10;

    int digitWidth_ = 0;
    int digitHeight_ = 0;
    int decimalCount_ = 0;
    DigitSheet sheet_;  // the digit and point frames, the batch and the sprites
    int totalCount_ = 0;
    bool showAll_ = false;
    int decimalGap_ = 16;
    int pointOffset_ = 6;
};
