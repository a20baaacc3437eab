// Layout and drawing of the hosts' overlay, all in design points (640 x 1136, y up).
#include "hosts/common/HostOverlay.h"

#include <algorithm>
#include <utility>

namespace common {

namespace {

using engine::Color4B;
using engine::Rect;

// Drawing and hit testing below both work in this fixed design space. The window's real size
// enters only in the renderer, through the viewport.
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 1136.0f;
constexpr float kStripHeight = 28.0f;

// The palette of the game's own windows.
constexpr Color4B kInk{0x2B, 0x1D, 0x14, 255};
constexpr Color4B kWood{0x7A, 0x4A, 0x26, 255};
constexpr Color4B kParchment{0xF3, 0xE3, 0xC3, 255};
constexpr Color4B kParchmentShade{0xD9, 0xC2, 0x9A, 255};
constexpr Color4B kGoldFace{0xE9, 0xC4, 0x6A, 255};
constexpr Color4B kGoldShine{0xF3, 0xDA, 0x98, 255};
constexpr Color4B kGoldPressed{0xC4, 0x9C, 0x48, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kDim{0, 0, 0, 150};

constexpr TextStyle kAdLabel{15, false};
constexpr TextStyle kMessageText{22, false};
constexpr TextStyle kSpeedText{26, true};
constexpr TextStyle kTitleText{34, true};
constexpr TextStyle kLineText{24, false};
constexpr TextStyle kButtonText{26, true};
constexpr TextStyle kPausedTitle{44, true};
constexpr TextStyle kPausedLine{24, false};

// A framed box from the outside in: an ink edge, the wooden rim, a shaded inner edge, then
// the parchment.
struct Frame {
    float ink;
    float rim;
    float shade;
    constexpr float width() const { return ink + rim + shade; }
};
// Its width() is 3 + 8 + 3 = 14 points a side, which the panel height, the text width and the
// place of the buttons all include.
constexpr Frame kWindowFrame{3.0f, 8.0f, 3.0f};
// The lighter frame of messages and the speed mark, 2 + 4 + 2 = 8 points a side.
constexpr Frame kNoteFrame{2.0f, 4.0f, 2.0f};

// Only the bottom edge is stored, as every strip is kStripHeight tall and spans the full screen
// width.
struct SlotLook {
    float bottom;
    Color4B colour;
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
// appendQuads uses one index for kSlots and adVisible_, so the rows must stand in the order of
// AdSlot. This catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kSlots) == static_cast<std::size_t>(HostOverlay::AdSlot::Count));

// Messages: across the screen above the command bar of the night's defences (the inn stands at
// 88 points, its bar 80 high), newest at the bottom.
constexpr float kMessageLeft = 24.0f;
constexpr float kMessageWidth = kScreenWidth - 2 * kMessageLeft;
constexpr float kMessagePadding = 10.0f;
// 592 - 2 * (8 + 10) = 556 points. showMessage wraps to this width and appendQuads starts the text
// the same 18 points in, so frame or padding changes reach both.
constexpr float kMessageTextWidth = kMessageWidth - 2 * (kNoteFrame.width() + kMessagePadding);
constexpr float kMessagesBottom = 88.0f + 80.0f + 8.0f;
constexpr float kMessageGap = 6.0f;
constexpr std::size_t kMaxMessages = 4;  // a burst must not fill the screen: the oldest go

// Dialogs: a window across the middle, its title, its lines, a row of buttons.
constexpr float kPanelLeft = 50.0f;
constexpr float kPanelWidth = kScreenWidth - 2 * kPanelLeft;
constexpr float kPadding = 26.0f;
// 540 - 2 * (14 + 26) = 460 points. openDialog wraps the lines to this; the title is not wrapped
// and has to fit by itself.
constexpr float kDialogTextWidth = kPanelWidth - 2 * (kWindowFrame.width() + kPadding);
constexpr float kTitleGap = 14.0f;
constexpr float kButtonsGap = 26.0f;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 66.0f;
constexpr float kButtonGap = 36.0f;
constexpr float kButtonBorder = 3.0f;
constexpr float kButtonLip = 5.0f;  // the darker edge under a raised button
// A dialog's picture: a screen of the game, upright, in a thin ink line.
constexpr float kPictureHeight = 400.0f;
// Keeps the proportions of the design screen: 400 * 640 / 1136 is about 225 points.
constexpr float kPictureWidth = kPictureHeight * kScreenWidth / kScreenHeight;
constexpr float kPictureEdge = 2.0f;

// Shrinks the box by the same amount on all four sides, so each side of it must be longer than
// twice that amount.
Rect inset(const Rect& r, float by)
{
    return {r.minX() + by, r.minY() + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

// Paints four filled boxes, each smaller and over the last, so that only a rim of each stays
// visible. A 540 point wide window gets fills 540, 534, 518 and 512 wide. The order of the calls
// is what makes the frame.
void appendFramedBox(engine::QuadList& quads, const Rect& box, const Frame& frame)
{
    appendFilledRect(quads, box, kInk);
    const Rect rim = inset(box, frame.ink);
    appendFilledRect(quads, rim, kWood);
    const Rect shade = inset(rim, frame.rim);
    appendFilledRect(quads, shade, kParchmentShade);
    appendFilledRect(quads, inset(shade, frame.shade), kParchment);
}

// Lettering or a picture with its top left corner at (x, top).
void appendPicture(engine::QuadList& quads, const TextPicture& picture, Color4B colour, float x,
                   float top)
{
    // Lettering or a picture that could not be made adds no quad, and the rest of the overlay is
    // still laid out and drawn.
    if (picture.handle == 0) {
        return;
    }
    engine::Quad quad;
    quad.textureHandle = picture.handle;
    const float right = x + picture.width;
    const float bottom = top - picture.height;
    // y grows upwards on screen while v grows downwards in the picture, so the top corners take v
    // 0 and the bottom ones v 1.
    quad.topLeft = {{x, top}, 0.0f, 0.0f, colour};
    quad.bottomLeft = {{x, bottom}, 0.0f, 1.0f, colour};
    quad.topRight = {{right, top}, 1.0f, 0.0f, colour};
    quad.bottomRight = {{right, bottom}, 1.0f, 1.0f, colour};
    quads.push_back(quad);
}

void appendText(engine::QuadList& quads, TextPainter& painter, const std::string& text,
                TextStyle style, Color4B colour, float x, float top)
{
    appendPicture(quads, painter.paint(text, style), colour, x, top);
}

// Lettering centred on (centreX, centreY).
void appendCentred(engine::QuadList& quads, TextPainter& painter, const std::string& text,
                   TextStyle style, Color4B colour, float centreX, float centreY)
{
    // Painted before it is placed, because the finished picture's size is what the centring needs.
    const TextPicture picture = painter.paint(text, style);
    appendPicture(quads, picture, colour, centreX - picture.width * 0.5f,
                  centreY + picture.height * 0.5f);
}

// The rect is the whole button, lip included, and is the same one that press and release test.
// Only the face moves when pressed, so the touch area stays put.
void appendButton(engine::QuadList& quads, TextPainter& painter, const Rect& r,
                  const std::string& label, bool pressed)
{
    // Pressed, the face sinks onto its lip.
    const float sink = pressed ? kButtonLip : 0.0f;
    // The lip is a wooden box the size of the face at the bottom of the rect. With a 66 point
    // button it covers 0 to 61, and the raised face then covers 5 to 66, leaving 5 points of wood
    // showing. Pressed, the face covers 0 to 61 and hides it.
    appendFilledRect(quads, {r.minX(), r.minY(), r.size.width, r.size.height - kButtonLip}, kWood);
    const Rect face{r.minX(), r.minY() + kButtonLip - sink, r.size.width,
                    r.size.height - kButtonLip};
    appendFilledRect(quads, face, kWood);
    // The gold is set inside the wooden face, which leaves a 3 point border around it.
    const Rect inner = inset(face, kButtonBorder);
    appendFilledRect(quads, inner, pressed ? kGoldPressed : kGoldFace);
    if (!pressed) {
        // A light band near the top of the gold, left out when pressed: for the 55 point high
        // inner area it is about 21 points tall.
        const float shine = inner.size.height * 0.38f;
        appendFilledRect(
            quads,
            {inner.minX() + 4.0f, inner.maxY() - shine - 3.0f, inner.size.width - 8.0f, shine},
            kGoldShine);
    }
    appendCentred(quads, painter, label, kButtonText, kInk, face.minX() + face.size.width * 0.5f,
                  face.minY() + face.size.height * 0.5f);
}

}  // namespace

// Sets no texture handle, so the quad keeps the default one. The corner layout matches
// appendPicture's. HostRenderer also uses this, for the black backing of a screenshot.
void appendFilledRect(engine::QuadList& quads, const Rect& rect, Color4B color)
{
    engine::Quad quad;
    quad.topLeft = {{rect.minX(), rect.maxY()}, 0.0f, 0.0f, color};
    quad.bottomLeft = {{rect.minX(), rect.minY()}, 0.0f, 1.0f, color};
    quad.topRight = {{rect.maxX(), rect.maxY()}, 1.0f, 0.0f, color};
    quad.bottomRight = {{rect.maxX(), rect.minY()}, 1.0f, 1.0f, color};
    quads.push_back(quad);
}

// The slot's value is the index into the array, so AdSlot::Count must not be passed.
void HostOverlay::setAdVisible(AdSlot slot, bool visible)
{
    adVisible_[static_cast<int>(slot)] = visible;
}

void HostOverlay::showInterstitial()
{
    setAdVisible(AdSlot::Interstitial, true);
    // Calling again while the strip is up starts the time afresh. The countdown is set only here:
    // a strip shown through setAdVisible alone is not taken down by update.
    interstitialLeft_ = kInterstitialSeconds;
}

void HostOverlay::showMessage(const std::string& text)
{
    // Wrapped once on arrival, so that appendQuads can take the box height from the number of
    // lines on each frame.
    messages_.push_back({font_.wrap(text, kMessageText, kMessageTextWidth), kMessageSeconds});
    // One message comes in per call, so dropping one is enough to keep the limit.
    if (messages_.size() > kMaxMessages) {
        messages_.erase(messages_.begin());
    }
}

void HostOverlay::openDialog(std::string title, std::vector<std::string> lines,
                             std::vector<Button> buttons, std::string picture)
{
    dialogOpen_ = true;
    dialogTitle_ = std::move(title);
    dialogPicture_ = std::move(picture);
    dialogLines_.clear();
    // Each given line is wrapped by itself, so the caller's own line breaks stay. The panel's
    // height is worked out from the number of wrapped parts.
    for (const std::string& line : lines) {
        for (std::string& part : font_.wrap(line, kLineText, kDialogTextWidth)) {
            dialogLines_.push_back(std::move(part));
        }
    }
    dialogButtons_ = std::move(buttons);
    // A press held while the dialog is replaced must not carry over, or its release could activate
    // the button with the same index in the new dialog.
    pressedButton_ = -1;
}

void HostOverlay::update(float seconds)
{
    // All messages count down at once, not one after another, so two shown together also go
    // together.
    for (Message& message : messages_) {
        message.secondsLeft -= seconds;
    }
    std::erase_if(messages_, [](const Message& m) { return m.secondsLeft <= 0.0f; });
    // Zero or less means no countdown is running. With 3 seconds set and steps of 1 second, the
    // strip goes on the third update.
    if (interstitialLeft_ > 0.0f) {
        interstitialLeft_ -= seconds;
        if (interstitialLeft_ <= 0.0f) {
            setAdVisible(AdSlot::Interstitial, false);
        }
    }
}

// Adds up the same heights that appendQuads steps down through, so a change to one needs the same
// change in the other. With one line and no picture it is 80 + title + 14 + line + 26 + 66 points;
// a picture adds 414. It does not look at dialogOpen_, so callers check that first.
Rect HostOverlay::dialogPanel() const
{
    const float height = 2 * (kWindowFrame.width() + kPadding) + font_.lineHeight(kTitleText) +
                         kTitleGap + (dialogPicture_.empty() ? 0.0f : kPictureHeight + kTitleGap) +
                         static_cast<float>(dialogLines_.size()) * font_.lineHeight(kLineText) +
                         kButtonsGap + kButtonHeight;
    return {kPanelLeft, (kScreenHeight - height) * 0.5f, kPanelWidth, height};
}

// The one source of the button places, used for drawing, press and release alike. The result has
// one rect per button in the order of dialogButtons_, so an index fits both; it is empty when no
// dialog is open.
std::vector<Rect> HostOverlay::dialogButtonRects() const
{
    std::vector<Rect> rects;
    if (!dialogOpen_) {
        return rects;
    }
    const float bottom = dialogPanel().minY() + kWindowFrame.width() + kPadding;
    const float count = static_cast<float>(dialogButtons_.size());
    // Two buttons make 2 * 200 + 36 = 436 points, so the row starts at x = 102 and the second
    // button at 338.
    const float rowWidth = count * kButtonWidth + (count - 1.0f) * kButtonGap;
    float x = (kScreenWidth - rowWidth) * 0.5f;
    for (std::size_t i = 0; i < dialogButtons_.size(); ++i) {
        rects.emplace_back(x, bottom, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
    }
    return rects;
}

// Quads are added from back to front: ad strips, speed mark, dialog, messages, pause notice.
// Moving a block changes what covers what. Nothing but the font changes here, so the same state
// gives the same layout each frame.
void HostOverlay::appendQuads(engine::QuadList& quads, TextPainter& painter) const
{
    if (!adsHidden_) {
        for (std::size_t i = 0; i < std::size(kSlots); ++i) {
            if (!adVisible_[i]) {
                continue;
            }
            const SlotLook& look = kSlots[i];
            appendFilledRect(quads, {0.0f, look.bottom, kScreenWidth, kStripHeight}, look.colour);
            appendCentred(quads, painter, look.label, kAdLabel, kWhite, kScreenWidth * 0.5f,
                          look.bottom + kStripHeight * 0.5f);
        }
    }

    if (speed_ > 1) {
        // Spans x 544 to 628 and y 992 to 1044, clear of the two ad strips at the top, which end
        // at 1080.
        const Rect box{kScreenWidth - 96.0f, kScreenHeight - 3 * kStripHeight - 60.0f, 84.0f,
                       52.0f};
        appendFramedBox(quads, box, kNoteFrame);
        appendCentred(quads, painter, "x" + std::to_string(speed_), kSpeedText, kInk,
                      box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f);
    }

    if (dialogOpen_) {
        // Dims the game together with the strips and the speed mark, which are already in the
        // list.
        appendFilledRect(quads, {0.0f, 0.0f, kScreenWidth, kScreenHeight}, kDim);
        const Rect panel = dialogPanel();
        appendFramedBox(quads, panel, kWindowFrame);
        const float centreX = kScreenWidth * 0.5f;
        // The upper edge of the next element; each part is drawn below it and then takes off its
        // own height and gap.
        float top = panel.maxY() - kWindowFrame.width() - kPadding;
        const float titleLine = font_.lineHeight(kTitleText);
        appendCentred(quads, painter, dialogTitle_, kTitleText, kInk, centreX,
                      top - titleLine * 0.5f);
        top -= titleLine + kTitleGap;
        if (!dialogPicture_.empty()) {
            const Rect frame{centreX - kPictureWidth * 0.5f, top - kPictureHeight, kPictureWidth,
                             kPictureHeight};
            // Drawn even when the picture cannot be read, which then leaves a plain ink box, and
            // the layout does not shift.
            appendFilledRect(quads, frame, kInk);
            TextPicture picture = painter.picture(dialogPicture_);
            // The file's own size is replaced, so whatever it measures it fills the frame inside
            // the 2 point edge.
            picture.width = kPictureWidth - 2 * kPictureEdge;
            picture.height = kPictureHeight - 2 * kPictureEdge;
            appendPicture(quads, picture, kWhite, frame.minX() + kPictureEdge,
                          frame.maxY() - kPictureEdge);
            top -= kPictureHeight + kTitleGap;
        }
        const float line = font_.lineHeight(kLineText);
        for (const std::string& text : dialogLines_) {
            appendCentred(quads, painter, text, kLineText, kInk, centreX, top - line * 0.5f);
            top -= line;
        }
        const std::vector<Rect> buttons = dialogButtonRects();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            appendButton(quads, painter, buttons[i], dialogButtons_[i].label,
                         static_cast<int>(i) == pressedButton_);
        }
    }

    // Messages stand above an open dialog, never over it: one may say why the dialog's button
    // did nothing, and none may hide the buttons.
    const float messageLine = font_.lineHeight(kMessageText);
    // A dialog whose top is at 700 puts the first message at 706. The max keeps messages above the
    // command bar when the dialog is very low.
    float bottom = dialogOpen_ ? std::max(kMessagesBottom, dialogPanel().maxY() + kMessageGap)
                               : kMessagesBottom;
    // Newest first from the bottom, so each older message is pushed up by the height of those
    // below it.
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        const float inside = kNoteFrame.width() + kMessagePadding;
        const float height = static_cast<float>(it->lines.size()) * messageLine + 2 * inside;
        appendFramedBox(quads, {kMessageLeft, bottom, kMessageWidth, height}, kNoteFrame);
        float top = bottom + height - inside;
        for (const std::string& line : it->lines) {
            appendText(quads, painter, line, kMessageText, kInk, kMessageLeft + inside, top);
            top -= messageLine;
        }
        bottom += height + kMessageGap;
    }

    // Added last, so its dimming also covers an open dialog and the messages.
    if (paused_) {
        appendFilledRect(quads, {0.0f, 0.0f, kScreenWidth, kScreenHeight}, kDim);
        const Rect box{110.0f, kScreenHeight * 0.5f - 85.0f, kScreenWidth - 220.0f, 170.0f};
        appendFramedBox(quads, box, kWindowFrame);
        appendCentred(quads, painter, "Paused", kPausedTitle, kInk, kScreenWidth * 0.5f,
                      box.minY() + box.size.height * 0.62f);
        appendCentred(quads, painter, "Click the window to go on", kPausedLine, kInk,
                      kScreenWidth * 0.5f, box.minY() + box.size.height * 0.28f);
    }
}

// With a dialog open the press is taken wherever it lands, even beside the panel, which keeps it
// from the game. Only a hit on a button is remembered, for release to act on.
bool HostOverlay::press(engine::Vec2 point)
{
    if (!dialogOpen_) {
        return false;
    }
    pressedButton_ = -1;
    const std::vector<Rect> buttons = dialogButtonRects();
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
    // In range because openDialog resets pressedButton_ whenever it replaces the buttons.
    const std::size_t index = static_cast<std::size_t>(pressedButton_);
    // Cleared before the hit test, so the button rises again even if the finger has slid off and
    // nothing is activated.
    pressedButton_ = -1;
    // Must come before dialogOpen_ is cleared: dialogButtonRects returns an empty list for a
    // closed dialog.
    if (!dialogButtonRects()[index].containsPoint(point)) {
        return;
    }
    // The action may open the next dialog, so this one closes first.
    std::function<void()> action = std::move(dialogButtons_[index].action);
    dialogOpen_ = false;
    // The action has been moved to a local, so it outlives this and any openDialog it calls that
    // fills dialogButtons_ anew.
    dialogButtons_.clear();
    // A button without an action just closes the dialog; calling an empty std::function would
    // throw.
    if (action) {
        action();
    }
}

}  // namespace common
