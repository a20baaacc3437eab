// The visitor's call, closing time, the merchants' offers and the merchant window's door.
#include "game/inn/EveningCall.h"

#include <cassert>
#include <functional>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/RoomGeometry.h"
#include "game/save/GameIds.h"
#include "game/sound/SoundManager.h"

namespace {

// A call comes when a draw passes 0.7, lowered by 0.1 for each item 0 held.
constexpr double kCallThreshold = 0.7;
// With 3 of the item the threshold is 0.7 - 0.3 = 0.4, so a call is drawn with chance 0.6.
constexpr double kCallChancePerItem = 0.1;
constexpr int kCallItem = 0;

// A merchant sells nothing more once the player holds this many items in all.
constexpr std::int32_t kFullStock = 48;
// Stock of one item at which a merchant no longer offers it.
constexpr std::int32_t kOfferedUpToStock = 3;
// Items 0-7 are common, 8-11 rare.
constexpr int kCommonItems = 8;
// Rare items follow directly after the common ones, so the two counts together must cover every
// item, 8 + 4 = 12.
constexpr int kRareItems = 4;

// The visitor's walk: from the top of the corridor down to the called room's row and to its
// door, a call, and back.
constexpr engine::Vec2 kVisitorEntry(320.0f, 1000.0f);
constexpr float kLeftDoorX = -40.0f;
constexpr float kRightDoorX = 680.0f;
constexpr float kCorridorStepTime = 0.3f;
constexpr float kToDoorTime = 1.35f;
constexpr float kBeforeCall = 0.3f;
constexpr float kCallTime = 1.5f;
// The room's door opens for the visitor and shuts behind the call.
constexpr float kDoorOpensAfter = 0.75f;
constexpr float kDoorOpenTime = 0.6f;
constexpr float kDoorShutTime = 1.5f;
constexpr float kDoorOpenAgainTime = 0.9f;

using roomgeometry::floorOf;
using roomgeometry::floorY;
using roomgeometry::isLeftRoom;
using roomgeometry::kCorridorX;

engine::CallFunc* call(std::function<void()> function)
{
    return engine::CallFunc::create(std::move(function));
}

}  // namespace

// Every path ends in endCallGirlFase, either at once or as a late step of the visitor's walk, so
// closing time starts once whether or not somebody calls.
void EveningCall::startCallGirlFase()
{
    setting_.setGameStatus(kStatusGuestCall);
    const double draw = engine::Random::nextFloat();
    if (draw > kCallThreshold - kCallChancePerItem * setting_.loadItemCount(kCallItem) &&
        !setting_.isTutorial()) {
        // Scales the draw to a room and cuts off the fraction: 0.55 * 8 = 4.4 gives room 4.
        // calledRoom_ keeps its earlier value on evenings without a call.
        calledRoom_ =
            static_cast<int>(engine::Random::nextFloat() * static_cast<float>(Setting::kRoomCount));
        engine::Log::debug("callGirlRoom %d", calledRoom_);
        // The room is drawn from all rooms, not just the occupied ones. An empty one uses up the
        // call, so a fuller inn is visited more often.
        if (setting_.loadRoomReserve(calledRoom_) == Setting::kNoParty) {
            endCallGirlFase();
        } else {
            actCallGirl();
        }
        return;
    }
    endCallGirlFase();
}

