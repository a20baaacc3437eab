// How to play's pages for the page's own how to play (index.html), which shows them with their
// pictures.
#include <emscripten.h>

#include <string>

#include "hosts/common/HowToPlay.h"

// The pages for the page's own how to play, as JSON: [{"title", "picture", "text"}, ...].
extern "C" EMSCRIPTEN_KEEPALIVE const char* tolvan_how_to_play()
{
    static std::string json;
    if (json.empty()) {
        auto quoted = [](const char* text) {
            std::string out = "\"";
            for (const char* c = text; *c != '\0'; ++c) {
                if (*c == '"' || *c == '\\') {
                    out += '\\';
                }
                out += *c;
            }
            return out + "\"";
        };
        json = "[";
        for (const common::HowToPage& page : common::howToPlayPages()) {
            json += (json.size() > 1 ? "," : "") + std::string("{\"title\":") + quoted(page.title) +
                    ",\"picture\":" + quoted(page.picture) + ",\"text\":" + quoted(page.text) + "}";
        }
        json += "]";
    }
    return json.c_str();
}
