// The game's own buttons that it lays over generated pictures: the sizes their pictures are drawn
// at, and the parts of the pictures under them, where no text may go.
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

}  // namespace gamebuttons
