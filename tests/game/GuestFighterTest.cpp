// The guests' night through the headless game: the sortie offered at a room's door and paid
// with its chip, the walk out to the battle spots, the strikes and their damage bonuses, the
// power-up and its price, and the walk home after the party's satisfaction in seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/MenuItemSprite.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Bullet.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/InnDefences.h"
#include "game/battle/MagicBase.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/Summon.h"
#include "game/inn/CustomerBoard.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"

namespace {

using gametest::GameFixture;

constexpr float kStageY = 88.0f;
constexpr std::int32_t kEmpty = Setting::kEmptyMember;
constexpr std::int32_t kSupport = 16;

// A party as the save record holds it: four unit kinds, one level for all.
struct Party {
    std::int32_t kinds[Setting::kMemberCount];
    std::int32_t level = 1;
    std::int32_t satisfaction = 30;
};

engine::Vec2 doorOnScreen(int room)
{
    return {room < 4 ? 40.0f : 600.0f, 600.0f - 160.0f * static_cast<float>(room % 4) + kStageY};
}

class GuestFighterTest : public GameFixture {
protected:
    Battle& battle() { return game().battle(); }
    GuestFighters& guests() { return battle().guestFighters(); }
    MainScreen& screen() { return game().screen(); }
    BattleCharacter& guest(int room, int member)
    {
        return *screen().battleCustomers.at(Setting::kMemberCount * room + member);
    }

    // Party slot = room, lodged in that room.
    void lodge(int room, const Party& party)
    {
        setting().formationParty(room);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(room, m, party.kinds[m]);
            setting().savePartyMemberLevel(room, m, party.level);
        }
        setting().savePartySatisfaction(room, party.satisfaction);
        setting().saveRoomReserve(room, room);
    }

    // The close button's night with the title out of the way; the first step has read the
    // wave table, so sorties can be offered.
    void startNight(std::int32_t gold, bool tutorial = false, std::int32_t stage = 1)
    {
        setting().saveTutorialFlag(tutorial);
        setting().saveCurrentStage(stage);
        setting().saveSelectedGameModeFlag(true);
        setting().saveGold(gold);
        startGame();
        game().stopAllActions();
        screen().titlePicture->setVisible(false);
        battle().startBattleFase();
        stepFrames(1);
        forgetRecords();
    }

    // Offers and buys a room's sortie and waits until the party stands at its spots.
    void sendOut(int room)
    {
        guests().tapDoor(room);
        ASSERT_TRUE(screen().chipItems[room]->isVisible()) << "room " << room << " was not offered";
        tapChip(room);
        ASSERT_TRUE(guests().isSortied(room));
        stepSeconds(2.0f);
    }

    void tapChip(int room)
    {
        const engine::Vec2 at = doorOnScreen(room);
        tapAt(at.x, at.y);
    }

    // A monster of kind 0 on the stage beside the room's member row; the battle never sees it.
    MonsterBase* monsterBeside(int room, int member)
    {
        MonsterBase* monster = MonsterBase::create(0, setting());
        const bool upper = member == 1 || member == 2;
        monster->setPosition(
            320.0f, 600.0f - 160.0f * static_cast<float>(room % 4) + (upper ? 80.0f : 0.0f));
        monster->setHitPoints(1000.0f);
        monster->setMaxHitPoints(1000.0f);
        screen().stage->addChild(monster, Battle::kMonsterZ);
        return monster;
    }

    static std::string pictureOf(const engine::MenuItem* item)
    {
        const auto* button = dynamic_cast<const engine::MenuItemSprite*>(item);
        const auto* sprite = button != nullptr
                                 ? dynamic_cast<const engine::Sprite*>(button->getNormalImage())
                                 : nullptr;
        return sprite != nullptr && sprite->getTexture() != nullptr
                   ? sprite->getTexture()->getName()
                   : "";
    }
    static int count(const std::vector<std::string>& calls, const std::string& file)
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&file](const auto& c) {
            return c.find(file) != std::string::npos;
        }));
    }
};

TEST_F(GuestFighterTest, ADoorOffersItsPartysSortieAtTheRoomsPrice)
{
    lodge(1, Party{{2, 9, kEmpty, kEmpty}, 3});
    startNight(100);
    const engine::Vec2 door = doorOnScreen(1);
    tapAt(door.x, door.y);
    EXPECT_TRUE(screen().chipItems[1]->isVisible());
    EXPECT_EQ(pictureOf(screen().chipItems[1].get()),
              "c_" + std::to_string(setting().getRoomGrade(1) + 1) + ".png");
    EXPECT_TRUE(screen().battleCustomBoard->isVisible());
    EXPECT_EQ(count(takeAudio(), "window"), 1);
    EXPECT_FALSE(screen().chipItems[0]->isVisible());
}

