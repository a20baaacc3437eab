// The day counter at the top of the main screen.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class CustomInterger;
class Setting;

class DayWindow : public engine::Node {
public:
    // Null when its frame picture is missing. Shows 0 until the first update.
    static DayWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Shows the day count of the save record (its lowest three digits).
    void updateWindow();

    CustomInterger* getDisplay() const { return display_.get(); }

private:
    engine::RefPtr<CustomInterger> display_;
    Setting* setting_ = nullptr;
};
