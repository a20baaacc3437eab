// The sound cues, their files and the preload order.
#include "game/sound/SoundManager.h"

#include "engine/core/AudioEngine.h"

namespace {

// Plays the game's sounds by turning each named cue into a file name and handing it to the
// engine's audio player. The cues pass through two private helpers, one for effects and one for
// background music, and keep no state of their own. One shared instance sits in a slot that init()
// fills, and the same init() preloads the files, so going through sharedInstance() makes sure the
// loading was started before the first cue plays.
engine::RefPtr<SoundManager>& sharedSoundManager()
{
    // A function-local static is constructed on the first call, so the slot is ready whenever it
    // is asked for. It holds a counted reference, which keeps the manager alive even when no scene
    // node holds it.
    static engine::RefPtr<SoundManager> instance;
    return instance;
}

// The names must match the ones the music cues below pass on; renaming a file means changing both
// places.
constexpr const char* kPreloadedMusic[] = {
    "opening.mp3", "bgm_1.mp3", "bgm_2.mp3", "bgm_3.mp3", "bgm_ending.mp3",
};

// The array takes its length from the list and init() loops over all of it, so a new effect needs
// only its name here and a cue that plays it.
constexpr const char* kPreloadedEffects[] = {
    "boss.mp3",        "field.wav",      "attack_1.wav",    "attack_2.wav",    "attack_3.wav",
    "attack_kill.wav", "attack.wav",     "bed.wav",         "boo.wav",         "box_open.wav",
    "buy.wav",         "cannon.wav",     "change.wav",      "clear.mp3",       "coin.wav",
    "door_open.wav",   "eat.wav",        "friend.mp3",      "gameover.wav",    "in.wav",
    "down.wav",        "magic_fire.wav", "magic_other.wav", "magic_water.wav", "magic_window.wav",
    "magic_ice.wav",   "out.wav",        "put.wav",         "refresh.wav",     "room.wav",
    "run.wav",         "sleep.mp3",      "son.wav",         "summon.wav",      "summon_01.wav",
    "summon_02.wav",   "summon_03.wav",  "summon_04.wav",   "tap_1.wav",       "tap_2.wav",
    "torii.wav",       "trap.wav",       "window.wav",
};

}  // namespace

SoundManager* SoundManager::create()
{
    return engine::createObject<SoundManager>();
}

// The pointer is borrowed: the slot keeps ownership, so callers must not release it.
SoundManager* SoundManager::sharedInstance()
{
    // Tested on each call, so if creation failed and left the slot empty, this call returns null
    // and the next one tries again.
    if (!sharedSoundManager()) {
        // The result can be dropped because init() has put the new object into the slot.
        create();
    }
    return sharedSoundManager().get();
}

bool SoundManager::init()
{
    // A failure here leaves the slot as it was and loads nothing.
    if (!Node::init()) {
        return false;
    }
    // Comes after the base class has succeeded, so a half-made node is not registered. Another
    // instance that initialises later takes over the slot.
    sharedSoundManager() = this;
    auto& audio = engine::AudioEngine::sharedInstance();
    for (const char* file : kPreloadedMusic) {
        audio.preloadBackgroundMusic(file);
    }
    for (const char* file : kPreloadedEffects) {
        audio.preloadEffect(file);
    }
    // Success depends on the node alone; the outcome of the preloads is not looked at.
    return true;
}

// The single way to the effect player, so a change for all effects, such as a mute switch, belongs
// here.
void SoundManager::effect(const char* file)
{
    engine::AudioEngine::sharedInstance().playEffect(file);
}

// With loop true the track repeats until it is replaced or stopped; with false it ends after one
// pass.
void SoundManager::music(const char* file, bool loop)
{
    engine::AudioEngine::sharedInstance().playBackgroundMusic(file, loop);
}