// No offer for a room without a party, for a party that cannot fight, for a party already
// out, or once the last wave is beaten; a refused door still closes the other chips only when
// it got as far as asking whether its party can fight.
TEST_F(GuestFighterTest, TheOfferIsRefusedWhereNoPartyCanGoOut)
{
    lodge(0, Party{{2, kEmpty, kEmpty, kEmpty}});
    lodge(2, Party{{18, kEmpty, kEmpty, kEmpty}});  // a traveller with nobody behind
    lodge(3, Party{{2, kEmpty, kEmpty, kEmpty}});
    startNight(100);
    sendOut(3);
    forgetRecords();
    for (const int room : {1, 2, 3}) {
        SCOPED_TRACE(room);
        guests().tapDoor(room);
        EXPECT_FALSE(screen().chipItems[room]->isVisible());
        EXPECT_FALSE(screen().battleCustomBoard->isVisible());
    }
    EXPECT_EQ(count(takeAudio(), "window"), 0);

    // Once the last wave is beaten nobody goes out, in the step before the night is won.
    battle().tapDoorOut();
    for (int frame = 0; frame < 60 && battle().getCurrentWave() < battle().getWaveCount();
         ++frame) {
        for (const auto& monster : battle().getMonsters()) {
            monster->setHitPoints(0.0f);
        }
        stepFrames(1);
    }
    ASSERT_EQ(setting().GAME_STATUS(), kStatusBattle);
    guests().tapDoor(0);
    EXPECT_FALSE(screen().chipItems[0]->isVisible());
}

TEST_F(GuestFighterTest, TheGuidedNightOffersRoomThreeOnly)
{
    lodge(1, Party{{2, kEmpty, kEmpty, kEmpty}});
    lodge(2, Party{{2, kEmpty, kEmpty, kEmpty}});
    startNight(100, true);
    game().tapDoor2();
    EXPECT_FALSE(screen().chipItems[1]->isVisible());
    game().tapDoor3();
    EXPECT_TRUE(screen().chipItems[2]->isVisible());
}

TEST_F(GuestFighterTest, TheChipPaysTheSortieAndSendsThePartyOut)
{
    lodge(4, Party{{2, kEmpty, kSupport, kEmpty}});
    startNight(100);
    const std::int32_t price = setting().getRoomGrade(4) + 1;
    screen().doorPlates[4]->setVisible(true);
    guests().tapDoor(4);
    forgetRecords();
    tapChip(4);
    EXPECT_EQ(setting().gold(), 100 - price);
    EXPECT_EQ(shownDigits(*screen().goldWindow->getDisplay()), std::to_string(100 - price));
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(count(audio, "coin"), 1);
    EXPECT_EQ(count(audio, "run"), 1);
    EXPECT_TRUE(guests().isSortied(4));
    EXPECT_TRUE(guests().isSortiedTonight(4));
    EXPECT_TRUE(guests().isSupportBoost()) << "a support went out";
    EXPECT_FALSE(screen().chipItems[4]->isVisible());
    EXPECT_FALSE(screen().battleCustomBoard->isVisible());
    EXPECT_FALSE(screen().doorPlates[4]->isVisible());
    EXPECT_EQ(screen().doorPlates[4]->numberOfRunningActions(), 0u);
}