void EveningCall::actCallGirl()
{
    const int room = calledRoom_;
    const bool left = isLeftRoom(room);
    const float y = floorY(room);
    // Lower floors take longer to reach: 5 * 0.3 = 1.5 s for floor 0 and 2.1 s for floor 2. The
    // way back uses the same time.
    const float corridorTime = static_cast<float>(floorOf(room) + 5) * kCorridorStepTime;
    const float doorX = left ? kLeftDoorX : kRightDoorX;
    // Both stay hidden during the visit, so the player can't close up in the middle of it;
    // endCallGirlFase brings them back.
    screen_.outerDoor->setVisible(false);
    screen_.closeButton->setVisible(false);

    BattleCharacter* visitor = screen_.visitor.get();
    SoundManager* sound = SoundManager::sharedInstance();
    visitor->stopAllActions();
    visitor->runAction(engine::Sequence::createWithArray(
        {engine::Show::create(), engine::Place::create(kVisitorEntry),
         call([visitor] { visitor->frontWalk(); }),
         engine::MoveTo::create(corridorTime, engine::Vec2(kCorridorX, y)),
         call([visitor, left] { left ? visitor->leftWalk() : visitor->rightWalk(); }),
         engine::MoveTo::create(kToDoorTime, engine::Vec2(doorX, y)),
         engine::DelayTime::create(kBeforeCall), call([sound] { sound->soundRefresh(); }),
         engine::DelayTime::create(kCallTime),
         call([visitor, left] { left ? visitor->rightWalk() : visitor->leftWalk(); }),
         engine::MoveTo::create(kToDoorTime, engine::Vec2(kCorridorX, y)),
         call([visitor] { visitor->rearWalk(); }),
         engine::MoveTo::create(corridorTime, kVisitorEntry), call([this] { endCallGirlFase(); }),
         engine::Hide::create()}));

    engine::MenuItem* door = screen_.doorItems.at(room).get();
    // Runs beside the visitor's sequence and must match its times. Counted from the end of the
    // corridor walk, the door opens at 0.75 s and shuts at 1.35 s, as the visitor reaches it. It
    // opens again at 2.85 s, 0.3 s before the visitor turns back, and shuts at 3.75 s.
    door->runAction(engine::Sequence::createWithArray(
        {engine::Show::create(), engine::DelayTime::create(corridorTime + kDoorOpensAfter),
         engine::Hide::create(), call([sound] { sound->soundDoorOpen(); }),
         engine::DelayTime::create(kDoorOpenTime), engine::Show::create(),
         engine::DelayTime::create(kDoorShutTime), engine::Hide::create(),
         call([sound] { sound->soundDoorOpen(); }), engine::DelayTime::create(kDoorOpenAgainTime),
         engine::Show::create()}));
}

void EveningCall::endCallGirlFase()
{
    setting_.setGameStatus(kStatusClosingTime);
    screen_.outerDoor->setVisible(true);
    screen_.closeButton->setVisible(true);
    SoundManager::sharedInstance()->soundDoorOpen();
    // The offers have to be chosen before the doors are set blinking, because the blinking follows
    // merchantOffers_.
    selectMerchantItem();
    flashEnableMerchantRoom();
}

void EveningCall::selectMerchantItem()
{
    std::int32_t held = 0;
    for (int item = 0; item < Setting::kItemCount; ++item) {
        held += setting_.loadItemCount(item);
    }
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t party = setting_.loadRoomReserve(room);
        // An empty room's offer is left as it is, so this relies on clearMerchantOffers having run
        // earlier in the evening.
        if (party == Setting::kNoParty) {
            continue;
        }
        if (setting_.loadPartyMember(party, 0) != unitkind::kMerchant || held >= kFullStock) {
            merchantOffers_[room] = kNoOffer;
            continue;
        }
        const float kindDraw = engine::Random::nextFloat();
        const double itemDraw = engine::Random::nextFloat();
        // A kind draw below 0.8 picks a common item, so each of the 8 has chance 0.1 and each of
        // the 4 rare ones 0.05. An item draw of 0.55 gives item 4 among the common ones, or 0.55 *
        // 4 + 8 = 10.2, item 10, among the rare.
        int item = 10.0f * kindDraw < 8.0f ? static_cast<int>(itemDraw * kCommonItems)
                                           : static_cast<int>(itemDraw * kRareItems + kCommonItems);
        if (setting_.loadItemCount(item) > kOfferedUpToStock) {
            item = 0;
            // Falls back to the lowest-numbered item still in demand. The search can't run past
            // the last item: were all 12 held at least 4 times, the total would be 48 or more and
            // the room would have been turned away above.
            while (setting_.loadItemCount(item) > kOfferedUpToStock) {
                ++item;
            }
        }
        merchantOffers_[room] = item;
    }
}

void EveningCall::flashEnableMerchantRoom()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const int offer = merchantOffers_[room];
        // Stock is checked again because two rooms may offer the same item. If both offer it at a
        // stock of 3, buying from one raises it to 4 and the other's offer is withdrawn.
        if (offer != kNoOffer && setting_.loadItemCount(offer) <= kOfferedUpToStock) {
            screen_.flashDoor(room);
        } else {
            merchantOffers_[room] = kNoOffer;
            screen_.stopFlashDoor(room);
        }
    }
}

void EveningCall::dealItem()
{
    // Relies on merchantRoom_ still being the room whose door opened the window.
    merchantOffers_.at(merchantRoom_) = kNoOffer;
    flashEnableMerchantRoom();
}

void EveningCall::tapDoor(int room)
{
    assert(room >= 0 && room < Setting::kRoomCount);
    if (merchantOffers_[room] == kNoOffer) {
        return;
    }
    // Remembered before the window opens, so that a purchase clears this room's offer and no
    // other.
    merchantRoom_ = room;
    screen_.hawkerWindow->openWindow(merchantOffers_[room]);
}
