// A tiny 5x7 pixel font drawn as plain-colour quads, for the host's own overlays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/RenderBackend.h"

namespace desktop {

class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;  // font pixels
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // one blank column between glyphs
    static constexpr int kLineAdvance = 9;

    // Appends one quad per lit font pixel; `pixel` is the size of a font pixel in design
    // points, (x, top) the top left corner of the first glyph (design points, y up). Bytes
    // outside printable ASCII draw as '?'.
    static void appendText(engine::QuadList& quads, std::string_view text, float x, float top,
                           float pixel, engine::Color4B color);
    static float textWidth(std::string_view text, float pixel);
    // Splits text into lines of at most `maxChars` characters, at blanks where it can.
    static std::vector<std::string> wrap(std::string_view text, std::size_t maxChars);
};

// A plain-colour quad covering `rect` (design points).
void appendFilledRect(engine::QuadList& quads, const engine::Rect& rect, engine::Color4B color);

}  // namespace desktop
