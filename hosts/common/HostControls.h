// What a window host (the desktop's, the browser's) does with the player's finger, the host keys
// M, F, B and E (sound, speed, the music's and the effects' volume, kept in the settings) and F1
// (how to play), and the application's going to the background: one implementation, so the two
// behave alike. Positions are in the surface's pixels, origin at the top left.
#pragma once

#include <ostream>

#include "hosts/common/HostConfig.h"
#include "hosts/common/HostOverlay.h"

namespace common {

class HostControls {
public:
    // None is owned; all outlive the controls. Lines for the player go to `out`.
    HostControls(HostOverlay& overlay, HostConfig& config, std::ostream& out);

    // A press belongs to the overlay (a dialog's button, say) or to the game, never to both.
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);

    // The press in progress is cancelled; the game's steps stop until enterForeground.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    // M, F, B, E and F1; false for any other key, which is then the host's.
    bool handleKey(int keycode);

private:
    // The settings' volumes to the audio engine, which keeps them for its backend.
    void applyVolumes();

    HostOverlay& overlay_;
    HostConfig& config_;
    std::ostream& out_;
    bool background_ = false;
    bool muted_ = false;
    float lastX_ = 0.0f;  // the finger's last position, for a cancelled press
    float lastY_ = 0.0f;
    enum class Press { None, Game, Overlay } press_ = Press::None;
};

}  // namespace common
