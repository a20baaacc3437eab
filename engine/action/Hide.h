// Makes the target invisible.
#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float progress) override;
};

}  // namespace engine
