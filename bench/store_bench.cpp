// Settings write-through cost: one set plus flush per change over 350 keys, on the SQLite store
// and on the whole-XML-document rewrite that desktop 2D engines use, side by side. Then frames
// in real time while the store's thread syncs the commits to the disk: what the main thread
// spends on the store in a frame, and what one sync costs where it is asked for at once (a
// purchase).
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sqlite/SqliteSettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// The change loops take key i % 350, so key 0 is written again at i = 350, 700 and so on, and the
// number of keys stays the same however many changes are timed.
constexpr int kKeyCount = 350;
constexpr int kSqliteChanges = 10000;
constexpr int kXmlChanges = 2000;
// Ten seconds of frames at 60 a second, each with a busy frame's commits (a lodging's keys).
constexpr int kLiveFrames = 600;
constexpr int kCommitsPerFrame = 3;
constexpr int kKeysPerCommit = 6;
// Must not exceed kKeyCount: the sync loop indexes the keys with no wrap-around.
constexpr int kDurableSyncs = 50;

// The names double as XML element names in measureXml, so they must begin with a letter or
// underscore and hold no spaces.
std::vector<std::string> makeKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) {
        keys.push_back("PARTY_MEMBER_EXP_" + std::to_string(i));
    }
    return keys;
}

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Takes its own copy because it sorts, which leaves the caller's samples in the order they were
// taken. The list must not be empty. For an even count it picks the upper of the two middle
// values: 50 samples give index 25, the 26th smallest.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

std::vector<double> measureSqlite(const std::string& folder, const std::vector<std::string>& keys)
{
    auto store = engine::SqliteSettingsStore::openInFolder(folder);
    if (!store) {
        std::fprintf(stderr, "cannot open the store in %s\n", folder.c_str());
        std::exit(1);
    }
    // Writing the whole set first means the timed loop overwrites existing keys in a store of full
    // size, rather than timing a store that is still growing.
    for (const auto& key : keys) {
        store->write(key, 0);
    }
    store->commit();
    std::vector<double> samples;
    samples.reserve(kSqliteChanges);
    for (int i = 0; i < kSqliteChanges; ++i) {
        const auto start = Clock::now();
        // The rising value makes the writes real changes: key 5 goes from 0 to 5, then to 355 at i
        // = 355. Only i = 0 writes the value already there.
        store->write(keys[i % kKeyCount], i);
        store->commit();
        samples.push_back(microseconds(Clock::now() - start));
    }
    return samples;
}

struct LiveFigures {
    double slowestFrameUs = 0;
    int framesOver2ms = 0;
    double syncMedianUs = 0;
};

// Times just the writes and commits of each frame, then sleeps out the rest of it, which gives
// background syncing real time to overlap with later frames. The explicit syncs are timed
// afterwards, in a loop of their own.
LiveFigures measureLive(const std::string& folder, const std::vector<std::string>& keys)
{
    auto store = engine::SqliteSettingsStore::open(folder + "live.sqlite");
    LiveFigures figures;
    auto next = Clock::now();
    for (int frame = 0; frame < kLiveFrames; ++frame) {
        const auto start = Clock::now();
        for (int c = 0; c < kCommitsPerFrame; ++c) {
            for (int k = 0; k < kKeysPerCommit; ++k) {
                // Neighbouring commits share one key, since they start 5 apart but write 6: frame
                // 0 writes keys 0 to 5, 5 to 10 and 10 to 15, and frame 1 starts at key 17.
                store->write(keys[(frame * 17 + c * 5 + k) % kKeyCount], frame);
            }
            store->commit();
        }
        const double us = microseconds(Clock::now() - start);
        figures.slowestFrameUs = std::max(figures.slowestFrameUs, us);
        figures.framesOver2ms += us > 2000 ? 1 : 0;
        // The deadline advances from the previous deadline, not from the current time, so the work
        // done in a frame does not stretch it and a late frame is made up by shorter sleeps. 600
        // steps of 16667 us come to about ten seconds.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    std::vector<double> syncs;
    for (int i = 0; i < kDurableSyncs; ++i) {
        store->write(keys[i], i);
        store->commit();
        // The clock starts after the commit, so the sample holds the cost of the sync alone. The
        // fresh write before it gives the sync something new to put on the disk.
        const auto start = Clock::now();
        store->sync(engine::Durability::kNow);
        syncs.push_back(microseconds(Clock::now() - start));
    }
    figures.syncMedianUs = median(syncs);
    return figures;
}

// One element per key under the root, as such engines lay out their settings file.
std::vector<double> measureXml(const std::string& folder, const std::vector<std::string>& keys)
{
    const std::string path = folder + "UserDefault.xml";
    {
        tinyxml2::XMLDocument document;
        document.InsertEndChild(document.NewDeclaration());
        auto* root = document.NewElement("userDefaultRoot");
        document.InsertEndChild(root);
        for (const auto& key : keys) {
            root->InsertNewChildElement(key.c_str())->SetText(0);
        }
        document.SaveFile(path.c_str());
    }
    std::vector<double> samples;
    samples.reserve(kXmlChanges);
    for (int i = 0; i < kXmlChanges; ++i) {
        // Started before the document is built, so a sample covers the parse, the lookup, the edit
        // and the rewrite of the whole file.
        const auto start = Clock::now();
        tinyxml2::XMLDocument document;
        if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::exit(1);
        }
        auto* root = document.RootElement();
        const std::string& key = keys[i % kKeyCount];
        // The lookup walks the root's children in order: the last key is found only after passing
        // the 349 before it.
        tinyxml2::XMLElement* element = root->FirstChildElement(key.c_str());
        if (!element) {
            element = root->InsertNewChildElement(key.c_str());
        }
        element->SetText(i);
        document.SaveFile(path.c_str());
        samples.push_back(microseconds(Clock::now() - start));
    }
    return samples;
}

}  // namespace

int main()
{
    // The string is not const because mkdtemp replaces the six X characters in place with the
    // unique part of the name.
    std::string folder = (std::filesystem::temp_directory_path() / "tolvan-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    // The measuring functions append file names directly to the folder, so it has to end in a
    // slash.
    folder += "/";
    const auto keys = makeKeys();
    const std::vector<double> sqlite = measureSqlite(folder, keys);
    const std::vector<double> xml = measureXml(folder, keys);
    const LiveFigures live = measureLive(folder, keys);
    std::filesystem::remove_all(folder);

    const double sqliteMedian = median(sqlite);
    const double xmlMedian = median(xml);
    std::printf("changes: %d on SQLite, %d on XML, %d keys\n", kSqliteChanges, kXmlChanges,
                kKeyCount);
    std::printf("figure store_change_median_us %.2f us\n", sqliteMedian);
    std::printf("figure store_change_max_us %.1f us\n",
                *std::max_element(sqlite.begin(), sqlite.end()));
    std::printf("figure store_xml_change_median_us %.1f us\n", xmlMedian);
    // How many times longer the XML change takes: medians of 600 us and 20 us would print 30.0 x.
    std::printf("figure store_speedup_vs_xml %.1f x\n", xmlMedian / sqliteMedian);
    std::printf(
        "live: %d frames in real time, %d commits of %d keys each; the store's thread "
        "syncs at least every second\n",
        kLiveFrames, kCommitsPerFrame, kKeysPerCommit);
    std::printf("figure store_slowest_frame_while_syncing_us %.0f us\n", live.slowestFrameUs);
    std::printf("figure store_frames_over_2ms_while_syncing %d\n", live.framesOver2ms);
    std::printf("figure store_durable_sync_median_us %.0f us\n", live.syncMedianUs);
    return 0;
}
