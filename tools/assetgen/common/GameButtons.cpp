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

// A digit display of count digits whose left edge and vertical centre the game places at (x, y)
// in the picture's own points.
textproof::Box digitsOnPicture(double pictureHeight, double x, double y, int count)
{
    return {x, pictureHeight - y - kDigit.h / 2.0, static_cast<double>(kDigit.w * count),
            static_cast<double>(kDigit.h)};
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

std::vector<Cover> onGuestBoard(Size board, int rows)
{
    // CustomerBoard: the background hangs from its top centre; row k's holder stands at
    // (-200, -140 - 100 k) from there, its class caption at (125, 31) and its level digits at
    // (312, 44) in the row; the satisfaction digits at (114, -40).
    const Point top{board.w / 2.0, static_cast<double>(board.h)};
    std::vector<Cover> covers = {
        {"the satisfaction digits", digitsOnPicture(board.h, top.x + 114, top.y - 40, 2)}};
    for (int k = 0; k < rows; ++k) {
        const Point row{top.x - 200, top.y - 140 - 100.0 * k};
        covers.push_back(
            {"a member's class caption",
             {row.x + 125, board.h - (row.y + 31) - kJobCaption.h,
              static_cast<double>(kJobCaption.w), static_cast<double>(kJobCaption.h)}});
        covers.push_back(
            {"a member's level digits", digitsOnPicture(board.h, row.x + 312, row.y + 44, 2)});
    }
    return covers;
}

std::vector<Cover> onBreakfastMenu(Size menu)
{
    // BreakfastMenu: the value and guest digits at (40, 38) and (192, 38), the bill's four at
    // (252, 28). A bill never passes 8 rooms x 4 guests x 9 = 288, so its first digit stays blank.
    return {{"the value digits", digitsOnPicture(menu.h, 40, 38, 2)},
            {"the guest digits", digitsOnPicture(menu.h, 192, 38, 2)},
            {"the bill digits", digitsOnPicture(menu.h, 252 + kDigit.w, 28, 3)}};
}

std::vector<Cover> onItemWindow(Size window)
{
    // ItemWindow: item i's empty mark at (64 + 90 (i mod 4), 350 - 135 (i div 4)), over the
    // item while none is held.
    std::vector<Cover> covers;
    for (int i = 0; i < 12; ++i) {
        covers.push_back({"an item's empty mark",
                          buttonOnPicture(window.h, 64 + 90 * (i % 4), 350 - 135 * (i / 4),
                                          kItemEmptyMark.w, kItemEmptyMark.h),
                          true});
    }
    return covers;
}

std::vector<Cover> onChapterPage(Size page, int pageNumber)
{
    // StageSelectWindow: the lock sheet of row r at (240, 396 - 40 r), on the first page at
    // (240, 395 - 40 r), over a chapter not yet released.
    const double first = pageNumber == 1 ? 395 : 396;
    std::vector<Cover> covers;
    for (int r = 0; r < 10; ++r) {
        covers.push_back(
            {"a chapter's lock sheet",
             buttonOnPicture(page.h, 240, first - 40 * r, kChapterSheet.w, kChapterSheet.h), true});
    }
    return covers;
}

}  // namespace gamebuttons
