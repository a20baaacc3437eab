// The wave counter of the night battle: the night's wave count and the wave being fought.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class CustomInterger;

class WaveWindow : public engine::Node {
public:
    // Null when its frame picture is missing. Both displays show 0.
    static WaveWindow* create();
    bool init() override;

    // `waveCount` on display A, `waveNumber` on display B; one digit each, so 10 shows 0.
    void updateWindow(int waveCount, int waveNumber);

    CustomInterger* getDisplayA() const { return displayA_.get(); }
    CustomInterger* getDisplayB() const { return displayB_.get(); }

private:
    engine::RefPtr<CustomInterger> displayA_;
    engine::RefPtr<CustomInterger> displayB_;
};
