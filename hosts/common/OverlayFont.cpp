// Opening, measuring, wrapping and drawing the overlay's text with SDL_ttf.
#include "hosts/common/OverlayFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace common {

namespace {

// A UTF-8 sequence is never cut: continuation bytes are 10xxxxxx.
bool startsCharacter(std::string_view text, std::size_t at)
{
    return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

}  // namespace

OverlayFont::OverlayFont()
{
    started_ = TTF_Init() == 0;
    if (!started_) {
        engine::Log::warn("overlay", "cannot start SDL_ttf: %s", TTF_GetError());
    }
}

OverlayFont::~OverlayFont()
{
    closeFaces();
    if (started_) {
        TTF_Quit();
    }
}

void OverlayFont::closeFaces()
{
    for (auto& [key, font] : faces_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    faces_.clear();
}

TTF_Font* OverlayFont::face(bool bold, int pixels)
{
    const auto key = std::make_pair(bold, pixels);
    if (const auto found = faces_.find(key); found != faces_.end()) {
        return found->second;
    }
    // Every window size letters at its own pixel sizes: a resize dragged across the screen
    // must not keep a face open for each size it passed.
    constexpr std::size_t kMaxFaces = 16;
    if (faces_.size() >= kMaxFaces) {
        closeFaces();
    }
    TTF_Font* font = nullptr;
    if (started_) {
        const char* file = bold ? kBoldFile : kRegularFile;
        font = TTF_OpenFont(file, pixels);
        if (font == nullptr && !reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::warn("overlay",
                              "cannot open the font %s (%s): the host's windows show no "
                              "text",
                              file, TTF_GetError());
        }
    }
    if (font != nullptr) {
        // Said outright rather than left to the library's defaults, which have changed before.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    }
    faces_.emplace(key, font);
    return font;
}

float OverlayFont::width(std::string_view text, TextStyle style)
{
    TTF_Font* font = face(style.bold, style.size);
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() ||
        TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

float OverlayFont::lineHeight(TextStyle style)
{
    TTF_Font* font = face(style.bold, style.size);
    // Without a font the layout keeps its shape; only the letters are missing.
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font))
                           : std::ceil(static_cast<float>(style.size) * 1.2f);
}

std::vector<std::string> OverlayFont::wrap(std::string_view text, TextStyle style, float maxWidth)
{
    const auto fits = [&](std::string_view part) { return width(part, style) <= maxWidth; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, blank - at);
        at = blank + 1;
        if (word.empty()) {
            continue;
        }
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // The word alone is too long: it is cut after the last '/' that fits, else after the
        // last character that fits.
        while (!fits(word)) {
            std::size_t lastFit = 0;
            std::size_t lastSlash = 0;
            for (std::size_t i = 1; i < word.size(); ++i) {
                if (!startsCharacter(word, i)) {
                    continue;
                }
                if (!fits(word.substr(0, i))) {
                    break;
                }
                lastFit = i;
                if (word[i - 1] == '/') {
                    lastSlash = i;
                }
            }
            const std::size_t cut = lastSlash > 0 ? lastSlash : lastFit;
            if (cut == 0) {
                break;  // not even one character fits: the word goes on a line of its own
            }
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = std::string(word);
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

SDL_Surface* OverlayFont::render(const std::string& text, bool bold, int pixels)
{
    TTF_Font* font = face(bold, pixels);
    if (font == nullptr || text.empty()) {
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        engine::Log::warn("overlay", "cannot draw the text \"%s\": %s", text.c_str(),
                          TTF_GetError());
    }
    return surface;
}

}  // namespace common
