// One headless game from start-up to shutdown: the software renderer, the recording backends,
// the save, and the inputs a player gives (taps, the application leaving and coming back,
// purchase completions), counted in fixed 1/60 s frame steps. The script runner, the bot and
// replays all drive the game through it, so every input takes the same path.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/UserDefault.h"
#include "hosts/common/HostOptions.h"

namespace engine {
class SdlRenderer;
class RecordingHostCalls;
}  // namespace engine

namespace common {
class HostLog;
class HostRenderer;
class RankingBoard;
}  // namespace common

namespace desktop {

class RunnerTrace;
class StepClock;

// What reaches the game from outside, each stamped with the frame count at which it came.
struct SessionInput {
    // A tap is a finger put down and lifted at once; the four touch phases carry one finger of
    // a longer touch (a drag, several fingers) one phase at a time.
    enum class Kind {
        Tap,
        Background,
        Foreground,
        Buy,
        Cancel,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled
    };
    Kind kind = Kind::Tap;
    std::uint64_t frame = 0;
    float x = 0.0f;  // tap and touches: design points, origin lower left
    float y = 0.0f;
    int finger = 0;  // touches: which finger
    int tier = 0;    // buy: 1, 3, 5 or 8
};

class HeadlessSession {
public:
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    // Sees every input as it is given and every write into the save, with the frame count.
    struct Observer {
        std::function<void(const SessionInput&)> input;
        std::function<void(std::uint64_t frame, const std::string& key, std::int32_t value)> write;
    };

    // Where the game starts from: options.saveDir, or a save in memory holding `startStore`
    // (a replay's), then options.presets. Errors go to `err`.
    struct StartUp {
        const common::HostOptions* options = nullptr;
        std::ostream* err = nullptr;
        bool memoryStore = false;  // a fresh save in memory even when options.saveDir is set
        Entries startStore;
        bool drawEveryFrame = true;  // false: quads are built only for shots and frame hashes
        bool timingSteps = false;    // each frame step is timed for stepReport()
    };

    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the game; false (the reason on err) when it cannot. `afterStart` runs once the game
    // is built, before its first frame step.
    bool start(const StartUp& startUp, const std::function<void()>& afterStart = nullptr);
    // The save as it was when the game was about to be built.
    const Entries& startStore() const { return startStore_; }
    long seed() const { return seed_; }

    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Frame steps run so far.
    std::uint64_t frame() const { return frame_; }
    void step();
    void give(const SessionInput& input);
    // Taps at design point (x, y) through the touch path a finger takes.
    void tap(float x, float y);

    // "steps N slowest T us": the frame steps since the last report and the longest one's time
    // on the main thread, less the time other work held the processor. Only a session started
    // with timingSteps times its steps.
    std::string stepReport();

    // The purchase tier the game asked for and no buy or cancel answered yet (0 = none).
    int pendingPurchase() const { return pendingTier_; }

    bool shot(const std::string& path);
    // A hash of the frame as it stands: every quad's picture, corners, texture cut and colours.
    std::uint64_t frameHash();
    Entries storeEntries();
    std::vector<std::string> takeHostCalls();

private:
    void buildFrame();

    std::unique_ptr<common::HostLog> log_;
    std::unique_ptr<engine::SdlRenderer> software_;
    std::unique_ptr<common::HostRenderer> renderer_;
    std::unique_ptr<common::RankingBoard> ranking_;
    std::unique_ptr<RunnerTrace> trace_;
    std::unique_ptr<StepClock> clock_;
    engine::RecordingHostCalls* host_ = nullptr;
    std::string scratch_;
    Entries startStore_;
    Observer observer_;
    std::uint64_t frame_ = 0;
    long seed_ = 0;
    int pendingTier_ = 0;
    bool started_ = false;
    bool watching_ = false;
    bool drawEveryFrame_ = true;
};

}  // namespace desktop
