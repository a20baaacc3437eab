// Start-up and shutdown of a headless game, and the inputs that reach it.
#include "hosts/desktop/HeadlessSession.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/Texture2D.h"
#include "game/app/AppShell.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/HostLog.h"
#include "hosts/common/HostRenderer.h"
#include "hosts/common/HostSetup.h"
#include "hosts/common/RankingBoard.h"
#include "hosts/desktop/RunnerTrace.h"

namespace desktop {

namespace {

// Without --seed the runner still never draws from the clock.
constexpr long kDefaultSeed = 1;

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Design points (origin lower left) to surface pixels (origin top left).
engine::Vec2 toSurface(float x, float y)
{
    return engine::Director::sharedInstance().getViewport().toSurface({x, y});
}

// Passes everything to the real store and tells the session of every write.
class WatchedStore : public engine::SettingsStore {
public:
    WatchedStore(std::unique_ptr<engine::SettingsStore> inner,
                 std::function<void(const std::string&, std::int32_t)> watch)
        : inner_(std::move(inner)), watch_(std::move(watch))
    {
    }
    std::optional<std::int32_t> read(const std::string& key) override { return inner_->read(key); }
    void write(const std::string& key, std::int32_t value) override
    {
        inner_->write(key, value);
        watch_(key, value);
    }
    bool commit() override { return inner_->commit(); }
    std::string failure() const override { return inner_->failure(); }
    std::vector<std::pair<std::string, std::int32_t>> entries() override
    {
        return inner_->entries();
    }
    void sync(engine::Durability durability) override { inner_->sync(durability); }
    std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) override
    {
        const auto value = inner_->addDurably(key, delta);
        if (value) {
            watch_(key, *value);
        }
        return value;
    }

private:
    std::unique_ptr<engine::SettingsStore> inner_;
    std::function<void(const std::string&, std::int32_t)> watch_;
};

// FNV-1a over raw bytes.
void mix(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
}

void mixVertex(std::uint64_t& hash, const engine::QuadVertex& v)
{
    const float numbers[4] = {v.position.x, v.position.y, v.u, v.v};
    mix(hash, numbers, sizeof numbers);
    const unsigned char colour[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
    mix(hash, colour, sizeof colour);
}

}  // namespace

// How long frame steps take on the main thread: wall time less the time the thread stood
// ready while other work had the processor, so that a loaded machine does not count as a
// stalled game but a step that waits on anything (a lock, a file, the network) does. Made only
// for a run that asks for the figures: reading them costs more than many a step.
class StepClock {
public:
    StepClock() : schedstat_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~StepClock()
    {
        if (schedstat_ >= 0) {
            ::close(schedstat_);
        }
    }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    void begin()
    {
        start_ = std::chrono::steady_clock::now();
        waitedAtStart_ = waitedNs();
    }
    void end()
    {
        const long long wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count();
        slowestNs_ = std::max(slowestNs_, wall - (waitedNs() - waitedAtStart_));
        ++steps_;
    }
    // "steps N slowest MICROSECONDS" since the last report.
    std::string report()
    {
        const std::string text = "steps " + std::to_string(steps_) + " slowest " +
                                 std::to_string(slowestNs_ / 1000) + " us";
        steps_ = 0;
        slowestNs_ = 0;
        return text;
    }

private:
    // The second field of the thread's scheduler statistics; 0 where they cannot be read.
    long long waitedNs() const
    {
        char text[96];
        const ssize_t got = schedstat_ < 0 ? -1 : ::pread(schedstat_, text, sizeof text - 1, 0);
        if (got <= 0) {
            return 0;
        }
        text[got] = '\0';
        long long running = 0;
        long long waiting = 0;
        return std::sscanf(text, "%lld %lld", &running, &waiting) == 2 ? waiting : 0;
    }

