// How to play's pages and their dialog.
#include "hosts/common/HowToPlay.h"

#include <array>
#include <string>

#include "hosts/common/HostSetup.h"

namespace common {

namespace {

// The array's order is the reading order: openHowToPlay uses the position both for the number in
// the title and to find the next page. The picture is a bare file name, because
// HostSetup::howToFolder() goes before it and already ends with '/'. The count in the type must
// match the entries: with fewer entries, the rest would hold null pointers, from which no
// std::string can be built.
constexpr std::array<HowToPage, 5> kPages = {{
    {"The day", "howto_day.png",
     "Tap a room's door to furnish it: better furniture gives the room a higher grade. Each "
     "party asks for a grade, and only a room that meets it will do."},
    {"The day: prices", "howto_price.png",
     "The plate in a room's corner sets its price. The column beside the prices is the "
     "satisfaction each step adds: a cheap room pleases, a dear one pays more."},
    {"The evening", "howto_evening.png",
     "Open the inn and parties come to the counter. The rooms good enough for a party blink: "
     "tap one twice to lodge it. A party that finds no free room good enough leaves, and so "
     "does one you send away."},
    {"The night", "howto_night.png",
     "Tap a lodger's door: its board shows a chip with the price of sending the party out. Tap "
     "the chip and the party goes out by its door; it fights for as many seconds as its "
     "satisfaction, then walks home, and its door blinks when it can go again. Tap a fighter, "
     "then its gold chip, to power it up. The defences on the bar charge and light up when "
     "ready; warriors and magicians go on the ring markers. A monster past the fallen main "
     "door loses the night."},
    {"The morning", "howto_morning.png",
     "Serve breakfast at the kettle: every dish chosen raises each party's satisfaction, and a "
     "happy party comes back. Leave by the main door to start the next day."},
}};

}  // namespace

// The span views the constant table without copying it, and stays valid for the whole run.
std::span<const HowToPage> howToPlayPages()
{
    return kPages;
}

// Turning a page calls this function again with another index, so no current page is stored
// anywhere. The buttons hold `overlay` by reference, so it must outlive their actions.
void openHowToPlay(HostOverlay& overlay, int index)
{
    const int count = static_cast<int>(kPages.size());
    // Clamped so that kPages[page] is always in range: with five pages, -3 opens page 0 and 9
    // opens page 4.
    const int page = index < 0 ? 0 : (index >= count ? count - 1 : index);
    // Two buttons, as many as the dialog holds side by side: on to the next page (from the
    // last, back to the first) and back to the game.
    std::vector<HostOverlay::Button> buttons;
    // On page 3, 4 < 5 holds and Next opens page 4; on page 4 the test fails and the button leads
    // back to page 0.
    if (page + 1 < count) {
        buttons.push_back({"Next", [&overlay, page] { openHowToPlay(overlay, page + 1); }});
    } else {
        buttons.push_back({"First page", [&overlay] { openHowToPlay(overlay, 0); }});
    }
    buttons.push_back({"Play", nullptr});
    // Pages count from 0 in the code and from 1 in the title: page 0 reads "The day (1/5)".
    overlay.openDialog(std::string(kPages[page].title) + " (" + std::to_string(page + 1) + "/" +
                           std::to_string(count) + ")",
                       {kPages[page].text}, std::move(buttons),
                       HostSetup::howToFolder() + kPages[page].picture);
}

}  // namespace common
