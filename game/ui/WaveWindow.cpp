// The wave counter: frame "wave.png" with two one-digit displays.
#include "game/ui/WaveWindow.h"

#include "game/ui/CustomInterger.h"
#include "game/ui/StatusCounter.h"

// Puts two single-digit displays on one frame, B at x 10 and A at x 54, so the wave number stands
// to the left of the wave count. updateWindow fills both without null tests and needs an init that
// succeeded.
WaveWindow* WaveWindow::create()
{
    return engine::createObject<WaveWindow>();
}

bool WaveWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = statuscounter::addFrame(this, "wave.png");
    if (frame == nullptr) {
        return false;
    }
    displayA_ = statuscounter::addDisplay(frame, 1, 54.0f, 28.0f);
    displayB_ = statuscounter::addDisplay(frame, 1, 10.0f, 28.0f);
    return displayA_ != nullptr && displayB_ != nullptr;
}

void WaveWindow::updateWindow(int waveCount, int waveNumber)
{
    displayA_->setNumber(waveCount);
    displayB_->setNumber(waveNumber);
}
