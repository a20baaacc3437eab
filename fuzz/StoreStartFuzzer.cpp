// The game started on a save whose every key holds what the input says: nothing, a 32-bit
// integer (often one near a range's edge), a wider integer, a text, a real or a blob. The
// save record loads it, the main screen is built from it, the continue button resumes
// whatever phase it names, and the bot (the policy the input picks) plays on from there
// through an evening and a night into the next morning: every sum the day makes on the saved
// values (purchases, lodgings, the night's rewards or losses, experience) meets them.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "hosts/desktop/bot/Bot.h"
#include "hosts/desktop/bot/BotPolicy.h"

namespace {

constexpr float kContinueX = 540.0f;
constexpr float kContinueY = 510.0f;
constexpr int kFramesAfterContinue = 60;
// The phases of the morning after the night.
constexpr std::int32_t kMorningStatuses[] = {kStatusBreakfast, kStatusStory, kStatusPartyFormation,
                                             kStatusDeparture};
// Play stops at the morning after the night, or after five minutes of game time: a day from
// the morning through the night takes the bot about three.
constexpr int kMostFrames = 60 * 60 * 5;

std::vector<std::string> everyKey()
{
    std::vector<std::string> keys = {"GAME_STATUS",
                                     "PLAY_COUNT",
                                     "IS_FIRST_PLAY",
                                     "IS_WRITED_REVIEW",
                                     "IS_WRITED_TWIT",
                                     "IS_TUTORIAL",
                                     "DAY",
                                     "GOLD",
                                     "DOOR_LEVEL",
                                     "CANNON_LEVEL",
                                     "SUMMON_LEVEL",
                                     "TRAP_LEVEL",
                                     "TOOL_MAGICIAN_LEVEL",
                                     "TOOL_SOLDIER_LEVEL",
                                     "IS_FIRST_CHALLENGE",
                                     "CURRENT_STAGE",
                                     "RELEASE_STAGE",
                                     "SPOKEN_SOTRY",
                                     "GAME_LEVEL",
                                     "IS_SELECTRD_GAME_MODE",
                                     "LIVING_INTERIOR_GRADE",
                                     "RELEASE_BIG_BRAVE",
                                     "RELEASE_SAGE",
                                     "RELEASE_GLADIATOR",
                                     "RELEASE_PRINCESS",
                                     "IS_GAME_CLEARED"};
    const auto add = [&keys](const char* format, int first, int second = -1) {
        char key[64];
        if (second < 0) {
            std::snprintf(key, sizeof key, format, first);
        } else {
            std::snprintf(key, sizeof key, format, first, second);
        }
        keys.emplace_back(key);
    };
    for (int i = 0; i < 16; ++i) {
        add("ITEM_COUNT%d", i);
    }
    for (int i = 0; i < 36; ++i) {
        add("CHECK_MONSTER%d", i);
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            add("ROOM%d_INTERIOR%d", i, j);
        }
        add("ROOM%d_PRICE_INDEX", i);
        add("IS_PARTY%d", i);
        for (int j = 0; j < 4; ++j) {
            add("PARTY%d_MEMBER%d", i, j);
            add("PARTY%d_MEMBER%d_LEVEL", i, j);
            add("PARTY%d_MEMBER%d_EXP", i, j);
        }
        add("PARTY%d_SATISFACTION", i);
        add("PARTY%d_EXPONENT", i);
        add("ROOM%d_RESERVE", i);
    }
    return keys;
}

