// Fades the target from fully transparent to opaque, whatever its opacity when started.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    void update(float progress) override;
};

}  // namespace engine
