// Layout and drawing of the desktop host's overlay, all in design points (640 x 1136, y up).
#include "hosts/desktop/HostOverlay.h"

#include <algorithm>
#include <utility>

#include "hosts/desktop/BitmapFont.h"

namespace desktop {

namespace {

// Keeps the state of the ad strips, messages, dialog, speed mark and pause notice, and turns it
// into quads on request. Callers change the state through the setters, update() ages whatever is
// timed, and appendQuads() only reads. It appends from back to front, so the order of its blocks
// decides what covers what. press() and release() find buttons through the same
// dialogButtonRects() that drawing uses, so the touch areas match the picture. A press is
// remembered in pressedButton_ until its release, or until another dialog opens.
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 1136.0f;
constexpr float kStripHeight = 28.0f;
constexpr float kSmallPixel = 2.0f;  // design points per font pixel
constexpr float kLargePixel = 3.0f;

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr engine::Color4B kMessageBack{20, 20, 30, 210};
constexpr engine::Color4B kPanel{38, 34, 52, 240};
constexpr engine::Color4B kPanelEdge{230, 190, 90, 255};
constexpr engine::Color4B kButton{90, 70, 140, 255};
constexpr engine::Color4B kButtonPressed{150, 120, 210, 255};

struct SlotLook {
    // The y of the strip's lower edge; every strip is kStripHeight tall, so the first entry spans
    // 1108 to 1136.
    float bottom;
    engine::Color4B colour;
    const char* label;
};

// Top slots under the top edge, banners along the bottom edge, the interstitial mid-screen.
constexpr SlotLook kSlots[] = {
    {kScreenHeight - kStripHeight, {40, 110, 160, 190}, "AD: ICON ADS (placeholder)"},
    {kScreenHeight - 2 * kStripHeight, {150, 90, 40, 190}, "AD: LARGE AD (placeholder)"},
    {0.0f, {40, 130, 70, 190}, "AD: BANNER (placeholder)"},
    {kStripHeight, {120, 60, 130, 190}, "AD: OTHER BANNER (placeholder)"},
    {kScreenHeight * 0.5f - kStripHeight, {160, 50, 50, 220}, "AD: INTERSTITIAL (placeholder)"},
};
// appendQuads() uses one index for both this table and adVisible_, so the entries must follow the
// order of AdSlot. The assertion catches a missing or extra entry but not two that are swapped.
static_assert(std::size(kSlots) == static_cast<std::size_t>(HostOverlay::AdSlot::Count));

// Characters that fit a line of small text across the screen with margins.
constexpr std::size_t kMessageChars = 50;
constexpr std::size_t kDialogChars = 40;

constexpr float kPanelLeft = 60.0f;
// 640 - 2 * 60 = 520 points, which leaves equal margins on both sides.
constexpr float kPanelWidth = kScreenWidth - 2 * kPanelLeft;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonGap = 40.0f;
constexpr float kPadding = 28.0f;

// `top` is the upper edge of the text, not its middle. With y pointing up, callers step to the
// next line by subtracting lineHeight().
void appendCentred(engine::QuadList& quads, const std::string& text, float centreX, float top,
                   float pixel, engine::Color4B colour)
{
    BitmapFont::appendText(quads, text, centreX - BitmapFont::textWidth(text, pixel) * 0.5f, top,
                           pixel, colour);
}

float lineHeight(float pixel)
{
    return BitmapFont::kLineAdvance * pixel;
}

// The panel's height for its text; the panel is centred on the screen.
float panelHeight(std::size_t lines)
{
    // From top to bottom: padding, title, half padding, text lines, padding, buttons, padding. The
    // fixed parts come to 28 + 14 + 28 + 64 + 28 = 162 points. appendQuads() walks down through
    // the same distances, so a change here needs the matching change there.
    return kPadding + lineHeight(kLargePixel) + kPadding * 0.5f +
           static_cast<float>(lines) * lineHeight(kSmallPixel) + kPadding + kButtonHeight +
           kPadding;
}

}  // namespace

void HostOverlay::setAdVisible(AdSlot slot, bool visible)
{
    // `slot` must be a real slot: Count is the size of the array and so one past its last index.
    adVisible_[static_cast<int>(slot)] = visible;
}

void HostOverlay::showInterstitial()
{
    setAdVisible(AdSlot::Interstitial, true);
    // A second call while the strip is up restarts the full three seconds instead of adding to
    // them.
    interstitialLeft_ = kInterstitialSeconds;
}

void HostOverlay::showMessage(const std::string& text)
{
    messages_.push_back({text, kMessageSeconds});
    // A burst of messages must not fill the screen: the oldest go first.
    constexpr std::size_t kMaxMessages = 4;
    // Each call adds one message, so removing one is enough to stay at four: the fifth message
    // pushes out the first, even if its time has not run out.
    if (messages_.size() > kMaxMessages) {
        messages_.erase(messages_.begin());
    }
}

void HostOverlay::openDialog(std::string title, std::vector<std::string> lines,
                             std::vector<Button> buttons)
{
    dialogOpen_ = true;
    dialogTitle_ = std::move(title);
    dialogLines_.clear();
    for (const std::string& line : lines) {
        // Wrapping happens once, here, because panelHeight() is given the number of wrapped lines.
        // One long line that breaks into three counts as three.
        for (std::string& part : BitmapFont::wrap(line, kDialogChars)) {
            dialogLines_.push_back(std::move(part));
        }
    }
    dialogButtons_ = std::move(buttons);
    // Forgets a press made on the dialog being replaced; otherwise its release could activate a
    // button of the new one, or index past the end of a shorter list.
    pressedButton_ = -1;
}

void HostOverlay::update(float seconds)
{
    for (Message& message : messages_) {
        message.secondsLeft -= seconds;
    }
    std::erase_if(messages_, [](const Message& m) { return m.secondsLeft <= 0.0f; });
    // Zero means that no timer is running. An interstitial slot switched on through setAdVisible()
    // alone therefore stays until it is switched off the same way.
    if (interstitialLeft_ > 0.0f) {
        interstitialLeft_ -= seconds;
        if (interstitialLeft_ <= 0.0f) {
            setAdVisible(AdSlot::Interstitial, false);
        }
    }
}

std::vector<engine::Rect> HostOverlay::dialogButtonRects() const
{
    std::vector<engine::Rect> rects;
    if (!dialogOpen_) {
        return rects;
    }
    // Both the height and the bottom edge must be worked out as in appendQuads(), or the buttons
    // would leave the panel.
    const float height = panelHeight(dialogLines_.size());
    const float panelBottom = (kScreenHeight - height) * 0.5f;
    const float count = static_cast<float>(dialogButtons_.size());
    // There is one gap fewer than there are buttons. Two buttons take 2 * 200 + 40 = 440 points,
    // so they start at x = 100 and x = 340. With no buttons the width is meaningless, but the loop
    // does not run and the result is empty.
    const float rowWidth = count * kButtonWidth + (count - 1.0f) * kButtonGap;
    float x = (kScreenWidth - rowWidth) * 0.5f;
    for (std::size_t i = 0; i < dialogButtons_.size(); ++i) {
        rects.emplace_back(x, panelBottom + kPadding, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
    }
    return rects;
}

void HostOverlay::appendQuads(engine::QuadList& quads) const
{
    if (!adsHidden_) {
        for (std::size_t i = 0; i < std::size(kSlots); ++i) {
            if (!adVisible_[i]) {
                continue;
            }
            const SlotLook& look = kSlots[i];
            appendFilledRect(quads, {0.0f, look.bottom, kScreenWidth, kStripHeight}, look.colour);
            appendCentred(
                quads, look.label, kScreenWidth * 0.5f,
                look.bottom + (kStripHeight + BitmapFont::kGlyphHeight * kSmallPixel) * 0.5f,
                kSmallPixel, kWhite);
        }
    }

    if (speed_ > 1) {
        const std::string mark = "x" + std::to_string(speed_);
        // The box spans x 564 to 632 and y 1008 to 1048, below the two top ad strips, which end at
        // 1080.
        const engine::Rect box{kScreenWidth - 76.0f, kScreenHeight - 3 * kStripHeight - 44.0f,
                               68.0f, 40.0f};
        appendFilledRect(quads, box, kMessageBack);
        // The 7 is the glyph height in font pixels: 7 * 3 = 21 points of text in a 40-point box
        // leaves 9.5 above and below.
        appendCentred(quads, mark, box.minX() + box.size.width * 0.5f,
                      box.maxY() - (box.size.height - 7 * kLargePixel) * 0.5f, kLargePixel,
                      kPanelEdge);
    }

    // Messages stack upwards from above the banner slots, newest at the bottom.
    float bottom = 3 * kStripHeight;
    // Walking backwards puts the newest message at the lowest place, y = 84, and each older one 6
    // points above the box before it.
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        const std::vector<std::string> lines = BitmapFont::wrap(it->text, kMessageChars);
        // The extra 16 points are 8 above the text and 8 below; the first line starts 8 points
        // under the top of the box.
        const float height = static_cast<float>(lines.size()) * lineHeight(kSmallPixel) + 16.0f;
        appendFilledRect(quads, {12.0f, bottom, kScreenWidth - 24.0f, height}, kMessageBack);
        float top = bottom + height - 8.0f;
        for (const std::string& line : lines) {
            BitmapFont::appendText(quads, line, 22.0f, top, kSmallPixel, kWhite);
            top -= lineHeight(kSmallPixel);
        }
        bottom += height + 6.0f;
    }

    if (dialogOpen_) {
        // Comes after the ads, speed mark and messages, so these are dimmed along with the game.
        appendFilledRect(quads, {0.0f, 0.0f, kScreenWidth, kScreenHeight}, kDim);
        const float height = panelHeight(dialogLines_.size());
        const engine::Rect panel{kPanelLeft, (kScreenHeight - height) * 0.5f, kPanelWidth, height};
        appendFilledRect(
            quads,
            {panel.minX() - 4, panel.minY() - 4, panel.size.width + 8, panel.size.height + 8},
            kPanelEdge);
        // Covers all but a 4-point rim of the larger rectangle under it, and that rim is the
        // panel's border.
        appendFilledRect(quads, panel, kPanel);
        float top = panel.maxY() - kPadding;
        appendCentred(quads, dialogTitle_, kScreenWidth * 0.5f, top, kLargePixel, kPanelEdge);
        top -= lineHeight(kLargePixel) + kPadding * 0.5f;
        for (const std::string& line : dialogLines_) {
            appendCentred(quads, line, kScreenWidth * 0.5f, top, kSmallPixel, kWhite);
            top -= lineHeight(kSmallPixel);
        }
        const std::vector<engine::Rect> buttons = dialogButtonRects();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const engine::Rect& r = buttons[i];
            // `buttons` has one rectangle for each entry of dialogButtons_, in the same order, so
            // one index serves the rectangle, the label and the pressed state.
            appendFilledRect(quads, r,
                             static_cast<int>(i) == pressedButton_ ? kButtonPressed : kButton);
            appendCentred(quads, dialogButtons_[i].label, r.minX() + r.size.width * 0.5f,
                          r.maxY() - (r.size.height - 7 * kLargePixel) * 0.5f, kLargePixel, kWhite);
        }
    }

