// The gold counter at the top of the main screen and of a room's inside view.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class CustomInterger;
class Setting;

// Every change of the gold is followed by updateWindow on the counter on screen.
class GoldWindow : public engine::Node {
public:
    // Null when its frame picture is missing. Shows the current gold at once.
    static GoldWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Shows the gold of the save record (its lowest five digits).
    void updateWindow();

    CustomInterger* getDisplay() const { return display_.get(); }

private:
    engine::RefPtr<CustomInterger> display_;
    Setting* setting_ = nullptr;
};
