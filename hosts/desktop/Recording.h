// A headless run as a file: the seed, the save at start-up, every input with its frame count,
// every write into the save with its frame count, and how the run ended (its last frame, a hash
// of the picture then, the save then). Played back it must come out the same.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/desktop/HeadlessSession.h"

namespace desktop {

struct Recording {
    // The most frames a recording may run: the bot's longest run, 600 days, takes about 7.5
    // million; this allows 30,000 a day (eight minutes of game time).
    static constexpr std::uint64_t kMostFrames = 600ull * 30000;

    struct Write {
        std::uint64_t frame = 0;
        std::string key;
        std::int32_t value = 0;
        bool operator==(const Write&) const = default;
    };

    long seed = 0;
    HeadlessSession::Entries startStore;
    std::vector<SessionInput> inputs;
    std::vector<Write> writes;
    std::uint64_t lastFrame = 0;
    std::uint64_t frameHash = 0;
    HeadlessSession::Entries endStore;

    // Watches the session (before it starts): every input and save write lands here.
    void watch(HeadlessSession& session);
    // The end of the run: the seed and start-up save it had, its frame, picture hash and save.
    void finish(HeadlessSession& session);

    void save(std::ostream& out) const;
    // False with `error` ("line 4: ...") on a file that is not a recording, or one that runs
    // past kMostFrames.
    static bool load(std::istream& in, Recording& out, std::string& error);
};

}  // namespace desktop
