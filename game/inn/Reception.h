// The reception: the evening's parties at the counter, from the inn's opening to closing time.
// First every roster party decides whether it comes back; then five or six newcomers are drawn
// and presented one at a time while the roster has room. The rooms a party accepts blink; two
// taps on one of their doors lodge it there, the refuse button sends it away.
#pragma once

#include <array>
#include <cstdint>

#include "game/daycycle/DayFlow.h"
#include "game/save/Setting.h"
#include "game/screen/MainScreen.h"

namespace engine {
class Node;
}

class LivingQuarters;

class Reception {
public:
    struct Member {
        std::int32_t kind = Setting::kEmptyMember;
        std::int32_t level = 1;
        std::int32_t exp = 0;
    };
    // Four member entries in member-slot order: 0-1 the front row, 2-3 the back row.
    using Party = std::array<Member, Setting::kMemberCount>;

    static constexpr int kNoRoom = Setting::kRoomCount;
    static constexpr int kQueueSize = 6;

    // The sequences that wait between steps run on `layer`, which outlives the reception.
    Reception(MainScreen& screen, Setting& setting, DayFlow& flow, engine::Node& layer,
              LivingQuarters& living)
        : screen_(screen), setting_(setting), flow_(flow), layer_(layer), living_(living)
    {
    }

    void startReceptionFase();
    // One step of the reception; runs every frame in status 7.
    void receptionFase();
    // A newly presented party waits at the counter; its rooms blink a moment later.
    void startAllocateNewParty();
    // Blinks the free rooms that reach the party's required grade, or sends it away.
    void flashAssessmentRoom();
    // The no-room bubble over the party, and the party leaving after it.
    void showQuitWindow();
    void quitAction();
    // During the repeater check: the roster party under examination leaves the roster.
    void receptDissolutionParty();
    // The party at the counter is lodged, refused or gone: the next step, or the evening call.
    void completeReserveAction();

    // A room door of the inn picture while a party waits, room 0-7: the first tap on an
    // acceptable door selects it and forecasts the satisfaction, a second tap lodges there.
    void tapDoor(int room);
    // Gives the selected room to the party at the counter.
    void decideLodging();
    // The party walks into room 0-7.
    void actReserveRoom(int room);
    void tapRefuse();

    // 50 + 5 d, within 0-90.
    static std::int32_t culcSatisfaction(std::int32_t match);
    // +3 down to -2 for price index 0-5 of room 0-7.
    std::int32_t priceSettingToSatisfaction(int room) const;
    // How well room 0-7 suits the party at the counter.
    std::int32_t matchValue(int room) const;

    bool isPartyWaiting() const { return counter_ != Counter::kEmpty; }
    bool areRoomsOffered() const
    {
        return counter_ == Counter::kRoomsOffered || counter_ == Counter::kTurnedAway;
    }
    bool isRepeaterCheck() const
    {
        return round_ == Round::kRepeaters || round_ == Round::kRepeaterDrawn;
    }
    int getSelectedRoom() const { return selectedRoom_; }
    int getNewcomerCount() const { return newcomerCount_; }
    const Party& getCurrentParty() const { return currentParty_; }
    int getMemberCount() const { return memberCount_; }
    std::int32_t getWishGrade() const { return wishGrade_; }
    std::int32_t getRequiredRoomGrade() const { return requiredRoomGrade_; }

private:
    // The evening's round, one step a frame: the roster's parties decide one by one whether they
    // come back, then the newcomers' queue is drawn and presented until the last party.
    enum class Round {
        kIdle,           // before the opening
        kRepeaters,      // the next roster slot decides
        kRepeaterDrawn,  // a returning party is presented next frame
        kQueueToDraw,    // the newcomers' queue is drawn on the next frame
        kNewcomers,      // newcomers come while the roster has room
        kLastParty,      // nobody comes after the party at the counter
    };
    // The party at the counter.
    enum class Counter {
        kEmpty,
        kArriving,       // its rooms blink once the flash is scheduled
        kAwaitingFlash,  // the rooms it accepts are about to blink
        kRoomsOffered,   // two taps on a blinking door lodge it
        kRefused,        // sent away: it counts as waiting until the next one, no door takes it
        kTurnedAway,     // no room is good enough: it leaves by itself, the round waits
    };

    bool isNewcomerRound() const
    {
        return round_ == Round::kQueueToDraw || round_ == Round::kNewcomers ||
               round_ == Round::kLastParty;
    }
    // A save whose rooms name unformed or shared slots, or whose slots hold members without
    // their flag, is read as free rooms and empty slots; each such key is said once.
    void warnOfDisagreeingRoster() const;
    // Whether the roster party in the slot comes back tonight, by its exponent.
    bool drawsRepeater(int slot) const;
    void drawNewcomerQueue();
    void drawTutorialQueue();
    // Puts a party at the counter: board, walkers, required grade. The cap limits the grade a
    // repeater (20) or a newcomer (29) asks for; exponent is what the board's gauges show.
    void present(const Party& party, bool newcomer, std::int32_t cap, std::int32_t exponent);
    // The waiting party's rooms blink 1.0 s after it arrived.
    void scheduleFlash();

    MainScreen& screen_;
    Setting& setting_;
    DayFlow& flow_;
    engine::Node& layer_;
    LivingQuarters& living_;

    Round round_ = Round::kIdle;
    Counter counter_ = Counter::kEmpty;
    int repeaterSlot_ = 0;
    int queuePosition_ = 0;
    int selectedRoom_ = kNoRoom;
    int newcomerCount_ = 0;
    // Tutorial newcomers presented so far: the first asks for no grade at all.
    int tutorialPresented_ = 0;
    std::array<Party, Setting::kPartyCount> roster_{};
    std::array<std::int32_t, Setting::kPartyCount> exponents_{};
    std::array<Party, kQueueSize> queue_{};
    std::array<int, kQueueSize> queueOrder_{};
    Party currentParty_{};
    int memberCount_ = 0;
    std::int32_t wishGrade_ = 0;
    std::int32_t requiredRoomGrade_ = 0;
};
