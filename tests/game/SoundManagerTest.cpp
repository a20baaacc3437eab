// The sound cues: which file each plays and how, and the preload order.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/sound/SoundManager.h"

namespace {

using gametest::GameFixture;

// Checks SoundManager by the audio calls it causes, compared as exact text lines. A test empties
// the record with takeAudio(), performs its action and takes the record again, so what is compared
// belongs to that action alone. An effect or preload line is a call name and a file name; a line
// that starts music also ends in "loop" or "once". Creation is checked on a new object, the cues
// on the shared instance.
class SoundManagerTest : public GameFixture {
protected:
    // Asks for the shared instance at each use, so the tests keep no pointer to it. The instance
    // must exist, because it is dereferenced here.
    SoundManager& sound() { return *SoundManager::sharedInstance(); }
};

// The comparison is element by element, so a changed order fails just as a missing or extra file
// does.
TEST_F(SoundManagerTest, CreationPreloadsEveryFileInOrder)
{
    // Drops whatever was recorded before this point; those lines would otherwise stand ahead of
    // the preloads.
    takeAudio();
    ASSERT_NE(SoundManager::create(), nullptr);
    const std::vector<std::string> music = {"opening.mp3", "bgm_1.mp3", "bgm_2.mp3", "bgm_3.mp3",
                                            "bgm_ending.mp3"};
    // boss.mp3 and field.wav are expected among the effects, although startBoss and startField
    // play them as background music. A new file has to be entered at the position where it is
    // loaded, not simply at the end.
    const std::vector<std::string> effects = {
        "boss.mp3",         "field.wav",       "attack_1.wav",    "attack_2.wav",
        "attack_3.wav",     "attack_kill.wav", "attack.wav",      "bed.wav",
        "boo.wav",          "box_open.wav",    "buy.wav",         "cannon.wav",
        "change.wav",       "clear.mp3",       "coin.wav",        "door_open.wav",
        "eat.wav",          "friend.mp3",      "gameover.wav",    "in.wav",
        "down.wav",         "magic_fire.wav",  "magic_other.wav", "magic_water.wav",
        "magic_window.wav", "magic_ice.wav",   "out.wav",         "put.wav",
        "refresh.wav",      "room.wav",        "run.wav",         "sleep.mp3",
        "son.wav",          "summon.wav",      "summon_01.wav",   "summon_02.wav",
        "summon_03.wav",    "summon_04.wav",   "tap_1.wav",       "tap_2.wav",
        "torii.wav",        "trap.wav",        "window.wav"};
    // The music lines come first and the effect lines after them: 5 + 43 = 48 lines in all.
    std::vector<std::string> expected;
    for (const std::string& file : music) {
        expected.push_back("preloadBackgroundMusic " + file);
    }
    for (const std::string& file : effects) {
        expected.push_back("preloadEffect " + file);
    }
    // Every preloaded file exists among the generated assets (a missing one logs and is
    // skipped, so the recorded list would come out short).
    EXPECT_EQ(takeAudio(), expected);
}

TEST_F(SoundManagerTest, EachCuePlaysItsFileTheWayItShould)
{
    // A cue is held as a pointer to a member function, which lets one loop run them all. It must
    // take no arguments and return nothing.
    struct Case {
        void (SoundManager::*cue)();
        const char* line;
    };
    // Some file names don't follow from the cue: soundMagicDown plays down.wav and soundMagicWind
    // plays magic_window.wav. The ending and boss music play once, while the other started tracks
    // loop.
    const Case cases[] = {
        {&SoundManager::soundAttack1, "playEffect attack_1.wav"},
        {&SoundManager::soundAttack2, "playEffect attack_2.wav"},
        {&SoundManager::soundAttack3, "playEffect attack_3.wav"},
        {&SoundManager::soundAttackKill, "playEffect attack_kill.wav"},
        {&SoundManager::soundAttack, "playEffect attack.wav"},
        {&SoundManager::soundBed, "playEffect bed.wav"},
        {&SoundManager::soundBoo, "playEffect boo.wav"},
        {&SoundManager::soundBoxOpen, "playEffect box_open.wav"},
        {&SoundManager::soundBuy, "playEffect buy.wav"},
        {&SoundManager::soundCannon, "playEffect cannon.wav"},
        {&SoundManager::soundChange, "playEffect change.wav"},
        {&SoundManager::soundClear, "playEffect clear.mp3"},
        {&SoundManager::soundCoin, "playEffect coin.wav"},
        {&SoundManager::soundDoorOpen, "playEffect door_open.wav"},
        {&SoundManager::soundEat, "playEffect eat.wav"},
        {&SoundManager::soundFriend, "playEffect friend.mp3"},
        {&SoundManager::soundGameover, "playEffect gameover.wav"},
        {&SoundManager::soundIn, "playEffect in.wav"},
        {&SoundManager::soundMagicDown, "playEffect down.wav"},
        {&SoundManager::soundMagicFire, "playEffect magic_fire.wav"},
        {&SoundManager::soundMagicOther, "playEffect magic_other.wav"},
        {&SoundManager::soundMagicWater, "playEffect magic_water.wav"},
        {&SoundManager::soundMagicWind, "playEffect magic_window.wav"},
        {&SoundManager::soundMagicIce, "playEffect magic_ice.wav"},
        {&SoundManager::soundOut, "playEffect out.wav"},
        {&SoundManager::soundPut, "playEffect put.wav"},
        {&SoundManager::soundRefresh, "playEffect refresh.wav"},
        {&SoundManager::soundRoom, "playEffect room.wav"},
        {&SoundManager::soundRun, "playEffect run.wav"},
        {&SoundManager::soundSleep, "playEffect sleep.mp3"},
        {&SoundManager::soundSon, "playEffect son.wav"},
        {&SoundManager::soundSummon, "playEffect summon.wav"},
        {&SoundManager::soundSummon1, "playEffect summon_01.wav"},
        {&SoundManager::soundSummon2, "playEffect summon_02.wav"},
        {&SoundManager::soundSummon3, "playEffect summon_03.wav"},
        {&SoundManager::soundSummon4, "playEffect summon_04.wav"},
        {&SoundManager::soundTap1, "playEffect tap_1.wav"},
        {&SoundManager::soundTap2, "playEffect tap_2.wav"},
        {&SoundManager::soundTorii, "playEffect torii.wav"},
        {&SoundManager::soundTrap, "playEffect trap.wav"},
        {&SoundManager::soundWindow, "playEffect window.wav"},
        {&SoundManager::startOpeningBGM, "playBackgroundMusic opening.mp3 loop"},
        {&SoundManager::startBGM1, "playBackgroundMusic bgm_1.mp3 loop"},
        {&SoundManager::startBGM2, "playBackgroundMusic bgm_2.mp3 loop"},
        {&SoundManager::startBGM3, "playBackgroundMusic bgm_3.mp3 loop"},
        {&SoundManager::startEndingBGM, "playBackgroundMusic bgm_ending.mp3 once"},
        {&SoundManager::startBoss, "playBackgroundMusic boss.mp3 once"},
        {&SoundManager::startField, "playBackgroundMusic field.wav loop"},
        {&SoundManager::pauseBGM, "pauseBackgroundMusic"},
        {&SoundManager::resumeBGM, "resumeBackgroundMusic"},
        {&SoundManager::stopBGM, "stopBackgroundMusic"},
    };
    for (const Case& c : cases) {
        // Emptied on each round, so a line left by something else can't be counted for this cue.
        takeAudio();
        (sound().*c.cue)();
        // A list of exactly one line: a cue that stays silent, or that makes a second audio call,
        // fails too. The expected text in the failure output tells which cue it was.
        EXPECT_EQ(takeAudio(), std::vector<std::string>{c.line});
    }
}

// startBGM, without a number, must make no audio call at all, even while music is playing.
TEST_F(SoundManagerTest, StartBgmChangesNothing)
{
    // Music is started first so that a stop, pause or restart by startBGM would have something to
    // act on.
    sound().startBGM1();
    takeAudio();
    sound().startBGM();
    EXPECT_TRUE(takeAudio().empty());
}

}  // namespace
