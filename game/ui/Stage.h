// The node that carries the inn's background picture and every object of the inn's world.
#pragma once

#include "engine/scene/Node.h"

// The main layer places it at (0, 88) and scrolls it by moving it; the living quarters lie at
// negative heights in it. The most recently made stage is the shared one.
class Stage : public engine::Node {
public:
    // Makes the new stage the shared stage; null when the background picture is missing.
    static Stage* create();
    // The shared stage, made if there is none.
    static Stage* sharedInstance();
    bool init() override;
};