    int schedstat_;
    std::chrono::steady_clock::time_point start_;
    long long waitedAtStart_ = 0;
    long long slowestNs_ = 0;
    long steps_ = 0;
};

HeadlessSession::HeadlessSession() = default;

HeadlessSession::~HeadlessSession()
{
    if (started_) {
        common::HostSetup::shutdown();
    }
    engine::Director::sharedInstance().setRenderBackend(nullptr);
    renderer_.reset();
    software_.reset();
    log_.reset();
    if (!scratch_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(scratch_, error);
    }
}

bool HeadlessSession::start(const StartUp& startUp, const std::function<void()>& afterStart)
{
    const common::HostOptions& options = *startUp.options;
    std::ostream& err = *startUp.err;
    // Lines go to the recording (the script's `log`) only when the script asks for them; only
    // trouble is printed as it happens, unless --verbose asks for every line.
    log_ = std::make_unique<common::HostLog>(err, options.verbose);
    if (startUp.timingSteps) {
        clock_ = std::make_unique<StepClock>();
    }

    std::string writable = startUp.memoryStore ? std::string() : withSlash(options.saveDir);
    std::unique_ptr<engine::SettingsStore> store;
    engine::SaveState saveState = engine::SaveState::kSaving;
    if (!writable.empty()) {
        std::error_code error;
        std::filesystem::create_directories(writable, error);
        store = engine::SqliteSettingsStore::openInFolder(writable, &saveState);
    } else {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "tolvan-headless-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            scratch_ = writable = pattern + "/";
            auto memory = std::make_unique<engine::MemorySettingsStore>();
            for (const auto& [key, value] : startUp.startStore) {
                memory->write(key, value);
            }
            store = std::move(memory);
        }
    }
    if (!options.trace.empty()) {
        trace_ = RunnerTrace::open(options.trace);
        if (!trace_) {
            err << "tolvan: cannot write the trace " << options.trace << std::endl;
            return false;
        }
    }
    if (!store) {
        // A run on a save it cannot keep would report what the save does not hold.
        err << "tolvan: cannot start: "
            << (writable.empty() ? "no temporary folder for the save"
                                 : common::HostSetup::saveProblem(saveState, writable))
            << std::endl;
        return false;
    }
    if (trace_) {
        store = trace_->traced(std::move(store));
    }
    auto watched = std::make_unique<WatchedStore>(
        std::move(store), [this](const std::string& key, std::int32_t value) {
            if (observer_.write && watching_) {
                observer_.write(frame_, key, value);
            }
        });

    software_ = engine::SdlRenderer::createHeadless();
    if (!software_) {
        err << "tolvan: cannot make the software renderer" << std::endl;
        return false;
    }
    renderer_ = std::make_unique<common::HostRenderer>(*software_, nullptr);
    renderer_->setPresenting(false);  // only a shot draws: the runner stays fast

    // The game asks for a purchase through these calls; only then may an input complete it,
    // or a script could credit gold that was never asked for.
    auto purchases = std::make_unique<engine::NativeTableHostCalls>();
    for (const int tier : {1, 3, 5, 8}) {
        purchases->set("tapGoldTier" + std::to_string(tier), "()V",
                       [this, tier](const auto&) { pendingTier_ = tier; });
    }
    // Clear times go to the local ranking beside the save, as in the window game.
    ranking_ = std::make_unique<common::RankingBoard>(writable + "ranking.txt");
    common::RankingBoard::installRecorders(
        *purchases, [this](common::RankingBoard::Difficulty difficulty, int days) {
            ranking_->record(difficulty, days);
        });
    auto recordingHost = std::make_unique<engine::RecordingHostCalls>(std::move(purchases));
    host_ = recordingHost.get();
    // Without a notice address no network: the fetch fails at once, the same way every run.
    common::installBackends(common::headlessBackends(
        *renderer_, std::move(watched), std::move(recordingHost), !options.noticeUrl.empty()));
    common::HostSetup::applyPresets(options.presets);
    seed_ = options.seed.value_or(kDefaultSeed);
    common::HostSetup::installCommon(options, writable, seed_);
    started_ = true;

    common::HostSetup::tellSaveProblems(
        writable, [&err](const std::string& notice) { err << "tolvan: " << notice << std::endl; });