// Reads the input a byte or four at a time; past its end every read is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | byte();
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Binds one value of the kind the input picks; false for "no such key".
bool bindValue(sqlite3_stmt* insert, Input& in)
{
    const std::uint8_t kind = in.byte();
    switch (kind % 8) {
        case 0:
            return false;
        case 1:
        case 2:  // small values: every index and count range and just past it
            sqlite3_bind_int(insert, 2, static_cast<int>(in.byte()) - 64);
            return true;
        case 3:
            sqlite3_bind_int(insert, 2, static_cast<std::int32_t>(in.word()));
            return true;
        case 4:
            sqlite3_bind_int64(insert, 2,
                               static_cast<sqlite3_int64>(static_cast<std::int32_t>(in.word()))
                                   << (1 + in.byte() % 31));
            return true;
        case 5: {
            const std::string text =
                std::to_string(static_cast<int>(in.byte()) - 64) + (in.byte() % 2 ? " gold" : "");
            sqlite3_bind_text(insert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            return true;
        }
        case 6:
            sqlite3_bind_double(insert, 2, static_cast<std::int32_t>(in.word()) / 256.0);
            return true;
        default: {
            const std::uint32_t blob = in.word();
            sqlite3_bind_blob(insert, 2, &blob, sizeof blob, SQLITE_TRANSIENT);
            return true;
        }
    }
}

// A save at `path` holding what the input says for every key.
bool writeSave(const std::string& path, Input& in)
{
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path + suffix);
    }
    if (!engine::SqliteSettingsStore::open(path)) {  // the store's own table
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    static const std::vector<std::string> keys = everyKey();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO user_default (key, value) VALUES (?, ?)", -1,
                       &insert, nullptr);
    for (const std::string& key : keys) {
        if (bindValue(insert, in)) {
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
        }
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return sqlite3_close(db) == SQLITE_OK;
}

struct Engine {
    Engine()
    {
        // In memory where the system offers it: the save's syncs would set the pace on a disk.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        folder = base / ("tolvan-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::FileUtils::sharedInstance().setSearchPaths({TOLVAN_ASSET_DIR});
        engine::FileUtils::sharedInstance().setWritablePath(folder.string() + "/");
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::AudioEngine::sharedInstance().setBackend(
            std::make_unique<engine::RecordingAudio>());
        auto calls = std::make_unique<engine::RecordingHostCalls>();
        hostCalls = calls.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(calls));
    }
    ~Engine()
    {
        engine::UserDefault::sharedInstance().setStore(
            std::make_unique<engine::MemorySettingsStore>());
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    std::filesystem::path folder;
    engine::NullRenderer renderer;
    engine::RecordingHostCalls* hostCalls;
};

void tap(float x, float y)
{
    engine::TouchDispatcher& touches = engine::Director::sharedInstance().getTouchDispatcher();
    touches.dispatch(engine::TouchPhase::Began, {{1, engine::Vec2(x, y)}});
    touches.dispatch(engine::TouchPhase::Ended, {{1, engine::Vec2(x, y)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine e;
    Input in(data, size);
    const std::string path = (e.folder / engine::SqliteSettingsStore::kDefaultFileName).string();
    if (!writeSave(path, in)) {
        return 0;
    }
    engine::SaveState state = engine::SaveState::kSaving;
    auto store = engine::SqliteSettingsStore::open(path, &state);
    if (!store) {
        std::abort();  // a save of the right table with any values in it must open
    }
    engine::UserDefault::sharedInstance().setStore(std::move(store));

    engine::Director& director = engine::Director::sharedInstance();
    director.reset();
    director.setRenderBackend(&e.renderer);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    Setting::reloadForTesting();
    SoundManager::sharedInstance();
    engine::Random::seed(1);
    const std::uint8_t choice = in.byte();
    const std::optional<desktop::bot::BotPolicy> policy =
        desktop::bot::BotPolicy::named(choice % 2 == 0 ? "careful" : "greedy");
    desktop::bot::Bot player(*policy, choice / 2 % 3);
    // The bot reads the node tree, not the picture.
    director.setDrawingEveryStep(false);
    if (GameLayer* layer = GameLayer::create()) {
        scene->addChild(layer);
        tap(kContinueX, kContinueY);
        for (int i = 0; i < kFramesAfterContinue; ++i) {
            director.stepFixed();
        }
        bool night = false;
        for (std::uint64_t frame = 0; frame < kMostFrames && player.stuck().empty(); ++frame) {
            const std::int32_t status = Setting::sharedInstance()->GAME_STATUS();
            night = night || status == kStatusBattle;
            if (night && std::find(std::begin(kMorningStatuses), std::end(kMorningStatuses),
                                   status) != std::end(kMorningStatuses)) {
                break;
            }
            if (const std::optional<engine::Vec2> at = player.beforeFrame(frame)) {
                tap(at->x, at->y);
            }
            director.stepFixed();
        }
    }

    director.reset();
    GameLayer::releaseSharedInstance();
    engine::AutoreleasePool::sharedInstance().drain();
    engine::UserDefault::sharedInstance().setStore(std::make_unique<engine::MemorySettingsStore>());
    e.hostCalls->takeCalls();
    return 0;
}
