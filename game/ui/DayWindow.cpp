// The day counter: frame "w_day.png" with one three-digit display.
#include "game/ui/DayWindow.h"

#include "game/save/Setting.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/StatusCounter.h"

DayWindow* DayWindow::create(Setting& setting)
{
    return engine::createObject<DayWindow>(setting);
}

bool DayWindow::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = statuscounter::addFrame(this, "w_day.png");
    if (frame == nullptr) {
        return false;
    }
    display_ = statuscounter::addDisplay(frame, 3, 10.0f, 28.0f);
    return display_ != nullptr;
}

void DayWindow::updateWindow()
{
    display_->setNumber(setting_->day());
}
