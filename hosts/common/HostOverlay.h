// What the window hosts draw over the game: advertisement placeholders, short messages,
// modal dialogs (purchase, ranking), the game-speed mark and the pause notice, in the look of
// the game's own windows (parchment in a wooden frame, ink lettering, gold buttons).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/RenderBackend.h"
#include "hosts/common/OverlayFont.h"

namespace common {

// A line of lettering as a picture: the renderer's texture handle (0: nothing to draw) and its
// size in design points.
struct TextPicture {
    std::uintptr_t handle = 0;
    float width = 0.0f;
    float height = 0.0f;
};

// Makes the pictures of the overlay's lines and the textures of its picture files: the
// renderer, which owns them.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    // White lettering with its coverage as alpha, tinted through the quad's colour.
    virtual TextPicture paint(const std::string& line, TextStyle style) = 0;
    // The picture file at `path` (a PNG); handle 0 when it cannot be read.
    virtual TextPicture picture(const std::string& path) = 0;
};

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
    // replaces the one shown. `picture`, when given, is a screen's picture file shown between
    // the title and the lines.
    void openDialog(std::string title, std::vector<std::string> lines, std::vector<Button> buttons,
                    std::string picture = {});
    bool isDialogOpen() const { return dialogOpen_; }

    // 1, 2 or 4 frame steps per displayed frame; marked on screen when above 1.
    void setSpeed(int speed) { speed_ = speed; }
    void setPaused(bool paused) { paused_ = paused; }

    // Real seconds since the last call: messages and the interstitial expire.
    void update(float seconds);
    // Quads in design points, drawn after the game's: plain colour, and lettering that
    // `painter` makes.
    void appendQuads(engine::QuadList& quads, TextPainter& painter) const;

    // A press at a design point: true when the overlay takes it (and then the release too).
    bool press(engine::Vec2 point);
    // The release of a press the overlay took; a button pressed and released activates.
    void release(engine::Vec2 point);

    // Where each dialog button lies, in order (design points); for the hit test and tests.
    std::vector<engine::Rect> dialogButtonRects() const;
    // The panel of the open dialog, as large as its lines need (design points).
    engine::Rect dialogPanel() const;

    // What measures and draws the lettering.
    OverlayFont& font() { return font_; }

private:
    struct Message {
        std::vector<std::string> lines;  // already wrapped
        float secondsLeft;
    };

    mutable OverlayFont font_;  // opens its faces on first use, measuring included
    std::array<bool, static_cast<int>(AdSlot::Count)> adVisible_{};
    float interstitialLeft_ = 0.0f;
    bool adsHidden_ = false;
    std::vector<Message> messages_;
    bool dialogOpen_ = false;
    std::string dialogTitle_;
    std::vector<std::string> dialogLines_;  // already wrapped
    std::string dialogPicture_;             // empty: none
    std::vector<Button> dialogButtons_;
    int pressedButton_ = -1;
    int speed_ = 1;
    bool paused_ = false;
};

// A plain-colour quad covering `rect` (design points).
void appendFilledRect(engine::QuadList& quads, const engine::Rect& rect, engine::Color4B color);

}  // namespace common
