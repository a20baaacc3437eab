// Runs actions one after another; instant ones run in the step in which the sequence reaches them.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c); null arguments are skipped, so a trailing nullptr is harmless.
    template <class... Actions>
    static Sequence* create(Actions... actions)
    {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
