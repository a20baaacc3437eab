// The decimal display: half-size frames, digit splitting and the placement of digits and point.
#include "game/ui/CustomFloat.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"

namespace {

constexpr const char* kDigitSheet = "numbers.png";
constexpr unsigned kBatchCapacity = 29;

}  // namespace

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
    assert(integerDigits > 0 && decimalDigits >= 0 && digitBatch_ == nullptr &&
           "a decimal display is prepared once");
    digitWidth_ = width;
    digitHeight_ = height;
    showAll_ = showAll;
    decimalCount_ = decimalDigits;
    totalCount_ = integerDigits + decimalDigits;

    digitBatch_ = engine::SpriteBatchNode::create(kDigitSheet, kBatchCapacity);
    if (digitBatch_ == nullptr) {
        engine::Log::error("ui", "digit sheet %s missing; the number stays blank", kDigitSheet);
        return;
    }
    addChild(digitBatch_, 0);
    digitFrames_.clear();
    for (int k = 0; k < kFrameCount; ++k) {
        const engine::Rect cell(static_cast<float>((k * width) / 2), 0.0f,
                                static_cast<float>(width / 2), static_cast<float>(height / 2));
        digitFrames_.emplace_back(
            engine::SpriteFrame::createWithTexture(digitBatch_->getTexture(), cell));
    }
    initNumber();
    setNumber(0.0f);
}

void CustomFloat::initNumber()
{
    digitSprites_.clear();
    for (int i = 0; i <= totalCount_; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(digitFrames_[0]);
        digitBatch_->addChild(sprite, 0);
        digitSprites_.emplace_back(sprite);
    }
}

void CustomFloat::setNumber(float value)
{
    if (digitSprites_.empty()) {
        return;
    }
    double scaledValue = static_cast<double>(value) * std::pow(10.0, decimalCount_);
    // A negative digit has no frame; the widget draws magnitudes from zero up.
    if (!(scaledValue > 0.0)) {
        scaledValue = 0.0;
    }
    // Beyond 18 digits the lowest ones are noise of the float anyway.
    auto scaled = static_cast<std::int64_t>(std::fmin(scaledValue, 1.0e18));

    std::vector<int> digits(static_cast<std::size_t>(totalCount_));
    for (int j = 0; j < totalCount_; ++j) {
        digits[static_cast<std::size_t>(totalCount_ - 1 - j)] = static_cast<int>(scaled % 10);
        scaled /= 10;
    }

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
        engine::Sprite* sprite = digitSprites_[static_cast<std::size_t>(i)];
        if (i < firstShown) {
            sprite->setVisible(false);
            continue;
        }
        if (!showAll_) {
            sprite->setVisible(true);
        }
        const int slot = i - firstShown;
        const int gap = i >= integerDigits ? decimalGap_ : 0;
        const int x = (slot * digitWidth_ + gap + digitWidth_ / 2) / 2;
        sprite->setPosition(static_cast<float>(x), 0.0f);
        sprite->setDisplayFrame(digitFrames_[static_cast<std::size_t>(digits[i])]);
    }
    engine::Sprite* point = digitSprites_.back();
    const int pointX = (shownIntegers * digitWidth_ + pointOffset_) / 2;
    point->setPosition(static_cast<float>(pointX), 0.0f);
    point->setDisplayFrame(digitFrames_[kPointFrame]);
}

engine::Sprite* CustomFloat::getDigitSprite(int position) const
{
    if (position < 0 || position >= static_cast<int>(digitSprites_.size())) {
        return nullptr;
    }
    return digitSprites_[static_cast<std::size_t>(position)];
}

engine::SpriteFrame* CustomFloat::getDigitFrame(int index) const
{
    if (index < 0 || index >= static_cast<int>(digitFrames_.size())) {
        return nullptr;
    }
    return digitFrames_[static_cast<std::size_t>(index)];
}
