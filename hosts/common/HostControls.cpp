// The finger, the host keys and background/foreground, shared by the window hosts.
#include "hosts/common/HostControls.h"

#include <SDL.h>

#include <string>

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "game/app/AppShell.h"
#include "hosts/common/HowToPlay.h"

namespace common {

namespace {

// Routes the finger, the host keys and background changes to the overlay, the game or the
// settings. A press picks its owner, and moves and the release follow that choice until the
// release or a trip to the background clears it. Keys that change a setting go through the config,
// which saves it, and then hand the new value to the overlay or the audio engine. The constructor
// hands over the loaded settings the same way, so both start in step with the file.
constexpr int kTouchId = 0;  // the host's one finger

}  // namespace

HostControls::HostControls(HostOverlay& overlay, HostConfig& config, std::ostream& out)
    : overlay_(overlay), config_(config), out_(out)
{
    overlay_.setSpeed(config_.speed());
    applyVolumes();
}

void HostControls::applyVolumes()
{
    // The settings hold percent and the engine takes fractions: 75 becomes 0.75.
    engine::AudioEngine::sharedInstance().setVolumes(config_.musicVolume() / 100.0f,
                                                     config_.effectsVolume() / 100.0f);
}

void HostControls::press(float x, float y)
{
    lastX_ = x;
    lastY_ = y;
    const engine::Vec2 design = engine::Director::sharedInstance().convertToDesign({x, y});
    // The overlay is asked first, in design coordinates; the game gets the untouched pixel
    // position.
    if (overlay_.press(design)) {
        press_ = Press::Overlay;
        return;
    }
    press_ = Press::Game;
    AppShell::touchBegan(kTouchId, x, y);
}

void HostControls::move(float x, float y)
{
    // Movement without a press, such as a hovering mouse, reaches nobody.
    if (press_ == Press::None) {
        return;
    }
    lastX_ = x;
    lastY_ = y;
    if (press_ == Press::Game) {
        AppShell::touchMoved(kTouchId, x, y);
    }
}

void HostControls::release(float x, float y)
{
    // The owner is taken and cleared first, so a second release without a new press does nothing.
    const Press press = press_;
    press_ = Press::None;
    if (press == Press::Game) {
        AppShell::touchEnded(kTouchId, x, y);
    } else if (press == Press::Overlay) {
        overlay_.release(engine::Director::sharedInstance().convertToDesign({x, y}));
    }
}

void HostControls::enterBackground()
{
    if (background_) {
        return;
    }
    // The touch is cancelled before the game is told of the background. No position comes with
    // that event, hence the last one seen.
    if (press_ == Press::Game) {
        AppShell::touchCancelled(kTouchId, lastX_, lastY_);
    }
    // A finger lifted later finds no owner, so the game gets no end for a touch already cancelled.
    press_ = Press::None;
    background_ = true;
    overlay_.setPaused(true);
    AppShell::enterBackground();
}

void HostControls::enterForeground()
{
    if (!background_) {
        return;
    }
    background_ = false;
    overlay_.setPaused(false);
    AppShell::enterForeground();
}

bool HostControls::handleKey(int keycode)
{
    switch (keycode) {
        case SDLK_m:
            // Muting leaves the volumes alone and is not written to the settings.
            muted_ = !muted_;
            engine::AudioEngine::sharedInstance().backend().setMuted(muted_);
            overlay_.showMessage(muted_ ? "Sound off (M)" : "Sound on (M)");
            out_ << "tolvan: sound " << (muted_ ? "off" : "on") << std::endl;
            return true;
        case SDLK_b:
        case SDLK_e: {
            const bool music = keycode == SDLK_b;
            const int volume = music ? config_.cycleMusicVolume() : config_.cycleEffectsVolume();
            applyVolumes();
            const std::string what = music ? "Music" : "Effects";
            overlay_.showMessage(what + " volume " + std::to_string(volume) + "% (" +
                                 (music ? "B" : "E") + ")");
            out_ << "tolvan: " << (music ? "music" : "effects") << " volume " << volume << "%"
                 << std::endl;
            return true;
        }
        case SDLK_F1:
            openHowToPlay(overlay_);
            return true;
        case SDLK_f: {
            const int speed = config_.cycleSpeed();
            overlay_.setSpeed(speed);
            overlay_.showMessage("Game speed x" + std::to_string(speed) + " (F)");
            out_ << "tolvan: game speed x" << speed << std::endl;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace common
