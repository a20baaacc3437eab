// The common build of the day, gold and wave counters: a frame picture with digit displays.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class CustomInterger;

namespace statuscounter {

// The frame picture anchored at its lower-left corner at the counter's origin; null (and one
// log line) when the picture is missing.
engine::Sprite* addFrame(engine::Node* counter, const char* picture);
// A right-aligned display of `digits` cells of 28 x 25 with spacing -2, on the frame at z 2.
CustomInterger* addDisplay(engine::Sprite* frame, int digits, float x, float y);

}  // namespace statuscounter
