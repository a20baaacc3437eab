// The guest board: building the card once and filling it for each party shown.
#include "game/inn/CustomerBoard.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/TextureCache.h"
#include "game/battle/BattleCharacter.h"
#include "game/save/Setting.h"
#include "game/ui/DigitSheet.h"

namespace {

// Builds all pictures and digit displays once in init and afterwards only refills, moves, shows or
// hides them. settingCutomerInfo copies the handed entries into the board and updates rows, card,
// levels and gauges from them; settingSavedParty gathers such entries from the save record, goes
// through the same path and then adds the satisfaction. The copied entries stay on the board, so
// the portraits can be redrawn later without the caller. The pictures here are indexed by member
// count minus one.
constexpr const char* kBackgrounds[Setting::kMemberCount] = {"w_status_1.png", "w_status_2.png",
                                                             "w_status_3.png", "w_status_4.png"};
constexpr float kRowX = -200.0f;
constexpr float kFirstRowY = -140.0f;
// Row n sits at -140 - 100 * n, so four rows stand at -140, -240, -340 and -440.
constexpr float kRowPitch = 100.0f;  // downwards
// This and the next three places are relative to the member's row; the satisfaction and the dashes
// are placed relative to the board.
constexpr engine::Vec2 kPortraitAt{-24.0f, -24.0f};
constexpr engine::Vec2 kCaptionAt{125.0f, 31.0f};
constexpr engine::Vec2 kLevelAt{312.0f, 44.0f};
constexpr engine::Vec2 kGaugeAt{192.0f, 1.0f};
constexpr engine::Vec2 kSatisfactionAt{114.0f, -40.0f};
constexpr engine::Vec2 kDashesAt[2] = {{128.0f, -40.0f}, {153.0f, -40.0f}};
// The digit displays of the board: two right-aligned digits.
constexpr int kDigits = 2;
constexpr int kPlaceholderNumber = 99;  // shown until the board is first filled
// setExponent multiplies its 0 to 1 share by this, so the picture never reaches its own full
// width.
constexpr float kFullGauge = 0.83f;     // x scale of a full gauge
// The values handed to the board for each saved member beyond its kind and level.
constexpr std::int32_t kSavedEntryExtras[3] = {100, 100, 0};

engine::Sprite* makeSprite(const char* file, engine::Vec2 anchor, engine::Vec2 at)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    // A null sprite is handed on untouched; init tests each result and gives up on the first
    // failure.
    if (sprite != nullptr) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
    }
    return sprite;
}

CustomInterger* makeDisplay(engine::Vec2 at)
{
    CustomInterger* display = CustomInterger::create();
    if (display != nullptr) {
        display->prepareDigitCount(kDigits, DigitSheet::kCellWidth, DigitSheet::kCellHeight, true);
        display->setNumber(kPlaceholderNumber);
        display->setPosition(at);
    }
    return display;
}

}  // namespace

CustomerBoard* CustomerBoard::create(Setting& setting)
{
    return engine::createObject<CustomerBoard>(setting);
}

bool CustomerBoard::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        // Anchored at its top centre on the origin, so every card hangs down from the same point.
        backgrounds_[n] = makeSprite(kBackgrounds[n], {0.5f, 1.0f}, {0.0f, 0.0f});
        if (!backgrounds_[n]) {
            return false;
        }
        // A fresh board shows the card of a full party, matching its four rows.
        backgrounds_[n]->setVisible(n == Setting::kMemberCount - 1);
        addChild(backgrounds_[n], 0);
    }
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        // The row is the parent of the member's portrait, caption, level and gauge, so moving or
        // hiding it takes all four along.
        rows_[n] = makeSprite("b_empty.png", {0.0f, 0.0f}, {kRowX, kFirstRowY - kRowPitch * n});
        portraits_[n] = makeSprite("unit.png", {0.0f, 0.0f}, kPortraitAt);
        captions_[n] = makeSprite("job_1.png", {0.0f, 0.0f}, kCaptionAt);
        levelDisplays_[n] = makeDisplay(kLevelAt);
        gauges_[n] = makeSprite("gauge_4.png", {0.0f, 0.0f}, kGaugeAt);
        if (!rows_[n] || !portraits_[n] || !captions_[n] || !levelDisplays_[n] || !gauges_[n]) {
            return false;
        }
        // Gives the portrait the stand of kind 0 until the first fill brings the real kind.
        frontStand(portraits_[n], 0);
        rows_[n]->addChild(portraits_[n]);
        rows_[n]->addChild(captions_[n]);
        rows_[n]->addChild(levelDisplays_[n]);
        rows_[n]->addChild(gauges_[n]);
        addChild(rows_[n], 2);
    }
    satisfactionDisplay_ = makeDisplay(kSatisfactionAt);
    if (!satisfactionDisplay_) {
        return false;
    }
    // The satisfaction shares its place with the dashes, and only one of the two is to be seen at
    // a time.
    satisfactionDisplay_->setVisible(false);
    addChild(satisfactionDisplay_, 2);
    for (int i = 0; i < 2; ++i) {
        dashMarks_[i] = makeSprite("hyphen.png", {0.5f, 0.5f}, kDashesAt[i]);
        if (!dashMarks_[i]) {
            return false;
        }
        addChild(dashMarks_[i], 4);
    }
    return true;
}

