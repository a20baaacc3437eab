// Where the game's code places its buttons over the pictures, in design points (origin at the
// lower left), turned into the parts of each picture they cover.
#include "common/GameButtons.h"

namespace gamebuttons {

namespace {

using textproof::buttonOnPicture;
using textproof::Cover;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A button placed on the screen over a picture centred at pictureCentre (both in design points).
textproof::Box overCentredPicture(Size picture, Point pictureCentre, Point button, Size size)
{
    return buttonOnPicture(picture.h, button.x - (pictureCentre.x - picture.w / 2.0),
                           button.y - (pictureCentre.y - picture.h / 2.0), size.w, size.h);
}

}  // namespace

std::vector<Cover> onSpecialUnitDescription(Size page)
{
    // UnitList: the unlock button sits on the description itself.
    return {
        {"the unlock button", buttonOnPicture(page.h, 292, 130, kUnlockButton.w, kUnlockButton.h)}};
}

std::vector<Cover> onUpgradeOffer(Size dialog)
{
    // MainScreen and Room: the dialog at (320, 600), its yes and no buttons beside each other.
    constexpr Point kDialog{320, 600};
    return {{"the yes button", overCentredPicture(dialog, kDialog, {220, 460}, kYesNoButton)},
            {"the no button", overCentredPicture(dialog, kDialog, {420, 460}, kYesNoButton)}};
}

std::vector<Cover> onTitle(Size title)
{
    // MainScreen: the title covers the screen from the origin; continue shows for a saved game,
    // the difficulty buttons and start after the opening pages.
    std::vector<Cover> covers = {
        {"the continue button",
         buttonOnPicture(title.h, 540, 510, kContinueButton.w, kContinueButton.h)},
        {"the start button", buttonOnPicture(title.h, 320, 320, kStartButton.w, kStartButton.h)}};
    for (double x : {120.0, 320.0, 520.0}) {
        covers.push_back({"a difficulty button",
                          buttonOnPicture(title.h, x, 440, kLevelButton.w, kLevelButton.h)});
    }
    return covers;
}

std::vector<Cover> onOpeningPage(Size page)
{
    // Title: a page rests at (320, 360) and rises to (320, 370) as it fades out, under the
    // continue button.
    return {
        {"the continue button", overCentredPicture(page, {320, 370}, {540, 510}, kContinueButton)}};
}

std::vector<Cover> onMerchantOffer(Size offer)
{
    // HawkerWindow: the close button on the offer's top right corner, placed from its centre.
    return {{"the close button", overCentredPicture(offer, {0, 0}, {160, 56}, kShopCloseButton)}};
}

}  // namespace gamebuttons