    // Stays last so that the notice also covers an open dialog.
    if (paused_) {
        appendFilledRect(quads, {0.0f, 0.0f, kScreenWidth, kScreenHeight}, kDim);
        appendCentred(quads, "PAUSED", kScreenWidth * 0.5f, kScreenHeight * 0.5f + 30.0f, 6.0f,
                      kWhite);
        appendCentred(quads, "click the window to go on", kScreenWidth * 0.5f,
                      kScreenHeight * 0.5f - 30.0f, kSmallPixel, kWhite);
    }
}

bool HostOverlay::press(engine::Vec2 point)
{
    if (!dialogOpen_) {
        return false;
    }
    // A press that misses every button leaves -1 here, so its release does nothing. It is still
    // reported as taken, because a modal dialog lets no touch through to the game.
    pressedButton_ = -1;
    const std::vector<engine::Rect> buttons = dialogButtonRects();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].containsPoint(point)) {
            pressedButton_ = static_cast<int>(i);
        }
    }
    return true;
}

void HostOverlay::release(engine::Vec2 point)
{
    if (!dialogOpen_ || pressedButton_ < 0) {
        return;
    }
    // The index is within dialogButtons_: press() took it from the current list, and openDialog()
    // resets it whenever the list changes.
    const std::size_t index = static_cast<std::size_t>(pressedButton_);
    pressedButton_ = -1;
    // Sliding off the button before lifting the finger cancels the press and leaves the dialog
    // open.
    if (!dialogButtonRects()[index].containsPoint(point)) {
        return;
    }
    // The action may open the next dialog, so this one closes first.
    std::function<void()> action = std::move(dialogButtons_[index].action);
    // The action was moved out first because clear() destroys the buttons. Clearing after the call
    // would wipe the buttons of a dialog that the action had just opened.
    dialogOpen_ = false;
    dialogButtons_.clear();
    if (action) {
        action();
    }
}

}  // namespace desktop
