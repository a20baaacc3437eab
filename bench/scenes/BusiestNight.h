// The battle's busiest night, for the benchmarks: the largest wave of the last chapter on chaos
// in the corridor, every room's party out, eight placed magicians and eight placed warriors, and
// the torii, the cannon ball, the summon and the trap all at work.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class GameLayer;

namespace engine {
class Scene;
}

class BusiestNight {
public:
    // Builds the game into `scene` and plays it, step by step, up to that moment (the store,
    // the audio, the host calls and the asset path are the caller's). Null, with `error`
    // saying why, when the game does not get there.
    static std::unique_ptr<BusiestNight> prepare(engine::Scene* scene, std::string& error);

    // One battle step: the battle's update and the actions it drives (walks, projectiles,
    // delayed hits); nothing is drawn.
    void step();
    // While the ball or the summon is still on its way up the corridor with monsters in the
    // lane: the busiest stretch.
    bool isBusy() const;

    int wave() const { return wave_ + 1; }
    std::size_t monsters() const { return monsters_; }  // in the lane as the defences fired
    static int chapter();

private:
    explicit BusiestNight(GameLayer* game) : game_(game) {}

    // A step of the actions alone.
    void runActions();

    GameLayer* game_;  // a child of the scene
    int wave_ = 0;
    std::size_t monsters_ = 0;
};
