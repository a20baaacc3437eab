// The gold counter: frame "w_gold.png" with one five-digit display.
#include "game/ui/GoldWindow.h"

#include "game/save/Setting.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/StatusCounter.h"

GoldWindow* GoldWindow::create(Setting& setting)
{
    return engine::createObject<GoldWindow>(setting);
}

bool GoldWindow::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = statuscounter::addFrame(this, "w_gold.png");
    if (frame == nullptr) {
        return false;
    }
    display_ = statuscounter::addDisplay(frame, 5, 10.0f, 28.0f);
    if (display_ == nullptr) {
        return false;
    }
    updateWindow();
    return true;
}

void GoldWindow::updateWindow()
{
    display_->setNumber(setting_->gold());
}