// Too little gold: the notice and the board show for the message time with a boo, stand
// where the board's size puts them, and nothing is paid.
TEST_F(GuestFighterTest, ASortieTheGoldCannotPayShowsTheShortageNotice)
{
    struct Case {
        Party party;
        float noticeY;
    };
    const Case cases[] = {
        {Party{{2, 2, 2, 2}}, 250.0f},
        {Party{{2, 2, 2, kEmpty}}, 350.0f},
        {Party{{2, kEmpty, 2, kEmpty}}, 450.0f},
        {Party{{2, kEmpty, kEmpty, kEmpty}}, 550.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noticeY);
        lodge(5, c.party);
        startNight(0);
        guests().tapDoor(5);
        forgetRecords();
        tapChip(5);
        EXPECT_EQ(setting().gold(), 0);
        EXPECT_FALSE(guests().isSortied(5));
        EXPECT_EQ(count(takeAudio(), "boo"), 1);
        stepFrames(1);
        EXPECT_TRUE(screen().shortageMessage->isVisible());
        EXPECT_FLOAT_EQ(screen().shortageMessage->getPositionY(), c.noticeY);
        EXPECT_TRUE(screen().battleCustomBoard->isVisible());
        stepSeconds(1.25f);
        EXPECT_FALSE(screen().shortageMessage->isVisible());
        EXPECT_FALSE(screen().battleCustomBoard->isVisible());
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

TEST_F(GuestFighterTest, TheGuidedChipLeadsOnToStepTen)
{
    lodge(2, Party{{2, kEmpty, kEmpty, kEmpty}});
    startNight(100, true);
    leadTutorialTo(9);
    guests().tapDoor(2);
    tapChip(2);
    EXPECT_EQ(screen().tutorialWindow->getStep(), 10);
    EXPECT_TRUE(guests().isSortied(2));
}

// The walk out: each member to its spot, the back row behind the front; nobody can strike
// before it stands there, and the door is shut while the party steps out.
TEST_F(GuestFighterTest, ThePartyWalksOutToItsBattleSpots)
{
    struct Spot {
        int room;
        int member;
        float x;
        float y;
    };
    lodge(0, Party{{2, 2, 9, 9}});
    lodge(7, Party{{2, kEmpty, 9, kEmpty}});
    lodge(3, Party{{kEmpty, kEmpty, 9, kEmpty}});  // nobody ahead of the only walker
    startNight(100);
    for (const int room : {0, 7, 3}) {
        guests().tapDoor(room);
        tapChip(room);
    }
    stepFrames(2);
    EXPECT_FALSE(screen().doorItems[0]->isVisible());
    for (int m = 0; m < 4; ++m) {
        EXPECT_FALSE(guest(0, m).isInBattle()) << m;
    }
    // The right room's party of two opens its door after 1.2 s, the left one's of four 2.4 s.
    stepSeconds(1.3f);
    EXPECT_TRUE(screen().doorItems[7]->isVisible());
    EXPECT_FALSE(screen().doorItems[0]->isVisible());
    stepSeconds(1.2f);
    EXPECT_TRUE(screen().doorItems[0]->isVisible());
    const Spot spots[] = {
        {0, 0, 200.0f, 600.0f}, {0, 1, 200.0f, 680.0f}, {0, 2, 120.0f, 680.0f},
        {0, 3, 120.0f, 600.0f}, {7, 0, 440.0f, 120.0f}, {7, 2, 520.0f, 200.0f},
        {3, 2, 120.0f, 200.0f},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.room << "/" << s.member);
        const BattleCharacter& g = guest(s.room, s.member);
        EXPECT_FLOAT_EQ(g.getPositionX(), s.x);
        EXPECT_FLOAT_EQ(g.getPositionY(), s.y);
        EXPECT_TRUE(g.isInBattle());
        EXPECT_TRUE(g.hasFought());
        EXPECT_EQ(g.isFacingRight(), s.room < 4) << "facing the corridor";
    }
}

// Guest damage: attack power, the partner across the corridor, the power-up or else the
// support's boost, the weakened monster, the weapon items; truncated after every step.
TEST_F(GuestFighterTest, GuestDamageWithEveryBonus)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t level;
        std::int32_t partnerKind;  // room 5, member slot `partnerSlot`; kEmpty for none
        int partnerSlot;
        bool support;  // a support goes out from room 2
        bool poweredUp;
        bool weakened;
        std::int32_t item1;
        std::int32_t item10;
        std::int32_t item11;
        std::int32_t damage;
    };
    const Case cases[] = {
        {"plain", 2, 3, kEmpty, 0, false, false, false, 0, 0, 0, 72},
        {"powered up", 2, 3, kEmpty, 0, false, true, false, 0, 0, 0, 108},
        {"powered up, weakened", 2, 3, kEmpty, 0, false, true, true, 0, 0, 0, 129},
        {"powered up, weakened, two swords", 2, 3, kEmpty, 0, false, true, true, 0, 2, 0, 154},
        {"support, no item", 2, 3, kEmpty, 0, true, false, false, 0, 0, 0, 86},
        {"support, three of item 1", 2, 3, kEmpty, 0, true, false, false, 3, 0, 0, 108},
        {"support and powered up", 2, 3, kEmpty, 0, true, true, false, 3, 0, 0, 108},
        {"ranged partner", 9, 1, 9, 0, false, false, false, 0, 0, 0, 18},
        {"partner of another kind", 9, 1, 10, 0, false, false, false, 0, 0, 0, 12},
        {"partner in another slot", 9, 1, 9, 1, false, false, false, 0, 0, 0, 12},
        {"ranged with staves", 9, 1, kEmpty, 0, false, false, false, 0, 0, 3, 15},
        {"ranged ignores swords", 9, 1, kEmpty, 0, false, false, false, 0, 3, 0, 12},
        {"melee ignores staves", 2, 3, kEmpty, 0, false, false, false, 0, 0, 3, 72},
        {"everything", 9, 4, 9, 0, true, true, true, 2, 0, 1, 88},
        // A count no play gives reads as the most there can be, 99: 129 x 10.9.
        {"powered up, weakened, swords past count", 2, 3, kEmpty, 0, false, true, true, 0,
         2147483647, 0, 1406},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lodge(1, Party{{c.kind, kEmpty, kEmpty, kEmpty}, c.level});
        if (c.partnerKind != kEmpty) {
            Party partner{{kEmpty, kEmpty, 2, kEmpty}};
            partner.kinds[c.partnerSlot] = c.partnerKind;
            lodge(5, partner);
        }
        if (c.support) {
            lodge(2, Party{{kSupport, kEmpty, kEmpty, kEmpty}});
        }
        setting().saveItemCount(1, c.item1);
        setting().saveItemCount(10, c.item10);
        setting().saveItemCount(11, c.item11);
        startNight(1000);
        sendOut(1);
        if (c.partnerKind != kEmpty) {
            sendOut(5);
        }
        if (c.support) {
            sendOut(2);
        }
        guest(1, 0).setPoweredUp(c.poweredUp);
        MonsterBase* monster = monsterBeside(1, 0);
        monster->setWeakened(c.weakened);
        EXPECT_EQ(guests().strikeDamage(4 * 1 + 0, *monster), c.damage);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting().dissolutionParty(room);
            setting().saveRoomReserve(room, Setting::kNoParty);
        }
    }
}

