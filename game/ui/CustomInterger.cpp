// The integer display: digit splitting and slot placement over the digit sheet.
#include "game/ui/CustomInterger.h"

#include <cassert>

// Draws a whole number by pointing a fixed row of digit sprites at frames of a shared sheet.
// prepareDigitCount has to come first, and only once: it cuts the frames, makes the sprites and
// shows 0. If the sheet is missing, setNumber returns without drawing.
CustomInterger* CustomInterger::create()
{
    return engine::createObject<CustomInterger>();
}

bool CustomInterger::init()
{
    if (!Node::init()) {
        return false;
    }
    digitSpacing_ = -3;
    return true;
}

void CustomInterger::prepareDigitCount(int count, int width, int height, bool fixedWidth)
{
    assert(count > 0 && !sheet_.isPrepared() && "a digit display is prepared once");
    digitWidth_ = width;
    digitHeight_ = height;
    fixedWidth_ = fixedWidth;
    digitCount_ = count;
    if (!sheet_.prepare(this, width, height, kFrameCount, 1)) {
        return;
    }
    initNumber();
    setNumber(0);
}

void CustomInterger::initNumber()
{
    sheet_.makeSprites(digitCount_);
}

void CustomInterger::setNumber(int value)
{
    if (!sheet_.isPrepared()) {
        return;
    }
    // A negative digit has no frame; nothing the player owns goes below zero.
    if (value < 0) {
        value = 0;
    }
    // Counts the digits of the whole value, with 0 counting as one so that it still shows. For
    // 1234 in three positions the length is 4, so every position shows and the field reads 234.
    int length = 1;
    for (int rest = value / 10; rest > 0; rest /= 10) {
        ++length;
    }
    const std::vector<int> digits = DigitSheet::split(value, digitCount_);
    int slot = 0;
    for (int i = 0; i < digitCount_; ++i) {
        engine::Sprite* sprite = sheet_.sprite(i);
        const int rank = digitCount_ - i;
        const bool shown = rank <= length;
        if (!fixedWidth_ && !shown) {
            sprite->setVisible(false);
            continue;
        }
        sprite->setVisible(shown);
        // For 42 in five positions, with cell width 20 and spacing -3, the digits land at x 61 and
        // 78 with fixed width, and at 10 and 27 without.
        sheet_.show(i, (digitWidth_ + digitSpacing_) * slot + digitWidth_ / 2,
                    digits[static_cast<std::size_t>(i)]);
        ++slot;
    }
}
