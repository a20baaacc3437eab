// The shared construction of the status counters.
#include "game/ui/StatusCounter.h"

#include "engine/base/Log.h"
#include "game/ui/CustomInterger.h"

namespace statuscounter {

namespace {

constexpr int kCellWidth = 28;
constexpr int kCellHeight = 25;
constexpr int kSpacing = -2;
constexpr int kDisplayZ = 2;

}  // namespace

engine::Sprite* addFrame(engine::Node* counter, const char* picture)
{
    engine::Sprite* frame = engine::Sprite::create(picture);
    if (frame == nullptr) {
        engine::Log::error("ui", "counter picture %s missing", picture);
        return nullptr;
    }
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    frame->setPosition(0.0f, 0.0f);
    counter->addChild(frame, 0);
    return frame;
}

CustomInterger* addDisplay(engine::Sprite* frame, int digits, float x, float y)
{
    CustomInterger* display = CustomInterger::create();
    if (display == nullptr) {
        return nullptr;
    }
    display->prepareDigitCount(digits, kCellWidth, kCellHeight, true);
    display->setDigitSpacing(kSpacing);
    display->setPosition(x, y);
    frame->addChild(display, kDisplayZ);
    return display;
}

}  // namespace statuscounter