// A melee guest strikes a monster in its row once its timer has passed its interval: unit
// kind 2 (interval 204) every 205 fight frames, at once and with its sound.
TEST_F(GuestFighterTest, AMeleeGuestStrikesByItsInterval)
{
    lodge(1, Party{{2, kEmpty, kEmpty, kEmpty}, 3});
    startNight(100);
    sendOut(1);
    MonsterBase* monster = monsterBeside(1, 0);
    BattleCharacter& fighter = guest(1, 0);
    fighter.setAttackTimer(0);
    forgetRecords();
    std::vector<int> strikes;
    for (int frame = 1; frame <= 410; ++frame) {
        const float before = monster->getHitPoints();
        guests().countTimers();
        guests().strikeMonster(*monster);
        if (monster->getHitPoints() < before) {
            strikes.push_back(frame);
            EXPECT_FLOAT_EQ(before - monster->getHitPoints(), 72.0f);
        }
    }
    EXPECT_EQ(strikes, (std::vector<int>{205, 410}));
    EXPECT_EQ(count(takeAudio(), "attack_2"), 2);
    EXPECT_TRUE(fighter.isAttacking());
    EXPECT_TRUE(fighter.isFacingRight()) << "towards the corridor";
}

// The row is the spot's y with the monster's half height either side, both bounds open.
TEST_F(GuestFighterTest, OnlyAMonsterInTheRowIsStruck)
{
    lodge(1, Party{{2, 2, kEmpty, kEmpty}, 3});
    startNight(100);
    sendOut(1);
    struct Case {
        float y;
        bool struck;
    };
    // Room 1's floor line is 440; member 0 stands on it, member 1 a row above.
    for (const Case c : {Case{440.0f, true}, Case{479.0f, true}, Case{480.0f, false},
                         Case{400.0f, false}, Case{401.0f, true}}) {
        SCOPED_TRACE(c.y);
        MonsterBase* monster = monsterBeside(1, 0);
        monster->setPositionY(c.y);
        guest(1, 0).setAttackTimer(1000);
        guest(1, 1).setAttackTimer(-1000);
        guests().strikeMonster(*monster);
        EXPECT_EQ(monster->getHitPoints() < 1000.0f, c.struck);
        EXPECT_EQ(guest(1, 0).getAttackTimer() == 0, c.struck);
    }
}

