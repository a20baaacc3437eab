// Changes the target's opacity from its value when started to a given value.
#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    bool init(float seconds, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float from_ = 255.0f;
    float to_ = 255.0f;
};

}  // namespace engine
