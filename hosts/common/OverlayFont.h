// The host's own lettering: DejaVu Sans through SDL_ttf, measured in design points and drawn
// at whatever pixel size the window shows it.
// NOTE: the same font files with the same hinting every run, so a picture of the same text is
// the same bytes every time (headless screenshots compare byte for byte).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;  // as SDL_ttf declares it

namespace common {

struct TextStyle {
    int size = 22;  // design points
    bool bold = false;
};

class OverlayFont {
public:
    // Where fonts-dejavu-core puts them.
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Opens nothing yet; a font that cannot be opened logs one warning and draws no text.
    OverlayFont();
    ~OverlayFont();
    OverlayFont(const OverlayFont&) = delete;
    OverlayFont& operator=(const OverlayFont&) = delete;

    // Design points across the text on one line (0 without a font).
    float width(std::string_view text, TextStyle style);
    // Design points from one line's top to the next one's.
    float lineHeight(TextStyle style);
    // Lines no wider than `maxWidth`: broken at blanks; a word too long for a line is broken
    // after a '/' where it has one (a file's path), else where it must.
    std::vector<std::string> wrap(std::string_view text, TextStyle style, float maxWidth);
    // White lettering with its coverage as alpha (tint it through the vertex colour), of a
    // font `pixels` high: the style's size times the window's pixels per point. The caller
    // frees it; null for empty text or without a font.
    SDL_Surface* render(const std::string& text, bool bold, int pixels);

private:
    // The face at that many pixels, opened on first use; null when the file cannot be read.
    TTF_Font* face(bool bold, int pixels);
    void closeFaces();

    std::map<std::pair<bool, int>, TTF_Font*> faces_;
    bool reportedMissing_ = false;  // one log line, not one per frame
    bool started_ = false;          // TTF_Init succeeded, so TTF_Quit is owed
};

}  // namespace common