// A magician's projectile flies to the far side of the lane; the damage lands with it.
TEST_F(GuestFighterTest, ARangedGuestFiresAProjectile)
{
    lodge(6, Party{{9, kEmpty, kEmpty, kEmpty}, 1});
    startNight(100);
    sendOut(6);
    MonsterBase* monster = monsterBeside(6, 0);
    guest(6, 0).setAttackTimer(1000);
    forgetRecords();
    guests().strikeMonster(*monster);
    MagicBase* magic = nullptr;
    for (const auto& child : screen().stage->getChildren()) {
        if (auto* found = dynamic_cast<MagicBase*>(child.get())) {
            magic = found;
        }
    }
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->getDirection(), MagicBase::kLeft);
    EXPECT_FLOAT_EQ(magic->getScaleX(), 1.0f) << "the picture faces left unmirrored";
    EXPECT_EQ(magic->getMagicKind(), 0);  // fire
    EXPECT_FLOAT_EQ(magic->getPositionX(), 440.0f - 40.0f);
    EXPECT_FLOAT_EQ(monster->getHitPoints(), 1000.0f);
    engine::RefPtr<MagicBase> flying(magic);
    stepSeconds(0.45f);
    EXPECT_LT(monster->getHitPoints(), 1000.0f);
    EXPECT_EQ(flying->getParent(), nullptr) << "the projectile is gone once it has landed";
    EXPECT_EQ(count(takeAudio(), "magic_fire"), 1);
}

// A weakener marks a monster once and does no damage; the support only resets its timer.
TEST_F(GuestFighterTest, WeakenersAndTheSupportDoNoDamage)
{
    lodge(1, Party{{7, kEmpty, kSupport, kEmpty}, 3});
    startNight(100);
    sendOut(1);
    MonsterBase* lower = monsterBeside(1, 0);
    guest(1, 0).setAttackTimer(1000);
    guests().strikeMonster(*lower);
    EXPECT_TRUE(lower->isWeakened());
    EXPECT_EQ(guest(1, 0).getAttackTimer(), 0);
    // A monster already weakened is left alone: the timer keeps running.
    guest(1, 0).setAttackTimer(1000);
    guests().strikeMonster(*lower);
    EXPECT_EQ(guest(1, 0).getAttackTimer(), 1000);

    MonsterBase* upper = monsterBeside(1, 2);
    guest(1, 2).setAttackTimer(300);
    guests().strikeMonster(*upper);
    EXPECT_EQ(guest(1, 2).getAttackTimer(), 300) << "the timer must pass 300";
    guest(1, 2).setAttackTimer(301);
    guests().strikeMonster(*upper);
    EXPECT_EQ(guest(1, 2).getAttackTimer(), 0);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(lower->getHitPoints(), 1000.0f);
    EXPECT_FLOAT_EQ(upper->getHitPoints(), 1000.0f);
}

