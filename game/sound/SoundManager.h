// Every sound of the game as a named cue; game code never names a sound file itself.
#pragma once

#include "engine/scene/Node.h"

class SoundManager : public engine::Node {
public:
    static SoundManager* create();
    // The singleton, created on first use if the root layer has not made it yet.
    static SoundManager* sharedInstance();

    // Registers the singleton and preloads every file.
    bool init() override;

    // Effects: each plays its file once; several may overlap.
    void soundAttack1();
    void soundAttack2();
    void soundAttack3();
    void soundAttackKill();
    void soundAttack();
    void soundBed();
    void soundBoo();
    void soundBoxOpen();
    void soundBuy();
    void soundCannon();
    void soundChange();
    void soundClear();
    void soundCoin();
    void soundDoorOpen();
    void soundEat();
    void soundFriend();
    void soundGameover();
    void soundIn();
    void soundMagicDown();
    void soundMagicFire();
    void soundMagicOther();
    void soundMagicWater();
    void soundMagicWind();
    void soundMagicIce();
    void soundOut();
    void soundPut();
    void soundRefresh();
    void soundRoom();
    void soundRun();
    void soundSleep();
    void soundSon();
    void soundSummon();
    void soundSummon1();
    void soundSummon2();
    void soundSummon3();
    void soundSummon4();
    void soundTap1();
    void soundTap2();
    void soundTorii();
    void soundTrap();
    void soundWindow();

    // Background music: each replaces the current track.
    void startOpeningBGM();
    void startBGM1();
    void startBGM2();
    void startBGM3();
    void startEndingBGM();  // plays once
    void startBoss();       // plays once
    void startField();
    void startBGM();  // changes nothing

    void pauseBGM();
    void resumeBGM();
    // Stops the track, keeping it loaded.
    void stopBGM();

private:
    static void effect(const char* file);
    static void music(const char* file, bool loop);
};