// Numbered cues are separate files, and the caller chooses the number; nothing here picks a
// variant.
void SoundManager::soundAttack1()
{
    effect("attack_1.wav");
}
void SoundManager::soundAttack2()
{
    effect("attack_2.wav");
}
void SoundManager::soundAttack3()
{
    effect("attack_3.wav");
}
void SoundManager::soundAttackKill()
{
    effect("attack_kill.wav");
}
void SoundManager::soundAttack()
{
    effect("attack.wav");
}
void SoundManager::soundBed()
{
    effect("bed.wav");
}
void SoundManager::soundBoo()
{
    effect("boo.wav");
}
void SoundManager::soundBoxOpen()
{
    effect("box_open.wav");
}
void SoundManager::soundBuy()
{
    effect("buy.wav");
}
void SoundManager::soundCannon()
{
    effect("cannon.wav");
}
void SoundManager::soundChange()
{
    effect("change.wav");
}
// An effect in spite of its mp3 file: the helper called, not the file type, decides whether a
// sound plays as effect or music.
void SoundManager::soundClear()
{
    effect("clear.mp3");
}
void SoundManager::soundCoin()
{
    effect("coin.wav");
}
void SoundManager::soundDoorOpen()
{
    effect("door_open.wav");
}
void SoundManager::soundEat()
{
    effect("eat.wav");
}
void SoundManager::soundFriend()
{
    effect("friend.mp3");
}
void SoundManager::soundGameover()
{
    effect("gameover.wav");
}
void SoundManager::soundIn()
{
    effect("in.wav");
}
void SoundManager::soundMagicDown()
{
    effect("down.wav");
}
void SoundManager::soundMagicFire()
{
    effect("magic_fire.wav");
}
void SoundManager::soundMagicOther()
{
    effect("magic_other.wav");
}
void SoundManager::soundMagicWater()
{
    effect("magic_water.wav");
}
void SoundManager::soundMagicWind()
{
    effect("magic_window.wav");
}
void SoundManager::soundMagicIce()
{
    effect("magic_ice.wav");
}
void SoundManager::soundOut()
{
    effect("out.wav");
}
void SoundManager::soundPut()
{
    effect("put.wav");
}
void SoundManager::soundRefresh()
{
    effect("refresh.wav");
}
void SoundManager::soundRoom()
{
    effect("room.wav");
}
void SoundManager::soundRun()
{
    effect("run.wav");
}
void SoundManager::soundSleep()
{
    effect("sleep.mp3");
}
void SoundManager::soundSon()
{
    effect("son.wav");
}
void SoundManager::soundSummon()
{
    effect("summon.wav");
}
void SoundManager::soundSummon1()
{
    effect("summon_01.wav");
}
void SoundManager::soundSummon2()
{
    effect("summon_02.wav");
}
void SoundManager::soundSummon3()
{
    effect("summon_03.wav");
}
void SoundManager::soundSummon4()
{
    effect("summon_04.wav");
}
void SoundManager::soundTap1()
{
    effect("tap_1.wav");
}
void SoundManager::soundTap2()
{
    effect("tap_2.wav");
}
void SoundManager::soundTorii()
{
    effect("torii.wav");
}
void SoundManager::soundTrap()
{
    effect("trap.wav");
}
void SoundManager::soundWindow()
{
    effect("window.wav");
}

void SoundManager::startOpeningBGM()
{
    music("opening.mp3", true);
}
void SoundManager::startBGM1()
{
    music("bgm_1.mp3", true);
}
void SoundManager::startBGM2()
{
    music("bgm_2.mp3", true);
}
void SoundManager::startBGM3()
{
    music("bgm_3.mp3", true);
}
// Not looped, and nothing here starts another track when it ends; the caller has to start the next
// one.
void SoundManager::startEndingBGM()
{
    music("bgm_ending.mp3", false);
}
void SoundManager::startBoss()
{
    music("boss.mp3", false);
}
void SoundManager::startField()
{
    music("field.wav", true);
}
void SoundManager::startBGM() {}

// Pausing, resuming and stopping concern the background music only. This class does not record
// which track is on, so the engine alone knows what they act on.
void SoundManager::pauseBGM()
{
    engine::AudioEngine::sharedInstance().pauseBackgroundMusic();
}
void SoundManager::resumeBGM()
{
    engine::AudioEngine::sharedInstance().resumeBackgroundMusic();
}
void SoundManager::stopBGM()
{
    engine::AudioEngine::sharedInstance().stopBackgroundMusic();
}
