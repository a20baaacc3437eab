// What the desktop host draws over the game: advertisement placeholders, short messages,
// modal dialogs (purchase, ranking), the game-speed mark and the pause notice.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/RenderBackend.h"

namespace desktop {

class HostOverlay {
public:
    // The host's advertisement slots, each a thin labelled strip at a fixed place.
    enum class AdSlot { Icon, Large, Banner, OtherBanner, Interstitial, Count };

    struct Button {
        std::string label;
        std::function<void()> action;  // runs after the dialog has closed
    };

    // Seconds a message and an interstitial placeholder stay on screen.
    static constexpr float kMessageSeconds = 4.0f;
    static constexpr float kInterstitialSeconds = 3.0f;

    // --no-ads: slots still follow the game's calls but nothing of them is drawn.
    void setAdsHidden(bool hidden) { adsHidden_ = hidden; }
    void setAdVisible(AdSlot slot, bool visible);
    bool isAdVisible(AdSlot slot) const { return adVisible_[static_cast<int>(slot)]; }
    // The interstitial has no hide call: it goes by itself.
    void showInterstitial();

    // A message near the bottom of the screen for a few seconds; long ones are wrapped.
    void showMessage(const std::string& text);

    // A modal dialog over the game: while it is open it takes every touch. Opening one
    // replaces the one shown.
    void openDialog(std::string title, std::vector<std::string> lines, std::vector<Button> buttons);
    bool isDialogOpen() const { return dialogOpen_; }

    // 1, 2 or 4 frame steps per displayed frame; marked on screen when above 1.
    void setSpeed(int speed) { speed_ = speed; }
    void setPaused(bool paused) { paused_ = paused; }

    // Real seconds since the last call: messages and the interstitial expire.
    void update(float seconds);
    // Plain-colour quads in design points, drawn after the game's.
    void appendQuads(engine::QuadList& quads) const;

    // A press at a design point: true when the overlay takes it (and then the release too).
    bool press(engine::Vec2 point);
    // The release of a press the overlay took; a button pressed and released activates.
    void release(engine::Vec2 point);

    // Where each dialog button lies, in order (design points); for the hit test and tests.
    std::vector<engine::Rect> dialogButtonRects() const;

private:
    struct Message {
        std::string text;
        float secondsLeft;
    };

    std::array<bool, static_cast<int>(AdSlot::Count)> adVisible_{};
    float interstitialLeft_ = 0.0f;
    bool adsHidden_ = false;
    std::vector<Message> messages_;
    bool dialogOpen_ = false;
    std::string dialogTitle_;
    std::vector<std::string> dialogLines_;  // already wrapped
    std::vector<Button> dialogButtons_;
    int pressedButton_ = -1;
    int speed_ = 1;
    bool paused_ = false;
};

}  // namespace desktop
