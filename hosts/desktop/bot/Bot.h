// A player that plays by taps only: before frame steps it looks at the screen and the save
// (Screen) and answers where to tap, by the rules of its policy (BotPolicy.h says them).
// It never calls into the game; the runner gives its taps through the touch path a finger takes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/desktop/bot/BotPolicy.h"
#include "hosts/desktop/bot/DayReport.h"
#include "hosts/desktop/bot/Screen.h"

namespace desktop::bot {

class Bot {
public:
    // Frames between two looks when nothing was tapped: a quick player's pace.
    static constexpr int kLookFrames = 6;
    // A day cycle that stands still this long (the status and the screen's buttons unchanged)
    // is stuck: the bot gives up and says where.
    static constexpr std::uint64_t kStuckFrames = 60ull * 60 * 20;

    Bot(BotPolicy policy, int level);

    // Called before each frame step with the frames run so far; a point to tap now, or none.
    std::optional<engine::Vec2> beforeFrame(std::uint64_t frame);

    // The ending has been reached.
    bool reachedEnding() const { return ending_; }
    // Why the bot gave up (empty while it plays).
    const std::string& stuck() const { return stuck_; }
    // One row per day finished so far.
    const std::vector<DayRow>& days() const { return days_; }

private:
    enum class Errand { Room, Tool, Living };
    struct Job {
        Errand errand;
        int index;  // room 0-7 or tool kind 0-5
    };

    std::optional<engine::Vec2> decide();
    std::optional<engine::Vec2> title();
    std::optional<engine::Vec2> tutorial();
    std::optional<engine::Vec2> preparation();
    std::optional<engine::Vec2> inRoom(int room);
    std::optional<engine::Vec2> offer();
    std::optional<engine::Vec2> reception();
    std::optional<engine::Vec2> closingTime();
    // The party at the counter is a merchant the bot would keep: it buys items, is rich enough
    // and has no merchant on its roster yet.
    bool wantMerchant() const;
    // The returning lone adventurer at the counter (of these kinds) is best sent away: the
    // roster is full and no party on it could take a joiner, so a newcomer (most often a brave
    // who can lead one) may take its place.
    static bool makesRoom(const std::vector<int>& guests);
    // The unit kinds lodging in a room tonight (none when it is free).
    static std::vector<int> lodgers(int room);
    // How well a party of these kinds fits a room for joining after a won night: 2 a partner
    // across the corridor, 1 a free room across, 0 neither.
    static int pairing(const std::vector<int>& guests, int room);
    // Learns from the screen what the last yes to an offer brought; true while the shortage
    // note shows.
    bool settleOffer();
    std::optional<engine::Vec2> battle();
    std::optional<engine::Vec2> battleOver();
    std::optional<engine::Vec2> selectStage(int chapter);
    std::optional<engine::Vec2> powerUp();
    std::optional<engine::Vec2> breakfast();

    void startDay();
    void finishDay();
    void planPass();
    void watchBattle();
    bool livingViewOpen() const;
    std::optional<engine::Vec2> tapOn(const Seen* seen, int waitFrames = 12);
    std::optional<engine::Vec2> tapAt(engine::Vec2 at, int waitFrames = 12);
    bool afford(const std::string& offerPicture) const;

    BotPolicy policy_;
    int level_;
    Screen screen_;
    std::uint64_t frame_ = 0;
    std::uint64_t nextLook_ = 0;
    int status_ = 0;

    // Progress: the stuck check.
    std::string lastSight_;
    std::uint64_t sightSince_ = 0;
    std::string stuck_;
    bool ending_ = false;

    // The day being played.
    bool dayOpen_ = false;
    int lastStatus_ = 0;
    DayRow day_;
    std::vector<DayRow> days_;
    std::set<int> furnishedToday_;
    std::int32_t reserve_ = 0;  // gold not to be spent today
    std::vector<Job> jobs_;     // this pass's errands
    bool boughtThisPass_ = false;
    bool roomDone_ = false;  // the errand in the open room view is over
    bool servedToday_ = false;
    bool inLiving_ = false;  // the bot walked into the living quarters for an errand

    // Prices learned: an offer's picture to what it cost, or to more than the gold it failed on.
    std::map<std::string, std::int32_t> price_;
    std::map<std::string, std::int32_t> moreThan_;
    std::string pendingOffer_;  // yes tapped on this offer; the gold tells the outcome
    std::int32_t goldAtOffer_ = 0;

    // The guided day: where the hand was when its button was tapped.
    engine::Vec2 handTappedAt_{-1000.0f, -1000.0f};
    std::uint64_t handTappedFrame_ = 0;

    // Closing time: the merchants' rooms asked tonight.
    std::set<int> merchantsAsked_;

    // Night.
    std::map<int, std::uint64_t> sortieAsked_;                // room -> frame its door was tapped
    std::map<std::string, std::uint64_t> toolTriedAt_;        // command bar picture -> frame
    std::map<std::pair<int, int>, std::uint64_t> poweredAt_;  // a fighter's spot -> frame
    int lossStreak_ = 0;                                      // nights lost in a row
    bool streakCounted_ = false;                              // tonight's end is counted
    int selecting_ = 0;       // the chapter being picked in the stage select, 0 = none
    bool pickedRow_ = false;  // its row is tapped; "go" comes next
    bool battleSeen_ = false;
    bool nightLost_ = false;
};

}  // namespace desktop::bot
