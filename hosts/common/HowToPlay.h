// How to play: a few short pages on the day, the evening, the night and the morning, each with
// a picture of the game, which the build takes with the headless runner. The window opens them
// as the overlay's dialog (F1), the browser as a page of its own.
#pragma once

#include <span>

#include "hosts/common/HostOverlay.h"

namespace common {

struct HowToPage {
    const char* title;
    const char* picture;  // the headless runner's screenshot, as hosts/web/howto.script names it
    const char* text;
};

std::span<const HowToPage> howToPlayPages();

// Opens page `index` as the overlay's dialog, its picture above its text, with a button to turn
// the page and one to play.
void openHowToPlay(HostOverlay& overlay, int index = 0);

}  // namespace common