    startStore_ = storeEntries();
    watching_ = true;  // from here on every write is the game's own
    engine::Director& director = engine::Director::sharedInstance();
    // Set before the game is built: a run that draws only now and then decodes nothing ahead.
    drawEveryFrame_ = startUp.drawEveryFrame;
    director.setDrawingEveryStep(drawEveryFrame_);
    AppShell::rendererInit(engine::SdlRenderer::kDesignWidth, engine::SdlRenderer::kDesignHeight);
    if (!AppShell::isStarted()) {
        err << "tolvan: the game did not start: " << AppShell::startFailure() << " (pictures from "
            << common::HostSetup::assetFolder(options.assetsDir) << ")" << std::endl;
        return false;
    }
    if (afterStart) {
        afterStart();
    }
    return true;
}

void HeadlessSession::step()
{
    if (!clock_) {
        AppShell::drawFrame(engine::Director::kFixedStep);
    } else {
        clock_->begin();
        AppShell::drawFrame(engine::Director::kFixedStep);
        clock_->end();
    }
    ++frame_;
    if (trace_) {
        trace_->frameDone(static_cast<long>(frame_));
    }
}

std::string HeadlessSession::stepReport()
{
    return clock_ ? clock_->report() : std::string("steps: not timed in this run");
}

void HeadlessSession::give(const SessionInput& input)
{
    SessionInput stamped = input;
    stamped.frame = frame_;
    if (observer_.input) {
        observer_.input(stamped);
    }
    switch (input.kind) {
        case SessionInput::Kind::Tap: {
            const engine::Vec2 at = toSurface(input.x, input.y);
            AppShell::touchBegan(0, at.x, at.y);
            AppShell::touchEnded(0, at.x, at.y);
            break;
        }
        case SessionInput::Kind::Background:
            AppShell::enterBackground();
            break;
        case SessionInput::Kind::Foreground:
            AppShell::enterForeground();
            break;
        case SessionInput::Kind::Buy:
            AppShell::purchaseCompleted(input.tier);
            pendingTier_ = 0;
            break;
        case SessionInput::Kind::Cancel:
            AppShell::purchaseCancelled();
            pendingTier_ = 0;
            break;
        case SessionInput::Kind::TouchBegan:
        case SessionInput::Kind::TouchMoved:
        case SessionInput::Kind::TouchEnded:
        case SessionInput::Kind::TouchCancelled: {
            const engine::Vec2 at = toSurface(input.x, input.y);
            const auto phase =
                input.kind == SessionInput::Kind::TouchBegan   ? &AppShell::touchBegan
                : input.kind == SessionInput::Kind::TouchMoved ? &AppShell::touchMoved
                : input.kind == SessionInput::Kind::TouchEnded ? &AppShell::touchEnded
                                                               : &AppShell::touchCancelled;
            phase(input.finger, at.x, at.y);
            break;
        }
    }
}

void HeadlessSession::tap(float x, float y)
{
    SessionInput input;
    input.kind = SessionInput::Kind::Tap;
    input.x = x;
    input.y = y;
    give(input);
}

void HeadlessSession::buildFrame()
{
    if (!drawEveryFrame_) {
        engine::Director::sharedInstance().buildQuads();
    }
}

bool HeadlessSession::shot(const std::string& path)
{
    buildFrame();
    engine::Director& director = engine::Director::sharedInstance();
    renderer_->show(director.getLastQuads(), director.getViewport());
    return renderer_->saveFrame(path);
}

std::uint64_t HeadlessSession::frameHash()
{
    buildFrame();
    std::uint64_t hash = 14695981039346656037ULL;
    for (const engine::Quad& quad : engine::Director::sharedInstance().getLastQuads()) {
        const std::string& picture = quad.texture != nullptr ? quad.texture->getName() : "";
        mix(hash, picture.data(), picture.size() + 1);
        for (const engine::QuadVertex* v :
             {&quad.topLeft, &quad.bottomLeft, &quad.topRight, &quad.bottomRight}) {
            mixVertex(hash, *v);
        }
    }
    return hash;
}

HeadlessSession::Entries HeadlessSession::storeEntries()
{
    return engine::UserDefault::sharedInstance().store().entries();
}

std::vector<std::string> HeadlessSession::takeHostCalls()
{
    return host_ != nullptr ? host_->takeCalls() : std::vector<std::string>{};
}

}  // namespace desktop
