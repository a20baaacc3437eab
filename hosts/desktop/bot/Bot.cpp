// The bot's rules, phase by phase: what it looks for on the screen and where it taps.
#include "hosts/desktop/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace desktop::bot {

namespace {

constexpr int kRooms = 8;
constexpr int kPieces = 5;  // bed, sofa, bath, table, floor
constexpr int kTopGrade = 4;
constexpr int kTopToolLevel = 5;
constexpr int kTopLivingGrade = 4;
constexpr engine::Vec2 kMiddle{320.0f, 568.0f};
constexpr float kButtonReach = 320.0f;  // a pointed-at button is smaller than half the screen
// Frames before a hand that still points at what was tapped is tapped again.
constexpr std::uint64_t kHandPatience = 240;

// The door gauges' bars stand at these design points (their left end, at mid height).
constexpr engine::Vec2 kMainDoorGauge{280.0f, 106.0f};
// The gauge shows hit points over the door's full hit points, 30 for each door level.
constexpr int kDoorHpPerLevel = 30;

constexpr const char* kPieceNames[kPieces] = {"bed", "sofa", "bath", "table", "floor"};
constexpr const char* kToolButtons[] = {"p_door.png",  "p_taiho.png",  "p_shoukan.png",
                                        "p_mahou.png", "p_senshi.png", "p_torabasami_1.png"};
constexpr const char* kToolLevelKeys[] = {"DOOR_LEVEL",         "CANNON_LEVEL",
                                          "SUMMON_LEVEL",       "TOOL_MAGICIAN_LEVEL",
                                          "TOOL_SOLDIER_LEVEL", "TRAP_LEVEL"};
// The command bar in the night, in the order the defences are tried.
constexpr const char* kNightTools[] = {"p_doortoge.png", "p_taiho.png", "p_shoukan.png",
                                       "p_senshi.png",   "p_mahou.png", "p_torabasami_1.png"};
// Upgrade offers: the pictures that ask (bought ones end in "b.png").
constexpr const char* kOfferPrefixes[] = {"w_bed_",   "w_sofa_",    "w_bath_",   "w_table_",
                                          "w_floor_", "w_door_",    "w_cannon_", "w_monster_",
                                          "w_magic_", "w_soldier_", "w_trap_",   "w_room_"};
constexpr int kNobody = 20;    // an empty member slot
constexpr int kMerchant = 19;  // sells an item at closing time
// Units that never fight: the traveller, the merchant and the like.
constexpr int kNonFighters[] = {17, 18, 19};

std::string numbered(const char* format, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string numbered(const char* format, int a, int b)
{
    char name[48];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

bool onScreen(const Seen& seen)
{
    return seen.centre.x >= 0.0f && seen.centre.x <= 640.0f && seen.centre.y >= 0.0f &&
           seen.centre.y <= 1136.0f;
}

// An upgrade window's picture: an offer that asks ("w_bed_2.png"), or when `bought` the
// picture after the purchase ("w_bed_2b.png").
bool isUpgradePicture(std::string_view picture, bool bought)
{
    const bool endsInB = picture.size() > 5 && picture.substr(picture.size() - 5) == "b.png";
    return endsInB == bought &&
           std::any_of(std::begin(kOfferPrefixes), std::end(kOfferPrefixes),
                       [&](const char* prefix) { return picture.rfind(prefix, 0) == 0; });
}

bool white(const Seen& seen)
{
    return seen.colour.r == 255 && seen.colour.g == 255 && seen.colour.b == 255;
}

// The gold the save holds (the counter shows the same).
std::int32_t gold()
{
    return Screen::value("GOLD");
}

}  // namespace

Bot::Bot(BotPolicy policy, int level) : policy_(std::move(policy)), level_(level) {}

std::optional<engine::Vec2> Bot::beforeFrame(std::uint64_t frame)
{
    frame_ = frame;
    if (frame < nextLook_ || ending_ || !stuck_.empty()) {
        return std::nullopt;
    }
    nextLook_ = frame + kLookFrames;
    std::optional<engine::Vec2> tap = decide();
    if (tap) {
        engine::Log::info("bot", "frame %llu status %d: tap %.0f %.0f",
                          static_cast<unsigned long long>(frame), status_, tap->x, tap->y);
    }
    return tap;
}

std::optional<engine::Vec2> Bot::tapOn(const Seen* seen, int waitFrames)
{
    if (seen == nullptr) {
        return std::nullopt;
    }
    return tapAt(seen->centre, waitFrames);
}

std::optional<engine::Vec2> Bot::tapAt(engine::Vec2 at, int waitFrames)
{
    nextLook_ = frame_ + static_cast<std::uint64_t>(waitFrames);
    return at;
}

std::optional<engine::Vec2> Bot::decide()
{
    screen_.look();
    status_ = Screen::value("GAME_STATUS");

    // What would tell a player that something happened: the status, the gold, the buttons.
    std::string buttons;
    for (const Seen& seen : screen_.seen()) {
        if (seen.tappable) {
            buttons += ' ';
            buttons += seen.picture;
        }
    }
    std::string sight = std::to_string(status_) + ' ' + std::to_string(gold()) + buttons;
    if (sight != lastSight_) {
        lastSight_ = std::move(sight);
        sightSince_ = frame_;
    } else if (frame_ - sightSince_ > kStuckFrames) {
        stuck_ = "nothing changed for " + std::to_string(kStuckFrames / 60) + " s in status " +
                 std::to_string(status_) + ", chapter " +
                 std::to_string(Screen::value("CURRENT_STAGE")) + "; buttons:" + buttons;
        if (dayOpen_) {
            finishDay();
        }
        return std::nullopt;
    }

    for (const char* picture : {"title.png", "title_hard.png", "title_chaos.png"}) {
        if (screen_.find(picture) != nullptr) {
            return title();
        }
    }
    if (status_ == 3) {
        ending_ = true;
        if (dayOpen_) {
            finishDay();
        }
        return std::nullopt;
    }
    if (status_ == 6 && lastStatus_ != 6) {
        startDay();
    }
    if (status_ == 11 && !battleSeen_) {
        battleSeen_ = true;
        day_.fought = true;
        day_.chapter = Screen::value("CURRENT_STAGE");
        day_.partiesLodged = 0;
        for (int room = 0; room < kRooms; ++room) {
            day_.partiesLodged += Screen::value(numbered("ROOM%d_RESERVE", room), 8) != 8;
        }
    }
    lastStatus_ = status_;

    if (Screen::value("IS_TUTORIAL", 1) != 0) {
        return tutorial();
    }
    switch (status_) {
        case 1:
            return breakfast();
        case 2:
            return tapAt(kMiddle, 30);  // the story's pages
        case 6:
            return preparation();
        case 7:
            return reception();
        case 9:
            return closingTime();
        case 11:
            return battle();
        case 12:
            return tapOn(screen_.find("b_restart.png", true));
        case 13:
            return battleOver();
        default:
            return std::nullopt;  // the walks of the morning and the evening call
    }
}

std::optional<engine::Vec2> Bot::title()
{
    if (const Seen* resume = screen_.find("w_continue.png", true)) {
        return tapOn(resume, 90);
    }
    if (const Seen* start = screen_.find("start.png", true)) {
        if (Screen::value("GAME_LEVEL") != level_) {
            return tapOn(screen_.find(numbered("mode_%d.png", level_ + 1), true));
        }
        return tapOn(start, 90);
    }
    return tapAt({320.0f, 200.0f}, 60);  // the opening pages turn at a tap
}

std::optional<engine::Vec2> Bot::tutorial()
{
    for (const char* window : {"tutorial_1.png", "tutorial_11.png"}) {
        if (screen_.find(window) != nullptr) {
            return tapAt(kMiddle, 30);
        }
    }
    for (const Seen* hand : screen_.all("hand.png")) {
        if (!onScreen(*hand)) {
            continue;
        }
        // A hand that still points where it did is waiting for the game, not for a tap
        // (the bounce moves it by at most 30 points).
        const bool same =
            std::hypot(hand->anchor.x - handTappedAt_.x, hand->anchor.y - handTappedAt_.y) < 40.0f;
        if (same && frame_ - handTappedFrame_ < kHandPatience) {
            return std::nullopt;
        }
        handTappedAt_ = hand->anchor;
        handTappedFrame_ = frame_;
        return tapOn(screen_.nearestButton(hand->top, kButtonReach), 30);
    }
    switch (status_) {
        case 1:
            return screen_.find("w_gameover.png") != nullptr ? tapAt(kMiddle, 30) : std::nullopt;
        case 2:
            return tapAt(kMiddle, 30);
        case 7:
            return reception();
        case 11:
            return battle();
        case 13:
            return battleOver();
        default:
            return std::nullopt;
    }
}

// --- The day ---

void Bot::startDay()
{
    if (dayOpen_) {
        finishDay();
    }
    day_ = DayRow{};
    day_.day = Screen::value("DAY");
    day_.chapter = Screen::value("CURRENT_STAGE");
    day_.difficulty = Screen::value("GAME_LEVEL");
    day_.goldBefore = Screen::value("GOLD", -1) >= 0 ? gold() : screen_.number("w_gold.png");
    reserve_ =
        static_cast<std::int32_t>(static_cast<float>(day_.goldBefore) * policy_.reserveShare);
    furnishedToday_.clear();
    servedToday_ = false;
    battleSeen_ = false;
    nightLost_ = false;
    streakCounted_ = false;
    sortieAsked_.clear();
    merchantsAsked_.clear();
    dayOpen_ = true;
    planPass();
}

void Bot::finishDay()
{
    day_.goldAfter = gold();
    day_.won = day_.fought && day_.won && !nightLost_;
    if (nightLost_) {
        day_.doorHp = 0;  // a night is lost only past a fallen main door
    }
    day_.roomsFurnished = static_cast<int>(furnishedToday_.size());
    day_.roster = 0;
    day_.experience = 0;
    for (int party = 0; party < kRooms; ++party) {
        if (Screen::value(numbered("IS_PARTY%d", party)) == 0) {
            continue;
        }
        ++day_.roster;
        for (int member = 0; member < 4; ++member) {
            day_.experience += Screen::value(numbered("PARTY%d_MEMBER%d_EXP", party, member));
        }
    }
    day_.items = 0;
    for (int item = 0; item < 12; ++item) {
        day_.items += Screen::value(numbered("ITEM_COUNT%d", item));
    }
    days_.push_back(day_);
    dayOpen_ = false;
}

void Bot::planPass()
{
    jobs_.clear();
    boughtThisPass_ = false;
    std::vector<Job> rooms;
    for (int room = 0; room < kRooms; ++room) {
        rooms.push_back({Errand::Room, room});
    }
    std::vector<Job> tools;
    for (const int kind : policy_.toolOrder) {
        if (Screen::value(kToolLevelKeys[kind], 1) < kTopToolLevel) {
            tools.push_back({Errand::Tool, kind});
        }
    }
    const std::vector<Job>& first = policy_.defencesFirst ? tools : rooms;
    const std::vector<Job>& second = policy_.defencesFirst ? rooms : tools;
    jobs_.insert(jobs_.end(), first.begin(), first.end());
    jobs_.insert(jobs_.end(), second.begin(), second.end());
    if (policy_.serveBreakfast && Screen::value("LIVING_INTERIOR_GRADE") < kTopLivingGrade) {
        jobs_.push_back({Errand::Living, 0});
    }
}

bool Bot::livingViewOpen() const
{
    // The living quarters lie below the inn: scrolled into view, their book is high up.
    const Seen* book = screen_.find("book.png", true);
    return book != nullptr && book->centre.y > 568.0f && onScreen(*book);
}

bool Bot::afford(const std::string& offerPicture) const
{
    const std::int32_t budget = gold() - reserve_;
    if (budget <= 0) {
        return false;
    }
    if (auto known = price_.find(offerPicture); known != price_.end()) {
        return known->second <= budget;
    }
    if (auto failed = moreThan_.find(offerPicture); failed != moreThan_.end()) {
        return gold() > failed->second;
    }
    return true;
}

std::optional<engine::Vec2> Bot::offer()
{
    std::string asked;
    for (const Seen& seen : screen_.seen()) {
        if (!seen.hidden && isUpgradePicture(seen.picture, false)) {
            asked = seen.picture;
        }
    }
    if (!asked.empty() && afford(asked)) {
        pendingOffer_ = asked;
        goldAtOffer_ = gold();
        return tapOn(screen_.find("w_yes.png", true), 20);
    }
    roomDone_ = true;
    return tapOn(screen_.find("w_no.png", true), 20);
}

bool Bot::settleOffer()
{
    // What the last yes brought: the price paid, or a sign that it costs more than the gold.
    const bool shortage = screen_.find("w_shortage.png") != nullptr;
    if (pendingOffer_.empty()) {
        return shortage;
    }
    const std::int32_t now = gold();
    if (now < goldAtOffer_) {
        price_[pendingOffer_] = goldAtOffer_ - now;
        boughtThisPass_ = true;
        if (screen_.find("room.png") != nullptr) {
            for (int room = 0; room < kRooms; ++room) {
                if (screen_.find(numbered("door_b%d.png", room + 1), true) != nullptr) {
                    furnishedToday_.insert(room);
                }
            }
        }
        pendingOffer_.clear();
        roomDone_ = true;
    } else if (shortage) {
        moreThan_[pendingOffer_] = goldAtOffer_;
        pendingOffer_.clear();
        roomDone_ = true;
    }
    return shortage;
}

std::optional<engine::Vec2> Bot::closingTime()
{
    if (settleOffer()) {
        return tapAt(kMiddle, 20);  // the shortage note closes at a tap
    }
    if (const Seen* buy = screen_.find("w_buy.png", true)) {
        std::string item;
        for (int number = 1; number <= 12; ++number) {
            if (screen_.find(numbered("w_buy_%d.png", number)) != nullptr) {
                item = numbered("w_buy_%d.png", number);
            }
        }
        if (!item.empty() && afford(item)) {
            pendingOffer_ = item;
            goldAtOffer_ = gold();
            return tapOn(buy, 20);
        }
        return tapOn(screen_.find("b_shop_close.png", true), 20);
    }
    if (policy_.buyItems) {
        for (int room = 0; room < kRooms; ++room) {
            if (merchantsAsked_.count(room) != 0) {
                continue;
            }
            for (const Seen* plate : screen_.all(numbered("door_%dp.png", room + 1), false, true)) {
                if (plate->moving()) {
                    merchantsAsked_.insert(room);
                    return tapOn(screen_.find(numbered("door_%d.png", room + 1), true), 30);
                }
            }
        }
    }
    return tapOn(screen_.find("w_close.png", true), 60);
}

std::optional<engine::Vec2> Bot::preparation()
{
    const bool shortage = settleOffer();
    if (screen_.find("w_yes.png", true) != nullptr) {
        return offer();
    }
    bool resultShown = shortage;
    for (const Seen& seen : screen_.seen()) {
        if (seen.hidden) {
            continue;
        }
        resultShown = resultShown || isUpgradePicture(seen.picture, true);
        // At the top level a tool shows its picture with no yes to tap.
        if (isUpgradePicture(seen.picture, false) && screen_.find("room.png") == nullptr) {
            resultShown = true;
        }
    }
    if (resultShown) {
        pendingOffer_.clear();
        return tapAt(kMiddle, 12);  // any tap closes the window
    }

    if (screen_.find("room.png") != nullptr) {
        for (int room = 0; room < kRooms; ++room) {
            if (screen_.find(numbered("door_b%d.png", room + 1), true) != nullptr) {
                return inRoom(room);
            }
        }
        return std::nullopt;  // the room view is still fading in
    }
    if (livingViewOpen()) {
        if (inLiving_ && !roomDone_ && Screen::value("LIVING_INTERIOR_GRADE") < kTopLivingGrade) {
            const int grade = Screen::value("LIVING_INTERIOR_GRADE");
            roomDone_ = true;  // one offer a pass
            return tapOn(screen_.find(numbered("i_wbed_%d.png", grade + 1), true), 20);
        }
        inLiving_ = false;
        return tapOn(screen_.find("door_b.png", true), 30);
    }
    while (!jobs_.empty()) {
        const Job job = jobs_.front();
        jobs_.erase(jobs_.begin());
        roomDone_ = false;
        switch (job.errand) {
            case Errand::Room:
                if (const Seen* door = screen_.find(numbered("door_%d.png", job.index + 1), true)) {
                    return tapOn(door, 40);
                }
                break;
            case Errand::Tool:
                if (Screen::value(kToolLevelKeys[job.index], 1) < kTopToolLevel) {
                    return tapOn(screen_.find(kToolButtons[job.index], true), 20);
                }
                break;
            case Errand::Living:
                inLiving_ = true;
                return tapOn(screen_.find("door_b.png", true), 40);
        }
    }
    if (boughtThisPass_ && gold() > reserve_) {
        planPass();
        return std::nullopt;
    }
    return tapOn(screen_.find("w_open.png", true), 60);
}

std::optional<engine::Vec2> Bot::inRoom(int room)
{
    const Seen* exit = screen_.find(numbered("door_b%d.png", room + 1), true);
    if (roomDone_) {
        return tapOn(exit, 30);
    }
    const int step = Screen::value(numbered("ROOM%d_PRICE_INDEX", room), 1);
    if (const Seen* cursor = screen_.find("cursor.png")) {
        // The list is open: its steps lie 50 apart below the plate's place.
        const engine::Vec2 origin{cursor->anchor.x - 10.0f, cursor->anchor.y - 9.0f + 50.0f * step};
        return tapAt({origin.x + 90.0f, origin.y + 28.0f - 50.0f * policy_.priceStep}, 70);
    }
    if (step != policy_.priceStep) {
        if (const Seen* plate = screen_.find("w_yadodai.png")) {
            return tapAt({plate->anchor.x + 90.0f, plate->anchor.y + 28.0f}, 12);
        }
    }
    for (int grade = 1; grade <= kTopGrade + 1; ++grade) {
        if (const Seen* unmade = screen_.find(numbered("i_bed_%db.png", grade), true)) {
            return tapOn(unmade, 12);
        }
    }
    int lowest = 0;
    int lowestGrade = kTopGrade;
    for (int piece = 0; piece < kPieces; ++piece) {
        const int grade = Screen::value(numbered("ROOM%d_INTERIOR%d", room, piece));
        if (grade < lowestGrade) {
            lowest = piece;
            lowestGrade = grade;
        }
    }
    if (lowestGrade >= kTopGrade) {
        roomDone_ = true;
        return tapOn(exit, 30);
    }
    const std::string name =
        "i_" + std::string(kPieceNames[lowest]) + "_" + std::to_string(lowestGrade + 1) + ".png";
    const Seen* piece = screen_.find(name, true);
    if (piece == nullptr) {
        roomDone_ = true;
        return tapOn(exit, 30);
    }
    return tapAt(screen_.uncovered(*piece), 20);
}

// --- The evening ---

std::optional<engine::Vec2> Bot::reception()
{
    const Seen* refuse = screen_.find("w_refuse.png", true);
    if (refuse == nullptr) {
        return std::nullopt;
    }
    if (policy_.refuseNonFighters) {
        bool fighter = false;
        bool anyone = false;
        for (int kind = 0; kind <= 25; ++kind) {
            if (screen_.find(numbered("job_%d.png", kind)) != nullptr) {
                anyone = true;
                fighter = fighter || std::find(std::begin(kNonFighters), std::end(kNonFighters),
                                               kind) == std::end(kNonFighters);
            }
        }
        if (anyone && !fighter && !wantMerchant()) {
            return tapOn(refuse, 30);
        }
    }
    std::vector<int> guests;
    for (int kind = 0; kind <= 25; ++kind) {
        for (std::size_t n = screen_.all(numbered("job_%d.png", kind)).size(); n > 0; --n) {
            guests.push_back(kind);
        }
    }
    if (policy_.refreshRoster && makesRoom(guests)) {
        return tapOn(refuse, 30);
    }
    int best = -1;
    int bestScore = -1;
    for (int room = 0; room < kRooms; ++room) {
        bool offered = false;
        for (const Seen* plate : screen_.all(numbered("door_%dp.png", room + 1), false, true)) {
            offered = offered || plate->moving();
        }
        const int score = offered ? (policy_.pairUp ? pairing(guests, room) : 0) : -1;
        if (score > bestScore) {
            best = room;
            bestScore = score;
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    // The first tap chooses the room, the second gives it.
    const Seen* door = screen_.find(numbered("door_%d.png", best + 1), true);
    if (door == nullptr) {
        return std::nullopt;
    }
    nextLook_ = frame_ + 6;
    return door->centre;
}

bool Bot::wantMerchant() const
{
    if (!policy_.buyItems || gold() < policy_.merchantGold ||
        screen_.find(numbered("job_%d.png", kMerchant)) == nullptr) {
        return false;
    }
    for (int party = 0; party < kRooms; ++party) {
        for (int member = 0; member < 4; ++member) {
            if (Screen::value(numbered("PARTY%d_MEMBER%d", party, member), kNobody) == kMerchant) {
                return false;  // one merchant on the roster is enough
            }
        }
    }
    return true;
}

bool Bot::makesRoom(const std::vector<int>& guests)
{
    // Only a returning party meets a full roster at the counter.
    std::vector<std::vector<int>> roster;
    for (int party = 0; party < kRooms; ++party) {
        if (Screen::value(numbered("IS_PARTY%d", party)) == 0) {
            return false;
        }
        std::vector<int> kinds;
        for (int member = 0; member < 4; ++member) {
            const int kind = Screen::value(numbered("PARTY%d_MEMBER%d", party, member), kNobody);
            if (kind != kNobody) {
                kinds.push_back(kind);
            }
        }
        roster.push_back(kinds);
    }
    const auto hosts = [](const std::vector<int>& kinds) {
        return std::any_of(kinds.begin(), kinds.end(),
                           [](int kind) { return kind == 0 || kind == 22; });
    };
    const bool hostWithRoom = std::any_of(roster.begin(), roster.end(), [&](const auto& kinds) {
        return hosts(kinds) && kinds.size() < 4;
    });
    return !hostWithRoom && guests.size() == 1 && !hosts(guests);
}

std::vector<int> Bot::lodgers(int room)
{
    std::vector<int> kinds;
    const int party = Screen::value(numbered("ROOM%d_RESERVE", room), kRooms);
    if (party < 0 || party >= kRooms) {
        return kinds;
    }
    for (int member = 0; member < 4; ++member) {
        const int kind = Screen::value(numbered("PARTY%d_MEMBER%d", party, member), kNobody);
        if (kind != kNobody) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

int Bot::pairing(const std::vector<int>& guests, int room)
{
    // After a won night a lone adventurer may join a party led by a brave across the corridor
    // (the room four doors on); these are the kinds that host and the kinds that never join.
    constexpr int kHosts[] = {0, 22};
    constexpr int kNeverJoin[] = {0, 6, 16, 18, 19, 21, 22};
    const auto any = [](const std::vector<int>& kinds, const auto& list) {
        return std::any_of(kinds.begin(), kinds.end(), [&](int kind) {
            return std::find(std::begin(list), std::end(list), kind) != std::end(list);
        });
    };
    const std::vector<int> across = lodgers((room + 4) % kRooms);
    const bool host = any(guests, kHosts);
    const bool joiner = !guests.empty() && !any(guests, kNeverJoin);
    if (host) {
        return !across.empty() && !any(across, kNeverJoin) ? 2 : across.empty() ? 1 : 0;
    }
    if (joiner) {
        return any(across, kHosts) && across.size() < 4 ? 2 : across.empty() ? 1 : 0;
    }
    // Others keep the rooms facing a host or a joiner free for a partner.
    return across.empty() || (!any(across, kHosts) && any(across, kNeverJoin)) ? 1 : 0;
}

// --- The night ---

void Bot::watchBattle()
{
    // The banners say how the night ended.
    if (screen_.find("stageclear.png") != nullptr) {
        day_.won = true;
    }
    if (screen_.find("youlose.png") != nullptr) {
        nightLost_ = true;
    }
    // The wave counter shows the wave being fought and how many there are.
    const std::vector<int> waves = screen_.numbers("wave.png");
    if (waves.size() == 2 && waves[1] > 0) {
        day_.wavesBeaten = day_.won ? waves[1] : std::max(0, waves[0] - 1);
    }
    for (const Seen* bar : screen_.all("gauge_1.png")) {
        if (std::hypot(bar->anchor.x - kMainDoorGauge.x, bar->anchor.y - kMainDoorGauge.y) < 4.0f) {
            day_.doorHp = static_cast<int>(
                std::lround(bar->scaleX *
                            static_cast<float>(kDoorHpPerLevel * Screen::value("DOOR_LEVEL", 1))));
        }
    }
}

std::optional<engine::Vec2> Bot::battle()
{
    watchBattle();
    // A placing or trap marker waiting for its spot: the one nearest the main door.
    for (const char* marker : {"trap_position.png", "unit_point.png"}) {
        const Seen* lowest = nullptr;
        for (const Seen* spot : screen_.all(marker, true)) {
            if (lowest == nullptr || spot->centre.y < lowest->centre.y) {
                lowest = spot;
            }
        }
        if (lowest != nullptr) {
            return tapOn(lowest, 12);
        }
    }
    // A sortie offered at a door.
    for (int price = 1; price <= 30; ++price) {
        if (const Seen* chip = screen_.find(numbered("c_%d.png", price), true)) {
            return tapOn(chip, 12);
        }
    }
    const Seen* outerDoor = screen_.find("door_a.png", true);
    if (outerDoor != nullptr && policy_.openOuterDoor) {
        return tapOn(outerDoor, 12);
    }
    bool monsters = false;  // in the corridor, below the outer door
    for (const char* sheet :
         {"enemy.png", "enemy_boss.png", "enemy_boss2.png", "enemy_boss3.png"}) {
        for (const Seen* monster : screen_.all(sheet)) {
            monsters = monsters || (monster->centre.y < 1000.0f && monster->centre.y > 0.0f);
        }
    }
    // A party fights for as many seconds as its satisfaction, counted from the outer door's
    // fall: it goes out before that, or when monsters are in the corridor to meet it. A door
    // whose chip did not come holds a party that is out: it is asked again later.
    constexpr std::uint64_t kSortieRetryFrames = 600;
    for (int room = 0; room < kRooms && (outerDoor != nullptr || monsters); ++room) {
        const auto asked = sortieAsked_.find(room);
        if (asked != sortieAsked_.end() && frame_ - asked->second < kSortieRetryFrames) {
            continue;
        }
        if (!screen_.all(numbered("door_%dp.png", room + 1), false, true).empty()) {
            if (const Seen* door = screen_.find(numbered("door_%d.png", room + 1), true)) {
                sortieAsked_[room] = frame_;
                return tapOn(door, 12);
            }
        }
    }
    if (outerDoor != nullptr || !monsters) {
        return std::nullopt;  // nobody strikes before the outer door is down
    }
    // A charged defence that did not fire (a fighter with no free spot to stand on) is tried
    // again only a while later, so that the rest still get their turn.
    constexpr std::uint64_t kToolRetryFrames = 300;
    for (const char* tool : kNightTools) {
        const Seen* button = screen_.find(tool, true);
        const auto tried = toolTriedAt_.find(tool);
        if (button != nullptr && white(*button) &&
            (tried == toolTriedAt_.end() || frame_ - tried->second > kToolRetryFrames)) {
            toolTriedAt_[tool] = frame_;
            return tapOn(button, 12);
        }
    }
    return policy_.powerUps ? powerUp() : std::nullopt;
}

std::optional<engine::Vec2> Bot::powerUp()
{
    constexpr std::uint64_t kPowerUpFrames = 660;  // a power-up lasts 600
    std::vector<const Seen*> bodies = screen_.all("unit.png");
    const std::vector<const Seen*> special = screen_.all("unit_2.png");
    bodies.insert(bodies.end(), special.begin(), special.end());
    for (const Seen* tap : screen_.all("b_empty.png", true)) {
        if (tap->centre.x < 60.0f || tap->centre.x > 580.0f || tap->centre.y < 100.0f ||
            tap->centre.y > 1000.0f) {
            continue;
        }
        const bool overFighter = std::any_of(bodies.begin(), bodies.end(), [&](const Seen* body) {
            return std::hypot(body->centre.x - tap->centre.x, body->centre.y - tap->centre.y) <
                   8.0f;
        });
        const std::pair<int, int> spot{static_cast<int>(tap->centre.x) / 20,
                                       static_cast<int>(tap->centre.y) / 20};
        const auto last = poweredAt_.find(spot);
        if (overFighter && (last == poweredAt_.end() || frame_ - last->second > kPowerUpFrames)) {
            poweredAt_[spot] = frame_;
            return tapOn(tap, 6);
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> Bot::battleOver()
{
    watchBattle();
    if (selecting_ > 0) {
        return selectStage(selecting_);
    }
    if (const Seen* next = screen_.find("w_next.png", true)) {
        if (!streakCounted_) {
            streakCounted_ = true;
            lossStreak_ = nightLost_ ? lossStreak_ + 1 : 0;
        }
        const int chapter = Screen::value("CURRENT_STAGE");
        if (nightLost_ && lossStreak_ >= policy_.grindAfterLosses && chapter > 1) {
            selecting_ = std::max(1, chapter - (lossStreak_ - policy_.grindAfterLosses + 1));
            return tapOn(screen_.find("w_stageselect.png", true), 40);
        }
        return tapOn(next, 60);
    }
    if (screen_.find("w_clear.png") != nullptr) {
        return tapAt(kMiddle, 30);  // the reward window closes at a tap
    }
    return std::nullopt;
}

std::optional<engine::Vec2> Bot::selectStage(int chapter)
{
    constexpr int kChaptersPerPage = 10;
    const int wanted = (chapter - 1) / kChaptersPerPage + 1;
    for (int page = 1; page <= 3; ++page) {
        const Seen* picture = screen_.find(numbered("w_chapter_%d.png", page));
        if (picture == nullptr) {
            continue;
        }
        // Positions on the page are from its lower left corner.
        const engine::Vec2 corner{picture->centre.x - picture->size.width / 2,
                                  picture->centre.y - picture->size.height / 2};
        if (page != wanted) {
            // The page's first two buttons lead to the other two pages, in ascending order.
            const int firstOther = page == 1 ? 2 : 1;
            const float x = wanted == firstOther ? 250.0f : 305.0f;
            return tapAt({corner.x + x, corner.y + 444.0f}, 20);
        }
        const int row = (chapter - 1) % kChaptersPerPage;
        if (const Seen* go = screen_.find("w_go.png", true); go != nullptr && pickedRow_) {
            pickedRow_ = false;
            selecting_ = 0;
            return tapOn(go, 60);
        }
        pickedRow_ = true;
        return tapAt({corner.x + 200.0f, corner.y + 396.0f - 40.0f * row}, 20);
    }
    if (const Seen* button = screen_.find("w_stageselect.png", true)) {
        return tapOn(button, 40);  // the window has not opened yet
    }
    selecting_ = 0;  // the menu is gone: nothing to pick from
    return std::nullopt;
}

// --- The morning ---

std::optional<engine::Vec2> Bot::breakfast()
{
    if (screen_.find("w_gameover.png") != nullptr) {
        return tapAt(kMiddle, 30);
    }
    if (const Seen* serve = screen_.find("w_give.png", true)) {
        servedToday_ = true;
        return tapOn(serve, 30);
    }
    bool roster = false;
    for (int party = 0; party < kRooms; ++party) {
        roster = roster || Screen::value(numbered("IS_PARTY%d", party)) != 0;
    }
    if (policy_.serveBreakfast && !servedToday_ && roster) {
        if (const Seen* kettle = screen_.find("kama_1.png", true); kettle && onScreen(*kettle)) {
            return tapOn(kettle, 30);
        }
    }
    return tapOn(screen_.find("door_b.png", true), 60);
}

}  // namespace desktop::bot
