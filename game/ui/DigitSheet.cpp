// The digit sheet's batch, frames and sprites.
#include "game/ui/DigitSheet.h"

#include "engine/base/Log.h"

namespace {

// Supplies number displays with digit sprites that share one batch and its texture. The order of
// calls is fixed: prepare cuts the frames, makeSprites needs the first of them, and show needs
// both. The sheet counts as prepared only once sprites exist, not after prepare alone. To draw a
// number, a display splits it into digits and calls show for each position.
constexpr const char* kDigitSheet = "numbers.png";
constexpr unsigned kBatchCapacity = 29;

}  // namespace

bool DigitSheet::prepare(engine::Node* owner, int width, int height, int frameCount, int divisor)
{
    batch_ = engine::SpriteBatchNode::create(kDigitSheet, kBatchCapacity);
    if (batch_ == nullptr) {
        engine::Log::error("ui", "digit sheet %s missing; the number stays blank", kDigitSheet);
        return false;
    }
    owner->addChild(batch_, 0);
    frames_.clear();
    for (int k = 0; k < frameCount; ++k) {
        // Multiplying before dividing keeps the cells from drifting: with width 25 and divisor 2,
        // frame 3 starts at 37, not at 3 * 12 = 36.
        const engine::Rect cell(static_cast<float>((k * width) / divisor), 0.0f,
                                static_cast<float>(width / divisor),
                                static_cast<float>(height / divisor));
        frames_.emplace_back(engine::SpriteFrame::createWithTexture(batch_->getTexture(), cell));
    }
    return true;
}

void DigitSheet::makeSprites(int count)
{
    sprites_.clear();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames_[0]);
        batch_->addChild(sprite, 0);
        sprites_.emplace_back(sprite);
    }
}

engine::Sprite* DigitSheet::sprite(int position) const
{
    if (position < 0 || position >= static_cast<int>(sprites_.size())) {
        return nullptr;
    }
    return sprites_[static_cast<std::size_t>(position)];
}

engine::SpriteFrame* DigitSheet::frame(int index) const
{
    if (index < 0 || index >= static_cast<int>(frames_.size())) {
        return nullptr;
    }
    return frames_[static_cast<std::size_t>(index)];
}

void DigitSheet::show(int position, int x, int frameIndex)
{
    engine::Sprite* digit = sprites_[static_cast<std::size_t>(position)];
    digit->setPosition(static_cast<float>(x), 0.0f);
    digit->setDisplayFrame(frames_[static_cast<std::size_t>(frameIndex)]);
}

std::vector<int> DigitSheet::split(std::int64_t value, int count)
{
    std::vector<int> digits(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        // Fills from the right, so short values get leading zeros and long ones lose their top
        // digits: with count 3, 42 gives 0, 4, 2 and 1234 gives 2, 3, 4.
        digits[static_cast<std::size_t>(count - 1 - j)] = static_cast<int>(value % 10);
        value /= 10;
    }
    return digits;
}