void CustomerBoard::settingCutomerInfo(int count, const MemberEntries& members,
                                       std::int32_t exponent)
{
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        // The length is that of the board's own four-value entry, so the fifth value handed over
        // is dropped and the copy cannot run past the end.
        std::copy_n(members[n].begin(), members_[n].size(), members_[n].begin());
    }
    // Counts the visible rows and serves as the next free place. With members 0 and 2 present, row
    // 2 moves up to -240 instead of -340, leaving no gap.
    int shown = 0;
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        const std::int32_t kind = members_[n][0];
        if (kind == Setting::kEmptyMember) {
            rows_[n]->setVisible(false);
            continue;
        }
        rows_[n]->setVisible(true);
        rows_[n]->setPosition(kRowX, kFirstRowY - kRowPitch * shown);
        ++shown;
        frontStand(portraits_[n], kind);
        changeJobCaption(captions_[n], kind);
    }
    // The card follows the count from the caller, not the rows just shown, so the two must agree.
    // A count of 0 hides no card.
    if (count >= 1 && count <= Setting::kMemberCount) {
        for (int n = 0; n < Setting::kMemberCount; ++n) {
            backgrounds_[n]->setVisible(n == count - 1);
        }
    }
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        // Levels are set for hidden rows as well, which does not show.
        levelDisplays_[n]->setNumber(members_[n][1]);
    }
    satisfactionDisplay_->setVisible(false);
    for (const auto& dash : dashMarks_) {
        dash->setVisible(true);
    }
    setExponent(exponent);
}

int CustomerBoard::settingSavedParty(int party)
{
    MemberEntries entries{};
    int count = 0;
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        const std::int32_t kind = setting_->loadPartyMember(party, m);
        // The order matters: settingCutomerInfo reads the kind from place 0 and the level from
        // place 1.
        entries[m] = {kind, setting_->loadPartyMemberLevel(party, m), kSavedEntryExtras[0],
                      kSavedEntryExtras[1], kSavedEntryExtras[2]};
        if (kind != Setting::kEmptyMember) {
            ++count;
        }
    }
    settingCutomerInfo(count, entries, setting_->loadPartyExponent(party));
    // Must come after settingCutomerInfo, which hides the satisfaction and brings the dashes back.
    setSatisfaction(setting_->loadPartySatisfaction(party));
    return count;
}

void CustomerBoard::setSatisfaction(std::int32_t value)
{
    satisfactionDisplay_->setNumber(value);
    satisfactionDisplay_->setVisible(true);
    for (const auto& dash : dashMarks_) {
        dash->setVisible(false);
    }
}

void CustomerBoard::setExponent(std::int32_t exponent)
{
    // Maps 40 to 0 and 60 to 1. An exponent of 45 gives -5 / 20 + 0.5 = 0.25 and a gauge scale of
    // 0.25 * 0.83, about 0.21. Dividing by 20.0 rather than 20 keeps the fraction.
    const double share = (exponent - 50) / 20.0 + 0.5;
    const float scale = std::clamp(static_cast<float>(share), 0.0f, 1.0f);
    // The exponent belongs to the party, so all four members' gauges get the same length.
    for (const auto& gauge : gauges_) {
        gauge->setScaleX(scale * kFullGauge);
    }
}

void CustomerBoard::frontStand(engine::Sprite* portrait, std::int32_t kind)
{
    // The board shows every unit as itself, in and out of the battle.
    const BattleCharacter::SheetRow at = BattleCharacter::sheetRow(kind, true);
    // The file and the cell come from the same kind and the same flag; if they differed, the
    // rectangle could be cut from the wrong sheet.
    portrait->setDisplayFrame(engine::SpriteFrame::create(
        at.file, BattleCharacter::cellRect(kind, BattleCharacter::kFrameFrontStand, true)));
}

void CustomerBoard::changeJobCaption(engine::Sprite* caption, std::int32_t kind)
{
    // Large enough for any 32-bit kind: at most 11 characters of number, 8 around it and the
    // closing zero make 20.
    char file[32];
    std::snprintf(file, sizeof file, "job_%d.png", kind);
    // Without a texture the caption keeps the picture it had before.
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        caption->setTexture(texture);
    }
}

void CustomerBoard::changeCutomerImage()
{
    for (int n = 0; n < Setting::kMemberCount; ++n) {
        // Uses the kinds copied by the last settingCutomerInfo; before the first one they are 0,
        // the kind init draws.
        frontStand(portraits_[n], members_[n][0]);
    }
}
