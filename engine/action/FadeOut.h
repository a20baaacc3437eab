// Fades the target from opaque to fully transparent, whatever its opacity when started.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    void update(float progress) override;
};

}  // namespace engine