// A tap on a fighting guest offers the power-up at its level in gold; the chip's picture shows
// the price up to 30, unmirrored on a figure that faces right.
TEST_F(GuestFighterTest, ATapOnAGuestOffersThePowerUpAtItsLevel)
{
    struct Case {
        std::int32_t level;
        const char* picture;
    };
    for (const Case c : {Case{3, "c_3.png"}, Case{45, "c_30.png"}}) {
        SCOPED_TRACE(c.level);
        lodge(0, Party{{2, kEmpty, kEmpty, kEmpty}, c.level});
        startNight(100);
        sendOut(0);
        const std::int32_t gold = setting().gold();
        forgetRecords();
        tapAt(200.0f, 600.0f + kStageY);
        engine::MenuItem* chip = guests().getPowerUpChip(0);
        ASSERT_TRUE(chip->isVisible());
        EXPECT_EQ(pictureOf(chip), c.picture);
        EXPECT_FLOAT_EQ(chip->getScaleX(), -1.0f);
        EXPECT_EQ(guest(0, 0).getPowerUpCost(), c.level);
        EXPECT_EQ(count(takeAudio(), "tap_1"), 1);

        tapAt(200.0f, 670.0f + kStageY);
        EXPECT_FALSE(chip->isVisible());
        EXPECT_TRUE(guest(0, 0).isPoweredUp());
        EXPECT_EQ(guest(0, 0).getPowerUpTimer(), 600);
        EXPECT_EQ(setting().gold(), gold - c.level);
        EXPECT_EQ(shownDigits(*screen().goldWindow->getDisplay()), std::to_string(gold - c.level));
        EXPECT_EQ(count(takeAudio(), "coin"), 1);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

TEST_F(GuestFighterTest, ThePowerUpIsNotOfferedWhereItCannotBeHad)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t gold;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"too little gold", 2, 4, nullptr},
        {"a weakener", 7, 100, nullptr},
        {"the other weakener", 8, 100, nullptr},
        {"the support", kSupport, 100, nullptr},
        {"not in battle", 2, 100, [this] { guest(1, 0).setInBattle(false); }},
        {"already powered up", 2, 100, [this] { guest(1, 0).setPoweredUp(true); }},
        {"paused", 2, 100, [this] { game().tapPauseBattle(); }},
        {"the battle has ended", 2, 100, [this] { battle().endBattleSetting(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lodge(1, Party{{c.kind, kEmpty, kEmpty, kEmpty}, 5});
        startNight(100);
        sendOut(1);
        setting().saveGold(c.gold);
        if (c.prepare != nullptr) {
            c.prepare();
        }
        guests().requestPowerUp(4);
        EXPECT_FALSE(guests().getPowerUpChip(4)->isVisible());
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// The chip was offered while the gold sufficed; gold spent before the tap on it leaves too
// little: nothing is paid, the chip goes and a boo says why.
TEST_F(GuestFighterTest, APowerUpTheGoldNoLongerPaysIsRefused)
{
    lodge(0, Party{{2, kEmpty, kEmpty, kEmpty}, 5});
    startNight(100);
    sendOut(0);
    guests().requestPowerUp(0);
    ASSERT_TRUE(guests().getPowerUpChip(0)->isVisible());
    setting().saveGold(4);
    forgetRecords();
    guests().startPowerUp(0);
    EXPECT_EQ(setting().gold(), 4);
    EXPECT_FALSE(guest(0, 0).isPoweredUp());
    EXPECT_FALSE(guests().getPowerUpChip(0)->isVisible());
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(count(audio, "boo"), 1);
    EXPECT_EQ(count(audio, "coin"), 0);
}

// The power-up lasts 600 fight frames; before the outer door falls it does not run down.
TEST_F(GuestFighterTest, ThePowerUpLastsSixHundredFightFrames)
{
    lodge(0, Party{{2, kEmpty, kEmpty, kEmpty}, 5});
    startNight(100);
    sendOut(0);
    guests().requestPowerUp(0);
    guests().startPowerUp(0);
    stepFrames(100);
    EXPECT_EQ(guest(0, 0).getPowerUpTimer(), 600) << "the queue phase";
    battle().tapDoorOut();
    stepFrames(599);
    EXPECT_TRUE(guest(0, 0).isPoweredUp());
    stepFrames(1);
    EXPECT_FALSE(guest(0, 0).isPoweredUp());
}

TEST_F(GuestFighterTest, TheCatchAllTapAndTheBattlesEndCloseThePowerUpChips)
{
    lodge(0, Party{{2, 2, kEmpty, kEmpty}, 5});
    startNight(100);
    sendOut(0);
    guests().requestPowerUp(1);
    forgetRecords();
    tapAt(600.0f, 1000.0f);
    EXPECT_FALSE(guests().getPowerUpChip(1)->isVisible());
    EXPECT_EQ(count(takeAudio(), "tap_2"), 1);

    // The end closes every chip and ends the power-ups already run out; one still running
    // keeps its flag.
    guests().requestPowerUp(0);
    guest(0, 0).setPoweredUp(true);
    guest(0, 0).setPowerUpTimer(0);
    guest(0, 1).setPoweredUp(true);
    guest(0, 1).setPowerUpTimer(300);
    battle().endBattleSetting();
    EXPECT_FALSE(guests().getPowerUpChip(0)->isVisible());
    EXPECT_FALSE(guest(0, 0).isPoweredUp());
    EXPECT_TRUE(guest(0, 1).isPoweredUp());
}

// After fighting for its satisfaction in seconds the party walks home, the last member first,
// and is back behind its door when the door opens again; it can then be sent out again.
TEST_F(GuestFighterTest, ThePartyWalksHomeAfterItsSatisfactionInSeconds)
{
    lodge(0, Party{{2, 2, 9, 9}, 1, 3});
    startNight(100);
    sendOut(0);
    guests().requestPowerUp(0);
    guests().startPowerUp(0);
    battle().tapDoorOut();
    stepFrames(180);
    EXPECT_TRUE(guest(0, 0).isInBattle());
    stepFrames(1);
    EXPECT_TRUE(guests().isReturning(0));
    EXPECT_TRUE(guests().isSortied(0)) << "out until the door opens again";
    for (int m = 0; m < 4; ++m) {
        EXPECT_FALSE(guest(0, m).isInBattle()) << m;
        EXPECT_FALSE(guest(0, m).isFacingRight()) << m;
    }
    EXPECT_FALSE(guest(0, 0).isPoweredUp());

    // Home spots from the last member: -280, -200, -120, -40; the door waits 0.3 s x (5 + 3).
    stepSeconds(2.3f);
    const float home[] = {-40.0f, -120.0f, -200.0f, -280.0f};
    for (int m = 1; m < 4; ++m) {
        EXPECT_FLOAT_EQ(guest(0, m).getPositionX(), home[m]) << m;
        EXPECT_FLOAT_EQ(guest(0, m).getPositionY(), 600.0f) << m;
    }
    EXPECT_TRUE(guests().isSortied(0));
    stepSeconds(0.2f);
    EXPECT_FALSE(guests().isSortied(0));
    EXPECT_FALSE(guests().isReturning(0));
    EXPECT_EQ(guests().getSortieTimer(0), 0);
    EXPECT_TRUE(screen().doorItems[0]->isVisible());
    EXPECT_TRUE(screen().doorPlates[0]->isVisible());
    const float waiting[] = {-40.0f, -120.0f, -200.0f, -280.0f};
    for (int m = 0; m < 4; ++m) {
        EXPECT_FLOAT_EQ(guest(0, m).getPositionX(), waiting[m]) << m;
        EXPECT_TRUE(guest(0, m).isFacingRight()) << m;
        EXPECT_TRUE(guest(0, m).hasFought()) << m;
    }
    EXPECT_TRUE(guests().isSortiedTonight(0));
    guests().tapDoor(0);
    EXPECT_TRUE(screen().chipItems[0]->isVisible());
}

// The door's wait after a turn back, as the rules count it: slots 3, 2 and 1 in that order,
// each one sent back that is neither nobody (20) nor the hidden kind (25) adds a step, slot 1
// two steps more; the door waits 0.3 s for each step and three more.
float doorWaitAfterTurnBack(const Party& party)
{
    int steps = 0;
    for (const int slot : {3, 2, 1}) {
        const std::int32_t kind = party.kinds[slot];
        if (kind != kEmpty && kind != 25) {
            steps += slot == 1 ? 3 : 1;
        }
    }
    return 0.3f * static_cast<float>(steps + 3);
}

// A party whose satisfaction runs out again before its door has reopened turns back again:
// only the door and the run sound repeat, and the party is home when the first turn back's
// door reopens. With satisfaction 0 that happens every fight step.
TEST_F(GuestFighterTest, ARepeatedTurnBackStillBringsThePartyHomeOnTime)
{
    struct Case {
        const char* name;
        Party party;
    };
    const Case cases[] = {
        {"alone, satisfaction 0", Party{{2, kEmpty, kEmpty, kEmpty}, 1, 0}},
        {"four, satisfaction 0", Party{{2, 2, 9, 9}, 1, 0}},
        {"the hidden kind at the back, satisfaction 0", Party{{2, kEmpty, 9, 25}, 1, 0}},
        {"four, satisfaction 1", Party{{2, 2, 9, 9}, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lodge(0, c.party);
        startNight(100);
        sendOut(0);
        stepSeconds(1.0f);  // the back row of four is at its spots too
        battle().tapDoorOut();
        forgetRecords();
        // Out for more than satisfaction x 60 fight steps.
        const int firstTurnBack = c.party.satisfaction * 60 + 1;
        stepFrames(firstTurnBack - 1);
        EXPECT_FALSE(guests().isReturning(0));
        stepFrames(1);
        ASSERT_TRUE(guests().isReturning(0));
        const float wait = doorWaitAfterTurnBack(c.party);
        stepSeconds(wait - 0.05f);
        EXPECT_TRUE(guests().isSortied(0)) << "home before its door reopened";
        EXPECT_GE(count(takeAudio(), "run.wav"), 2) << "the repeated turn back is heard";
        stepSeconds(0.1f);
        EXPECT_FALSE(guests().isSortied(0)) << "still out after " << wait << " s";
        EXPECT_FALSE(guests().isReturning(0));
        EXPECT_TRUE(screen().doorItems[0]->isVisible());
        // Back at the waiting spots, facing the corridor, ready to be sent out again.
        int waiting = 0;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            EXPECT_FLOAT_EQ(guest(0, m).getPositionX(), -40.0f - 80.0f * waiting) << m;
            EXPECT_FALSE(guest(0, m).isInBattle()) << m;
            waiting += c.party.kinds[m] != kEmpty;
        }
        guests().tapDoor(0);
        EXPECT_TRUE(screen().chipItems[0]->isVisible());
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// Within one monster's fight step the blows come in the rules' order, heard in the order of
// their sounds: the placed warrior, the guests room by room and member by member, then the
// torii, the cannon ball, the summon and the trap. The boss is tall enough for the torii's line
// and the guests' row at once; the plain monster, which the torii cannot reach there, is one
// the trap can hold.
TEST_F(GuestFighterTest, BlowsOnAMonsterComeInTheRulesOrder)
{
    struct Case {
        const char* name;
        std::int32_t stage;  // whose first monster is the front one
        float y;
        bool torii;
        bool trap;
    };
    const Case cases[] = {
        {"boss", 27, 740.0f, true, false},
        {"plain monster", 1, 680.0f, false, true},
    };
    const auto tapTool = [](float x) { tapAt(x, 40.0f + kStageY); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the top floor: members 1 and 2 stand at 680; the leaders below, out of reach.
        lodge(0, Party{{2, kEmpty, 0, kEmpty}, 1, 99});
        lodge(4, Party{{2, 6, 2, kEmpty}, 1, 99});
        startNight(10000, false, c.stage);
        InnDefences& defences = battle().defences();
        for (int frame = 0; frame < 7201; ++frame) {
            defences.chargeDefences();
        }
        // A warrior on room 0's free front spot of the upper row.
        tapTool(440.0f);
        const engine::MenuItem& spot = *screen().assistPoints[1];
        tapAt(spot.getPositionX(), spot.getPositionY() + kStageY);
        ASSERT_EQ(defences.getPlacedWarriors(), 1);
        sendOut(0);
        sendOut(4);
        stepSeconds(1.0f);
        battle().tapDoorOut();

        MonsterBase& monster = *battle().getMonsters().back();
        ASSERT_EQ(monster.halfHeight(), c.torii ? 80.0f : 40.0f);
        ASSERT_EQ(monster.isTrapImmune(), !c.trap);
        monster.setPositionY(c.y);
        monster.setHitPoints(300.0f);
        monster.setMaxHitPoints(300.0f);
        // Held where it stands: a trapped monster does not walk.
        monster.setTrapped(true);
        monster.setTrapHold(100000);
        if (c.torii) {
            tapTool(40.0f);
        }
        tapTool(200.0f);  // the cannon
        tapTool(120.0f);  // the summon
        if (c.trap) {
            tapTool(600.0f);
            const engine::MenuItem& marker = *screen().trapPositions[7];
            tapAt(marker.getPositionX(), marker.getPositionY() + kStageY);
            ASSERT_TRUE(defences.isTrapSet());
        }
        // The ball and the summon fly 14 and 6 up before the blows.
        screen().bullet->setPositionY(c.y - 14.0f);
        screen().summon->setPositionY(c.y - 6.0f);
        for (BattleCharacter* fighter :
             {screen().fighterPoolB[0].get(), &guest(0, 2), &guest(4, 1), &guest(4, 2)}) {
            fighter->setAttackTimer(10000);
        }
        forgetRecords();
        stepFrames(1);

        std::vector<std::string> heard;
        for (const std::string& call : takeAudio()) {
            if (call.rfind("playEffect ", 0) == 0) {
                heard.push_back(call.substr(std::string("playEffect ").size()));
            }
        }
        std::vector<std::string> expected = {"attack_1.wav",   // the placed warrior
                                             "attack_3.wav",   // room 0, member 2 (kind 0)
                                             "attack.wav",     // room 4, member 1 (kind 6)
                                             "attack_2.wav"};  // room 4, member 2 (kind 2)
        if (c.torii) {
            expected.push_back("attack_2.wav");
        }
        expected.push_back("attack_kill.wav");  // 400 against less than 300: the ball flies on
        switch (screen().summon->getAttribute()) {
            case 0:
                expected.push_back("magic_fire.wav");
                break;
            case 1:
                expected.push_back("magic_water.wav");
                break;
            case 2:
                expected.push_back("magic_window.wav");
                break;
            default:
                expected.push_back("attack_2.wav");
                break;
        }
        if (c.trap) {
            expected.push_back("trap.wav");
        }
        EXPECT_EQ(heard, expected);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

}  // namespace
