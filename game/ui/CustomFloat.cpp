// The decimal display: digit splitting and the placement of digits and point over the digit
// sheet, cut at half size.
#include "game/ui/CustomFloat.h"

#include <cassert>
#include <cmath>
#include <cstdint>

CustomFloat* CustomFloat::create()
{
    return engine::createObject<CustomFloat>();
}

bool CustomFloat::init()
{
    if (!Node::init()) {
        return false;
    }
    decimalGap_ = 16;
    pointOffset_ = 6;
    return true;
}

void CustomFloat::prepareDigitCount(int integerDigits, int decimalDigits, int width, int height,
                                    bool showAll)
{
    assert(integerDigits > 0 && decimalDigits >= 0 && !sheet_.isPrepared() &&
           "a decimal display is prepared once");
    digitWidth_ = width;
    digitHeight_ = height;
    showAll_ = showAll;
    decimalCount_ = decimalDigits;
    totalCount_ = integerDigits + decimalDigits;
    if (!sheet_.prepare(this, width, height, kFrameCount, 2)) {
        return;
    }
    initNumber();
    setNumber(0.0f);
}

// The digits, then the point.
void CustomFloat::initNumber()
{
    sheet_.makeSprites(totalCount_ + 1);
}

void CustomFloat::setNumber(float value)
{
    if (!sheet_.isPrepared()) {
        return;
    }
    double scaledValue = static_cast<double>(value) * std::pow(10.0, decimalCount_);
    // A negative digit has no frame; the widget draws magnitudes from zero up.
    if (!(scaledValue > 0.0)) {
        scaledValue = 0.0;
    }
    // Beyond 18 digits the lowest ones are noise of the float anyway.
    auto scaled = static_cast<std::int64_t>(std::fmin(scaledValue, 1.0e18));

    const std::vector<int> digits = DigitSheet::split(scaled, totalCount_);

    const int integerDigits = totalCount_ - decimalCount_;
    // Integer positions that take part: all of them, or the significant ones (at least one).
    int shownIntegers = integerDigits;
    if (!showAll_) {
        shownIntegers = 1;
        for (int i = 0; i < integerDigits - 1; ++i) {
            if (digits[static_cast<std::size_t>(i)] != 0) {
                shownIntegers = integerDigits - i;
                break;
            }
        }
    }
    const int firstShown = integerDigits - shownIntegers;
    for (int i = 0; i < totalCount_; ++i) {
        engine::Sprite* sprite = sheet_.sprite(i);
        if (i < firstShown) {
            sprite->setVisible(false);
            continue;
        }
        if (!showAll_) {
            sprite->setVisible(true);
        }
        const int slot = i - firstShown;
        const int gap = i >= integerDigits ? decimalGap_ : 0;
        sheet_.show(i, (slot * digitWidth_ + gap + digitWidth_ / 2) / 2,
                    digits[static_cast<std::size_t>(i)]);
    }
    sheet_.show(totalCount_, (shownIntegers * digitWidth_ + pointOffset_) / 2, kPointFrame);
}
