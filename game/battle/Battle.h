// The night battle: its start, its per-frame step with the waves, the queue at the outer door,
// the corridor and the doors, the win and the loss, the outer door opened by the player, the
// battle's catch-all tap, the door plates and the lodged parties' board.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/InnDefences.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/WaveGenerater.h"
#include "game/daycycle/DayFlow.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

class RoomTutorial;
class Setting;
class TutorialWindow;

// NOTE: every battle timer counts battle steps, one a frame at 60 a second; durations in
// seconds are engine actions. Both follow the director's steps, so a host that steps the
// director several times a frame speeds the whole battle evenly.
//
// NOTE: the monster list is the lane. Its order is spawn order, and a wave spawns from its
// farthest slot to its nearest, so a higher index is nearer the main door. Only one wave is
// alive at a time.
class Battle {
public:
    // Stage space: the corridor, where waves appear, and the lines monsters stop at.
    static constexpr float kLaneX = 320.0f;
    static constexpr float kSpawnY = 1160.0f;  // slot 0, the front of a wave
    static constexpr float kSlotSpacing = 80.0f;
    static constexpr float kOuterDoorLine = 880.0f;  // plus the monster's half height
    static constexpr float kMainDoorLine = 80.0f;    // plus the monster's half height
    static constexpr float kQueueStep = 0.5f;        // per frame outside, whatever the speed
    static constexpr int kMonsterZ = 4;

    static constexpr std::int32_t kDoorDamage = 10;
    static constexpr std::int32_t kDoorHitInterval = 60;  // the shared timer's start value
    static constexpr std::int32_t kDoorHpPerLevel = 30;

    // The main layer runs the battle's timed sequences and holds the battle's end, which the win
    // and the loss lead to.
    // The waves' timers run on `layer`, which outlives the battle.
    Battle(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow, engine::Node& layer)
        : screen_(screen),
          setting_(setting),
          day_(day),
          flow_(flow),
          layer_(layer),
          tutorial_(flow.tutorial()),
          guests_(screen, setting, day, *this, tutorial_)
    {
    }

    void startBattleFase();
    // Runs every frame in status 11 once a battle has started and while it is not paused.
    void battleFase();
    // The door has fallen and a monster has gone past it.
    void loseBattle();
    // Win and loss: the battle controls go away.
    void endBattleSetting();
    // Bar x scale = hit points / max hit points.
    void setMainDoorHpGauge();
    void setOutDoorHpGauge();
    // Wave currentWave + 1 of the night's wave count.
    void updateWaveWindow();
    // The outer door tapped: the player lets the queue in (status 11, tutorial off).
    void tapDoorOut();
    // A tap no other control of the battle took: closes the battle's pop-up controls.
    void tapScreenInBattle();
    // Door plates: blinking for every room whose party can fight, at battle start.
    void checkCooperateRoom();
    // Plates stop blinking; a room's stays up while its party can still go out.
    void pauseFlashDoor();
    void stopFlashDoor();
    // Whether room 0-7 holds a party that can fight: not one led by a visitor, traveller,
    // merchant or nobody (unit kinds 17-20) with an empty back row.
    bool checkBattleUnit(int room) const;
    // The battle party board filled from the save record of party 0-7 and shown.
    void makeBattleCustomBoard(std::int32_t party);

    // The doors' hit points, and the factor the night's monsters' hit points get.
    std::int32_t getMainDoorHp() const { return mainDoorHp_; }
    std::int32_t getMainDoorMaxHp() const { return mainDoorMaxHp_; }
    std::int32_t getOutDoorHp() const { return outDoorHp_; }
    std::int32_t getOutDoorMaxHp() const { return outDoorMaxHp_; }
    static float hitPointFactor(bool tutorial, std::int32_t gameLevel);
    // 30 hit points a door level 1-5; any other level counts as 1.
    static std::int32_t doorHitPoints(std::int32_t doorLevel);

    bool isOutDoorBroken() const { return outDoorBroken_; }
    bool isBattleCleared() const { return battleCleared_; }
    // Set by endBattleSetting; the guests' power-ups are refused while it is set.
    bool isBattleEnded() const { return battleEnded_; }
    std::int32_t getWaveCount() const { return waveCount_; }
    std::int32_t getCurrentWave() const { return currentWave_; }
    std::int32_t getWaveMonsterCount() const { return waveMonsterCount_; }
    std::int32_t getVanishMonsterCount() const { return vanishMonsterCount_; }
    // Frames to the next door hit; shared by both doors and every monster at them.
    std::int32_t getDoorHitTimer() const { return doorHitTimer_; }
    // The living monsters in spawn order.
    const std::vector<engine::RefPtr<MonsterBase>>& getMonsters() const { return monsters_; }
    // After the battle: every monster still in the list dies where it stands, the last first,
    // and leaves the list.
    void removeSurvivors();
    // The lodged parties sent out into the corridor.
    GuestFighters& guestFighters() { return guests_; }
    // The inn's six defences; the command bar and the battle markers tap them.
    InnDefences& defences() { return defences_; }

private:
    enum class Door { kOuter, kMain };

    // The steps of battleFase, in their order.
    void scanWaveTable();
    void spawnWave();
    void winBattle();
    void spawnMonster(std::int32_t kind, float y);
    void queueStep();
    void fightStep();
    void updateDoorStates();
    void checkWaveEnd();

    // The guided night's end: the hands go away and `after` seconds later the tutorial window
    // opens its last step with `open`.
    void openTutorialEnd(void (TutorialWindow::*open)(), float after);

    void doorHitCountdown(Door door);
    // The outer door and both parts of its gauge.
    void hideOuterDoor();

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    engine::Node& layer_;
    RoomTutorial& tutorial_;
    GuestFighters guests_;

    std::int32_t mainDoorHp_ = 0;
    std::int32_t mainDoorMaxHp_ = 0;
    std::int32_t outDoorHp_ = 0;
    std::int32_t outDoorMaxHp_ = 0;
    bool battleStartPending_ = false;
    bool waveStartPending_ = false;
    bool battleCleared_ = false;
    bool outDoorBroken_ = false;
    bool battleEnded_ = false;
    std::int32_t waveCount_ = 0;
    std::int32_t currentWave_ = 0;
    std::array<std::int32_t, WaveGenerater::kWaveCount> waveSlotCounts_{};
    std::int32_t waveMonsterCount_ = 0;
    std::int32_t vanishMonsterCount_ = 0;
    // These two outlive a battle: the next one goes on from where the last left them.
    std::int32_t doorHitTimer_ = 0;
    std::int32_t monsterSerial_ = 0;
    std::vector<engine::RefPtr<MonsterBase>> monsters_;
    InnDefences defences_{screen_, setting_, tutorial_, *this};
};
