// The shared construction of the status counters.
#include "game/ui/StatusCounter.h"

#include "game/ui/CustomInterger.h"
#include "game/ui/DigitSheet.h"
#include "game/ui/ScreenParts.h"

namespace statuscounter {

namespace {

// Builds a counter in two steps: the frame picture goes on the counter node, then each digit
// display becomes a child of that frame, so a display's x and y count from the frame and it moves
// along with it.
constexpr int kSpacing = -2;
constexpr int kDisplayZ = 2;

}  // namespace

engine::Sprite* addFrame(engine::Node* counter, const char* picture)
{
    return screenparts::placeCornerSprite(counter, picture, {0.0f, 0.0f}, 0, true);
}

CustomInterger* addDisplay(engine::Sprite* frame, int digits, float x, float y)
{
    CustomInterger* display = CustomInterger::create();
    // Nothing has joined the frame yet, so a failure here leaves it unchanged.
    if (display == nullptr) {
        return nullptr;
    }
    display->prepareDigitCount(digits, DigitSheet::kCellWidth, DigitSheet::kCellHeight, true);
    display->setDigitSpacing(kSpacing);
    display->setPosition(x, y);
    frame->addChild(display, kDisplayZ);
    return display;
}

}  // namespace statuscounter
