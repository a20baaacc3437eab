// The recording's text form, one record a line:
//   tolvan-recording 1
//   seed S
//   store KEY VALUE          the save at start-up, one line a key
//   tap FRAME X Y | background FRAME | foreground FRAME | buy FRAME TIER | cancel FRAME
//   write FRAME KEY VALUE
//   end FRAME HASH
//   final KEY VALUE          the save at the end
#include "hosts/desktop/Recording.h"

#include <iomanip>
#include <sstream>

namespace desktop {

namespace {

// Collects what a headless session does, turns it into text and reads it back. watch() hooks the
// session's observer so that inputs and writes pile up as the run goes; finish() then takes the
// seed, both saves, the last frame and the picture hash, and save() prints the lot. load() fills a
// fresh Recording from such lines, stopping at the first one that does not fit. Both directions
// rely on kInputNames and isTouch(), so a new input kind has to be added there and its fields
// handled in save() and load() alike.
constexpr const char* kMagic = "tolvan-recording 1";

struct InputName {
    const char* name;
    SessionInput::Kind kind;
};
// Read both ways: save() looks up the name by kind, load() the kind by name. A kind missing here
// would be saved without its name and frame, and load() could not turn the line back into the
// input.
constexpr InputName kInputNames[] = {
    {"tap", SessionInput::Kind::Tap},
    {"background", SessionInput::Kind::Background},
    {"foreground", SessionInput::Kind::Foreground},
    {"buy", SessionInput::Kind::Buy},
    {"cancel", SessionInput::Kind::Cancel},
    {"touch-began", SessionInput::Kind::TouchBegan},
    {"touch-moved", SessionInput::Kind::TouchMoved},
    {"touch-ended", SessionInput::Kind::TouchEnded},
    {"touch-cancelled", SessionInput::Kind::TouchCancelled},
};

// Touch records carry a finger before X and Y, which a tap does not. save() and load() both ask
// here, so that they agree on the fields.
bool isTouch(SessionInput::Kind kind)
{
    return kind == SessionInput::Kind::TouchBegan || kind == SessionInput::Kind::TouchMoved ||
           kind == SessionInput::Kind::TouchEnded || kind == SessionInput::Kind::TouchCancelled;
}

}  // namespace

// The callbacks keep a pointer to this Recording, so it must stay at the same address for as long
// as the session may call them.
void Recording::watch(HeadlessSession& session)
{
    session.setObserver({[this](const SessionInput& input) { inputs.push_back(input); },
                         [this](std::uint64_t frame, const std::string& key, std::int32_t value) {
                             writes.push_back({frame, key, value});
                         }});
}

// Call it after the last frame step: the frame, hash and save are taken as they stand at this
// moment.
void Recording::finish(HeadlessSession& session)
{
    seed = session.seed();
    startStore = session.startStore();
    lastFrame = session.frame();
    frameHash = session.frameHash();
    endStore = session.storeEntries();
}

void Recording::save(std::ostream& out) const
{
    out << kMagic << '\n' << "seed " << seed << '\n';
    for (const auto& [key, value] : startStore) {
        out << "store " << key << ' ' << value << '\n';
    }
    // Inputs and writes in the order they happened: an input's own writes follow it.
    std::size_t w = 0;
    // Prints the writes made before `frame` and leaves w at the first one not yet printed, so none
    // comes out twice. With writes at frames 3, 5 and 5 and an input at 5, the write of 3 is
    // printed, then the input, then both writes of 5. This counts on the writes being in frame
    // order.
    const auto writesUpTo = [&](std::uint64_t frame) {
        for (; w < writes.size() && writes[w].frame < frame; ++w) {
            out << "write " << writes[w].frame << ' ' << writes[w].key << ' ' << writes[w].value
                << '\n';
        }
    };
    // Nine significant digits bring a 32-bit float back to the same value; the stream's default of
    // six can lose the last bits, and a replayed tap would land slightly elsewhere.
    out << std::setprecision(9);
    for (const SessionInput& input : inputs) {
        writesUpTo(input.frame);
        for (const InputName& name : kInputNames) {
            if (name.kind == input.kind) {
                out << name.name << ' ' << input.frame;
            }
        }
        if (input.kind == SessionInput::Kind::Tap) {
            out << ' ' << input.x << ' ' << input.y;
        } else if (isTouch(input.kind)) {
            out << ' ' << input.finger << ' ' << input.x << ' ' << input.y;
        } else if (input.kind == SessionInput::Kind::Buy) {
            out << ' ' << input.tier;
        }
        out << '\n';
    }
    // Flushes the writes made at or after the last input's frame, or all of them when there was no
    // input.
    writesUpTo(UINT64_MAX);
    out << "end " << lastFrame << ' ' << frameHash << '\n';
    for (const auto& [key, value] : endStore) {
        out << "final " << key << ' ' << value << '\n';
    }
}

// On false, `out` may hold the records read before the bad line, so use it only when the result is
// true.
bool Recording::load(std::istream& in, Recording& out, std::string& error)
{
    out = Recording{};
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != kMagic) {
        number = 1;
        return fail("not a recording (it starts with \"" + std::string(kMagic) + "\")");
    }
    number = 1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        // A blank line is skipped but still counted, so the numbers in errors match the file.
        if (!(words >> kind)) {
            continue;
        }
        bool read = true;
        if (kind == "seed") {
            read = static_cast<bool>(words >> out.seed);
        } else if (kind == "store" || kind == "final") {
            std::pair<std::string, std::int32_t> entry;
            read = static_cast<bool>(words >> entry.first >> entry.second);
            (kind == "store" ? out.startStore : out.endStore).push_back(entry);
        } else if (kind == "write") {
            Write write;
            read = static_cast<bool>(words >> write.frame >> write.key >> write.value);
            out.writes.push_back(write);
        } else if (kind == "end") {
            read = static_cast<bool>(words >> out.lastFrame >> out.frameHash);
            // The limit itself passes: 600 * 30000 is 18000000 frames, and 18000001 is refused.
            if (read && out.lastFrame > kMostFrames) {
                return fail("the run ends at frame " + std::to_string(out.lastFrame) +
                            ", past the most a replay plays (" + std::to_string(kMostFrames) + ")");
            }
            ended = read;
        } else {
            const InputName* found = nullptr;
            for (const InputName& name : kInputNames) {
                if (kind == name.name) {
                    found = &name;
                }
            }
            if (found == nullptr) {
                return fail("unknown record \"" + kind + "\"");
            }
            SessionInput input;
            input.kind = found->kind;
            read = static_cast<bool>(words >> input.frame);
            if (read && input.kind == SessionInput::Kind::Tap) {
                read = static_cast<bool>(words >> input.x >> input.y);
            } else if (read && isTouch(input.kind)) {
                read = static_cast<bool>(words >> input.finger >> input.x >> input.y);
            } else if (read && input.kind == SessionInput::Kind::Buy) {
                read = static_cast<bool>(words >> input.tier);
            }
            // Equal frames are fine, as several inputs can fall between two steps; only a step
            // back is refused.
            if (read && !out.inputs.empty() && input.frame < out.inputs.back().frame) {
                return fail("inputs out of frame order");
            }
            out.inputs.push_back(input);
        }
        std::string rest;
        // A word left over is as bad as one missing: "tap 12 30 40 7" fails here because of the 7.
        if (!read || (words >> rest)) {
            return fail("a malformed \"" + kind + "\" record");
        }
    }
    // "end" comes after the inputs and writes, so a file cut short before it is caught here.
    if (!ended) {
        error = "the recording has no \"end\" record: the run that made it did not finish";
        return false;
    }
    return true;
}

}  // namespace desktop
