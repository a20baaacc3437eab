// Runs actions side by side; it lasts as long as the longest.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b); null arguments are skipped.
    template <class... Actions>
    static Spawn* create(Actions... actions)
    {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

}  // namespace engine
