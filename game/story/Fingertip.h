// The tutorial's pointing hand: a hand picture that keeps tapping at the spot it is placed on.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The bounce runs on the hand picture, not on this node, so whoever places and turns the node
// may stop the node's actions without stopping the tapping. Hidden after creation.
class Fingertip : public engine::Node {
public:
    // Null when "hand.png" is missing.
    static Fingertip* create();
    bool init() override;

    // The hand picture, anchored at its bottom centre; it bounces between (0, 0) and (0, 30).
    engine::Sprite* getHand() const { return hand_.get(); }

private:
    engine::RefPtr<engine::Sprite> hand_;
};
