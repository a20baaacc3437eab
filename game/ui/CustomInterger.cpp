// The integer display: frame cutting, digit splitting and slot placement.
#include "game/ui/CustomInterger.h"

#include <cassert>

#include "engine/base/Log.h"

namespace {

constexpr const char* kDigitSheet = "numbers.png";
constexpr unsigned kBatchCapacity = 29;

}  // namespace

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
    assert(count > 0 && digitBatch_ == nullptr && "a digit display is prepared once");
    digitWidth_ = width;
    digitHeight_ = height;
    fixedWidth_ = fixedWidth;
    digitCount_ = count;

    digitBatch_ = engine::SpriteBatchNode::create(kDigitSheet, kBatchCapacity);
    if (digitBatch_ == nullptr) {
        engine::Log::error("ui", "digit sheet %s missing; the number stays blank", kDigitSheet);
        return;
    }
    addChild(digitBatch_, 0);
    digitFrames_.clear();
    for (int k = 0; k < kFrameCount; ++k) {
        const engine::Rect cell(static_cast<float>(k * width), 0.0f, static_cast<float>(width),
                                static_cast<float>(height));
        digitFrames_.emplace_back(
            engine::SpriteFrame::createWithTexture(digitBatch_->getTexture(), cell));
    }
    initNumber();
    setNumber(0);
}

void CustomInterger::initNumber()
{
    digitSprites_.clear();
    for (int i = 0; i < digitCount_; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(digitFrames_[0]);
        digitBatch_->addChild(sprite, 0);
        digitSprites_.emplace_back(sprite);
    }
}

void CustomInterger::setNumber(int value)
{
    if (digitSprites_.empty()) {
        return;
    }
    // A negative digit has no frame; nothing the player owns goes below zero.
    if (value < 0) {
        value = 0;
    }
    int length = 1;
    for (int rest = value / 10; rest > 0; rest /= 10) {
        ++length;
    }
    std::vector<int> digits(static_cast<std::size_t>(digitCount_));
    for (int j = 0; j < digitCount_; ++j) {
        digits[static_cast<std::size_t>(digitCount_ - 1 - j)] = value % 10;
        value /= 10;
    }
    int slot = 0;
    for (int i = 0; i < digitCount_; ++i) {
        engine::Sprite* sprite = digitSprites_[static_cast<std::size_t>(i)];
        const int rank = digitCount_ - i;
        const bool shown = rank <= length;
        if (!fixedWidth_ && !shown) {
            sprite->setVisible(false);
            continue;
        }
        sprite->setVisible(shown);
        const int x = (digitWidth_ + digitSpacing_) * slot + digitWidth_ / 2;
        sprite->setPosition(static_cast<float>(x), 0.0f);
        sprite->setDisplayFrame(digitFrames_[static_cast<std::size_t>(digits[i])]);
        ++slot;
    }
}

engine::Sprite* CustomInterger::getDigitSprite(int position) const
{
    if (position < 0 || position >= static_cast<int>(digitSprites_.size())) {
        return nullptr;
    }
    return digitSprites_[static_cast<std::size_t>(position)];
}

engine::SpriteFrame* CustomInterger::getDigitFrame(int digit) const
{
    if (digit < 0 || digit >= static_cast<int>(digitFrames_.size())) {
        return nullptr;
    }
    return digitFrames_[static_cast<std::size_t>(digit)];
}
