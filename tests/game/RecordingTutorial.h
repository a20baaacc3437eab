// A guided day that remembers what a guest room or its price window asked of it, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/inn/RoomTutorial.h"

namespace gametest {

class RecordingTutorial : public RoomTutorial {
public:
    int tutorialStep() const override { return step; }
    void hideTutorialWindow() override { calls.push_back("hideTutorialWindow"); }
    void hideFingertip() override { calls.push_back("hideFingertip"); }
    void fingertipControl(int position) override
    {
        calls.push_back("fingertipControl(" + std::to_string(position) + ")");
    }
    void openTutorial4() override { calls.push_back("openTutorial4"); }
    void openTutorial5() override { calls.push_back("openTutorial5"); }
    void openTutorial6() override { calls.push_back("openTutorial6"); }
    void openTutorial12() override { calls.push_back("openTutorial12"); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    int step = 1;  // the step the tutorial window stands at
    std::vector<std::string> calls;
};

}  // namespace gametest
