// The game's own buttons and labels that it lays over generated pictures: the sizes their pictures
// are drawn at, and the parts of the pictures under them, where no text may go (or, under an
// opaque mark, where a text goes whole or not at all).
#pragma once

#include <vector>

#include "common/TextProof.h"

namespace gamebuttons {

struct Size {
    int w = 0;
    int h = 0;
};

// The button pictures, drawn at these sizes by the picture generator.
inline constexpr Size kUnlockButton{180, 70};    // w_1000g.png, w_3000g.png, w_6000g.png, ...
inline constexpr Size kYesNoButton{170, 64};     // w_yes.png, w_no.png
inline constexpr Size kContinueButton{180, 64};  // w_continue.png
inline constexpr Size kLevelButton{180, 64};     // mode_1.png, mode_2.png, mode_3.png
inline constexpr Size kStartButton{280, 88};     // start.png
inline constexpr Size kShopCloseButton{48, 48};  // b_shop_close.png

// The labels, drawn at these sizes by the picture and character generators.
inline constexpr Size kJobCaption{154, 40};     // job_0.png ... job_25.png, on the guest board
inline constexpr Size kItemEmptyMark{84, 120};  // w_item_s_1.png ... w_item_s_12.png
inline constexpr Size kChapterSheet{290, 36};   // w_chapter_sheet.png
// One cell of the digit sheet that the game's digit displays show, "number.png".
inline constexpr Size kDigit{28, 25};

// The parts of each kind of picture that the game's buttons cover, given the picture's size.

// The special units' descriptions, w_unit_13.png to w_unit_16.png.
std::vector<textproof::Cover> onSpecialUnitDescription(Size page);
// An upgrade dialog that asks yes or no (not a result, not a piece at its top level).
std::vector<textproof::Cover> onUpgradeOffer(Size dialog);
// title.png, title_hard.png, title_chaos.png.
std::vector<textproof::Cover> onTitle(Size title);
// The opening pages on the title, story_1.png to story_4.png.
std::vector<textproof::Cover> onOpeningPage(Size page);
// The merchant's offers, w_buy_1.png to w_buy_12.png.
std::vector<textproof::Cover> onMerchantOffer(Size offer);
// The guest board's backgrounds, w_status_1.png to w_status_4.png, with rows member rows.
std::vector<textproof::Cover> onGuestBoard(Size board, int rows);
// The breakfast menu, w_menu.png.
std::vector<textproof::Cover> onBreakfastMenu(Size menu);
// The item window, w_item.png.
std::vector<textproof::Cover> onItemWindow(Size window);
// A page of the stage select, w_chapter_1.png to w_chapter_3.png.
std::vector<textproof::Cover> onChapterPage(Size page, int pageNumber);

}  // namespace gamebuttons
