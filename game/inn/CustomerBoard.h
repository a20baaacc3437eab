// The guest board: the card that shows one party with portraits, captions, levels, the return
// gauge and the satisfaction.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/CustomInterger.h"

// The board's origin is the top centre of its card; the visible member rows stack downwards
// from the first row position without gaps.
class CustomerBoard : public engine::Node {
public:
    // One member as the callers hand it over: unit kind, level and three further values (the
    // board keeps two of them and shows none).
    using MemberEntry = std::array<std::int32_t, 5>;
    using MemberEntries = std::array<MemberEntry, Setting::kMemberCount>;

    static CustomerBoard* create(Setting& setting);
    bool init(Setting& setting);

    // Fills the board for a party of `count` members (1-4 chooses the card; other counts keep
    // the card shown before); the satisfaction shows as two dashes until one is set.
    void settingCutomerInfo(int count, const MemberEntries& members, std::int32_t exponent);
    // Fills the board from the save record's party in that roster slot, satisfaction
    // included. Answers the count of non-empty members.
    int settingSavedParty(int party);
    void setSatisfaction(std::int32_t value);
    // The return gauges: empty at 40 and below, full at 60 and above.
    void setExponent(std::int32_t exponent);

    // One portrait: the front stand of the unit kind.
    void frontStand(engine::Sprite* portrait, std::int32_t kind);
    // One caption: the unit kind's "job_%d.png".
    void changeJobCaption(engine::Sprite* caption, std::int32_t kind);
    // All four portraits from the member entries.
    void changeCutomerImage();

    // Parts of the board by member row 0-3 (dash marks 0-1), for the callers and tests.
    engine::Sprite* getBackground(int count) const { return backgrounds_.at(count - 1).get(); }
    engine::Sprite* getRow(int n) const { return rows_.at(n).get(); }
    engine::Sprite* getPortrait(int n) const { return portraits_.at(n).get(); }
    engine::Sprite* getCaption(int n) const { return captions_.at(n).get(); }
    CustomInterger* getLevelDisplay(int n) const { return levelDisplays_.at(n).get(); }
    engine::Sprite* getGauge(int n) const { return gauges_.at(n).get(); }
    CustomInterger* getSatisfactionDisplay() const { return satisfactionDisplay_.get(); }
    engine::Sprite* getDashMark(int i) const { return dashMarks_.at(i).get(); }

private:
    template <class T>
    using Four = std::array<engine::RefPtr<T>, Setting::kMemberCount>;

    // Unit kind, level and the next two values of each member.
    std::array<std::array<std::int32_t, 4>, Setting::kMemberCount> members_{};
    Four<engine::Sprite> backgrounds_;
    Four<engine::Sprite> rows_;
    Four<engine::Sprite> portraits_;
    Four<engine::Sprite> captions_;
    Four<CustomInterger> levelDisplays_;
    Four<engine::Sprite> gauges_;
    engine::RefPtr<CustomInterger> satisfactionDisplay_;
    std::array<engine::RefPtr<engine::Sprite>, 2> dashMarks_;
    Setting* setting_ = nullptr;
};
