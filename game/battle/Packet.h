// A small node that carries a value to an action callback: a delayed damage or a tap id.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

// Actions keep the packet they carry alive until they are done, so the value arrives even when
// the sender is gone by then.
class Packet : public engine::Node {
public:
    // Both values 0.
    static Packet* create();
    bool init() override;

    // The damage of a delayed magic hit.
    float getValue() const { return value_; }
    void setValue(float value) { value_ = value; }
    // The id of the touch sprite that was tapped.
    std::int32_t getTapId() const { return tapId_; }
    void setTapId(std::int32_t tapId) { tapId_ = tapId; }

private:
    float value_ = 0.0f;
    std::int32_t tapId_ = 0;
};
