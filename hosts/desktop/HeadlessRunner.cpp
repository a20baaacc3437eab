// The headless runner: a script's commands one by one on a headless session.
#include "hosts/desktop/HeadlessRunner.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "hosts/desktop/HeadlessSession.h"
#include "hosts/desktop/Monkey.h"
#include "hosts/desktop/Recording.h"
#include "hosts/desktop/bot/Bot.h"
#include "hosts/desktop/bot/DayReport.h"

namespace desktop {

namespace {

// The opening: page 1 comes by itself, each tap turns a page, the tap after page 4 brings the
// difficulty choice. A page change takes 1.6 s.
constexpr const char* kDemoScript = R"(# The opening pages, tapped through as a player would.
wait 1.5
shot 1-title.png
tap 320 200
wait 2
shot 2-page-2.png
tap 320 200
wait 2
shot 3-page-3.png
tap 320 200
wait 2
shot 4-page-4.png
tap 320 200
wait 2
shot 5-difficulty.png
)";

// A script is a few kilobytes and a recording of the longest bot run some megabytes; a file
// past these is no script or recording (and a device such as /dev/zero never ends).
constexpr std::size_t kMostScriptBytes = std::size_t{1} << 20;
constexpr std::size_t kMostRecordingBytes = std::size_t{256} << 20;

// The whole of `in`, at most `most` bytes; the answer says why not, empty when it could.
std::string readUpTo(std::istream& in, std::size_t most, std::string& text)
{
    text.clear();
    char chunk[1 << 16];
    // A read error inside read() (a folder opened as a file) sets badbit instead of throwing.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // A short last block makes read() fail yet still counts in gcount(), so it is kept. A file
        // of 70000 bytes comes as 65536, then 4464, and the next read gives 0 and ends the loop.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so a text of exactly `most` bytes passes, and an endless input
        // is held to at most one block past the limit. On refusal `text` keeps what was read so
        // far.
        if (text.size() > most) {
            return "it is longer than " + std::to_string(most) + " bytes";
        }
    }
    // Reaching the end sets the eof and fail bits too, so only bad() tells a real read error from
    // a normal end.
    return in.bad() ? "it cannot be read" : "";
}

// The file (or standard input for "-"); the answer says why it could not be read.
std::string readFile(const std::string& name, std::size_t most, std::string& text)
{
    if (name == "-") {
        return readUpTo(std::cin, most, text);
    }
    std::error_code error;
    // The error_code overload does not throw: for a missing name it answers false, and the open
    // below then reports the problem.
    if (std::filesystem::is_directory(name, error)) {
        return "it is a folder";
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return "it cannot be opened";
    }
    return readUpTo(file, most, text);
}

// An empty folder stays empty, so that a path joined to it remains relative to the working
// directory instead of becoming "/name". "shots" becomes "shots/", and "shots/" is left as it is.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool saveRecording(HeadlessSession& session, Recording& recording, const std::string& path,
                   std::ostream& err)
{
    // finish() takes the session itself, so a recording has to be saved while its session is still
    // alive.
    recording.finish(session);
    std::ofstream file(path, std::ios::binary);
    recording.save(file);
    if (!file) {
        err << "tolvan: cannot write the recording " << path << std::endl;
        return false;
    }
    return true;
}

// The monkey's hands on the session: every touch phase, trip to the background and purchase
// answer is an input the session sees, so a recording of a monkey run replays it.
Monkey::Hands monkeyHands(HeadlessSession& session)
{
    // Builds a touch handler for one phase. The kind is copied into the handler but the session is
    // held by reference, so the hands must not outlive it. The frame is left unset because give()
    // stamps it, and x and y are design points, which give() turns into surface pixels.
    const auto give = [&session](SessionInput::Kind kind) {
        return [&session, kind](int finger, float x, float y) {
            SessionInput input;
            input.kind = kind;
            input.finger = finger;
            input.x = x;
            input.y = y;
            session.give(input);
        };
    };
    // For inputs without a position; the tier matters to Buy alone and stays 0 for the others.
    const auto giveOnly = [&session](SessionInput::Kind kind, int tier = 0) {
        SessionInput input;
        input.kind = kind;
        input.tier = tier;
        session.give(input);
    };
    Monkey::Hands hands;
    hands.began = give(SessionInput::Kind::TouchBegan);
    hands.moved = give(SessionInput::Kind::TouchMoved);
    hands.ended = give(SessionInput::Kind::TouchEnded);
    hands.cancelled = give(SessionInput::Kind::TouchCancelled);
    // giveOnly is a local, so each hand keeps its own copy of it; a reference would dangle once
    // this function returns.
    hands.background = [giveOnly] { giveOnly(SessionInput::Kind::Background); };
    hands.foreground = [giveOnly] { giveOnly(SessionInput::Kind::Foreground); };
    // Stepping is no input: the monkey moves the frame count on by itself, and whatever it gives
    // next is stamped with the new frame.
    hands.step = [&session] { session.step(); };
    hands.pendingTier = [&session] { return session.pendingPurchase(); };
    hands.buy = [giveOnly](int tier) { giveOnly(SessionInput::Kind::Buy, tier); };
    hands.cancelBuy = [giveOnly] { giveOnly(SessionInput::Kind::Cancel); };
    return hands;
}

// Carries out one script line; the answer says why it could not be, empty when it was.
std::string carryOut(HeadlessSession& session, const RunnerCommand& command,
                     const std::string& shotFolder, std::ostream& out)
{
    using Kind = RunnerCommand::Kind;
    // Shared by the purchase and background cases, and declared ahead of the switch because a case
    // label may not jump over an initialised variable.
    SessionInput input;
    switch (command.kind) {
        case Kind::Tap:
            session.tap(command.x, command.y);
            return {};
        case Kind::Wait:
        case Kind::Frames:
            // By now a wait is a count of frames just as `frames` is, so both only step the
            // session and neither sleeps.
            for (long i = 0; i < command.frames; ++i) {
                session.step();
            }
            return {};
        case Kind::Shot: {
            // The empty test comes first because path[0] is looked at next. The folder is joined
            // as plain text and must already end in a slash: "shots/" and "1-title.png" give
            // "shots/1-title.png", while "/tmp/a.png" is used unchanged.
            const bool relative = !command.path.empty() && command.path[0] != '/';
            const std::string path = relative ? shotFolder + command.path : command.path;
            return session.shot(path) ? std::string() : "cannot write " + path;
        }
        case Kind::Dump:
            for (const auto& [key, value] : session.storeEntries()) {
                out << key << '=' << value << '\n';
            }
            return {};
        case Kind::Log:
            for (const std::string& line : engine::Log::takeRecorded()) {
                out << line << '\n';
            }
            return {};
        case Kind::Host:
            for (const std::string& call : session.takeHostCalls()) {
                out << call << '\n';
            }
            return {};
        case Kind::Buy:
        case Kind::Cancel: {
            // The session passes a purchase answer on to the game without comparing it with what
            // was asked, so the check has to be made here. With tier 3 pending, "buy 5" ends the
            // script with an error and "buy 3" goes through; a cancel names no tier to compare.
            const int pending = session.pendingPurchase();
            if (pending == 0) {
                return std::string(command.kind == Kind::Buy ? "buy" : "cancel") +
                       " with no gold purchase pending";
            }
            if (command.kind == Kind::Buy && command.tier != pending) {
                return "buy " + std::to_string(command.tier) +
                       " while the pending purchase is tier " + std::to_string(pending);
            }
            input.kind =
                command.kind == Kind::Buy ? SessionInput::Kind::Buy : SessionInput::Kind::Cancel;
            input.tier = command.tier;
            // Giving either answer sets the pending tier back to 0, so a second buy or cancel
            // fails until the game asks again.
            session.give(input);
            return {};
        }
        case Kind::Background:
        case Kind::Foreground:
            input.kind = command.kind == Kind::Background ? SessionInput::Kind::Background
                                                          : SessionInput::Kind::Foreground;
            session.give(input);
            return {};
        case Kind::Live: {
            // Paced as a display would: each step waits for its sixtieth of a second.
            const auto start = std::chrono::steady_clock::now();
            for (long i = 0; i < command.frames; ++i) {
                session.step();
                // Each deadline is counted from the start, not from the step before, so lateness
                // and rounding do not add up. At 60 steps a second the first is 16666 us, the
                // third 50000 and the sixtieth 1000000. After a slow step the deadline may have
                // passed, and the next steps then run without a pause until they catch up.
                std::this_thread::sleep_until(
                    start +
                    std::chrono::microseconds((i + 1) * 1000000 / RunnerScript::kStepsPerSecond));
            }
            return {};
        }
        case Kind::Monkey:
            Monkey::play(command.seed, command.frames, monkeyHands(session));
            return {};
        case Kind::Steps:
            // Real figures need a clock made when the session started, which play() asks for if
            // the script has a `steps` anywhere. Each report sets the count and the slowest time
            // back to 0.
            out << session.stepReport() << '\n';
            return {};
        // play() leaves its loop on a quit before calling this function; the case keeps the switch
        // complete.
        case Kind::Quit:
            return {};
    }
    return {};
}

}  // namespace

// The whole script is read and parsed before a session exists, so a bad last line stops the run
// before its first command. The empty shot folder leaves relative shot paths to the working
// directory.
int HeadlessRunner::run(const common::HostOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string name = options.script == "-" ? "standard input" : options.script;
    std::string text;
    if (const std::string why = readFile(options.script, kMostScriptBytes, text); !why.empty()) {
        err << "tolvan: cannot read the script " << name << ": " << why << std::endl;
        return kScriptError;
    }
    std::vector<RunnerCommand> commands;
    std::string error;
    if (!RunnerScript::parse(text, commands, error)) {
        err << "tolvan: " << name << " " << error << std::endl;
        return kScriptError;
    }
    return play(options, commands, name, "", out, err);
}

int HeadlessRunner::runDemo(const common::HostOptions& options, const std::string& folder,
                            std::ostream& out, std::ostream& err)
{
    std::vector<RunnerCommand> commands;
    std::string error;
    // Kept in a variable because assert() and its argument vanish in a build with NDEBUG; the test
    // below still holds there.
    const bool parsed = RunnerScript::parse(kDemoScript, commands, error);
    assert(parsed && "the built-in demo script is well formed");
    if (!parsed) {
        return kScriptError;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    if (made) {
        err << "tolvan: cannot create " << folder << ": " << made.message() << std::endl;
        return kStartFailed;
    }
    // The options are const, so a copy is changed. With an empty saveDir the session keeps its
    // settings in memory and its files in a temporary folder, which it removes when it is
    // destroyed.
    common::HostOptions demo = options;
    demo.saveDir.clear();  // the player's own save stays untouched
    return play(demo, commands, "the demo", withSlash(folder), out, err);
}

// Runs the commands in order on one session and stops at the first that fails. Both a failed start
// and a failed command are carried in `status`, so every path still passes the flush and the end
// of log recording.
int HeadlessRunner::play(const common::HostOptions& options,
                         const std::vector<RunnerCommand>& commands, const std::string& scriptName,
                         const std::string& shotFolder, std::ostream& out, std::ostream& err)
{
    // The script's `log` prints what was recorded since the last one.
    engine::Log::setRecording(true);
    int status = 0;
    {
        // The inner block destroys the session, and so shuts the game down, before log recording
        // is switched off below.
        HeadlessSession session;
        Recording recording;
        // Watching has to begin before start(), because the game is built in there and its first
        // writes are already reported to the observer.
        if (!options.record.empty()) {
            recording.watch(session);
        }
        HeadlessSession::StartUp startUp;
        startUp.options = &options;
        startUp.err = &err;
        startUp.timingSteps =
            std::any_of(commands.begin(), commands.end(), [](const RunnerCommand& command) {
                return command.kind == RunnerCommand::Kind::Steps;
            });
        if (!session.start(startUp)) {
            status = kStartFailed;
        }
        for (const RunnerCommand& command : commands) {
            // A failed start is caught here too, before the first command. Quit leaves the status
            // at 0, so the recording is still written after it.
            if (status != 0 || command.kind == RunnerCommand::Kind::Quit) {
                break;
            }
            const std::string problem = carryOut(session, command, shotFolder, out);
            if (!problem.empty()) {
                err << "tolvan: " << scriptName << " line " << command.line << ": " << problem
                    << std::endl;
                status = kScriptError;
            }
        }
        out.flush();
        // Only a run without errors leaves a recording; after a failed command the file is not
        // even opened.
        if (status == 0 && !options.record.empty() &&
            !saveRecording(session, recording, options.record, err)) {
            status = kScriptError;
        }
    }
    engine::Log::setRecording(false);
    return status;
}

// When several are asked for, the bot goes before a replay and a replay before a script.
int HeadlessRunner::runHeadless(const common::HostOptions& options, std::ostream& out,
                                std::ostream& err)
{
    if (options.bot) {
        return runBot(options, out, err);
    }
    if (!options.replay.empty()) {
        return replay(options, out, err);
    }
    return run(options, out, err);
}

int HeadlessRunner::runBot(const common::HostOptions& options, std::ostream& out, std::ostream& err,
                           const std::function<void()>& afterStart)
{
    const BotRun run = playBot(options, err, afterStart);
    // Whatever the status says (a stuck bot's 1 is also a failed start's), a bot that played
    // tells how far it came and where it stood.
    if (!run.played) {
        return run.status;
    }
    out << "bot: " << options.botPolicy << " played " << run.days << " days, " << run.frames
        << " frames; "
        << (run.ending ? "reached the ending"
                       : "stopped in chapter " + std::to_string(run.lastChapter))
        << std::endl;
    if (!run.stuck.empty()) {
        err << "tolvan: the bot got stuck: " << run.stuck << std::endl;
    }
    return run.status;
}

HeadlessRunner::BotRun HeadlessRunner::playBot(const common::HostOptions& options,
                                               std::ostream& err,
                                               const std::function<void()>& afterStart)
{
    BotRun run;
    // Looked up before the session is made, so a mistyped policy name is reported without starting
    // the game.
    const std::optional<bot::BotPolicy> policy = bot::BotPolicy::named(options.botPolicy);
    if (!policy) {
        err << "tolvan: no bot policy \"" << options.botPolicy << "\" (there are "
            << bot::BotPolicy::names() << ")" << std::endl;
        run.status = kScriptError;
        return run;
    }
    HeadlessSession session;
    Recording recording;
    if (!options.record.empty()) {
        recording.watch(session);
    }
    HeadlessSession::StartUp startUp;
    startUp.options = &options;
    startUp.err = &err;
    startUp.drawEveryFrame = false;  // the bot reads the node tree, not the picture
    if (!session.start(startUp, afterStart)) {
        run.status = kStartFailed;
        return run;
    }
    run.played = true;
    bot::Bot player(*policy, options.level);
    const std::size_t days = static_cast<std::size_t>(options.days.value_or(kBotDayCap));
    // Ends at the ending, when the bot is stuck, or when the list of days reaches the limit. With
    // a limit of 0 not one frame is stepped, but the report and recording below are still written.
    while (!player.reachedEnding() && player.stuck().empty() && player.days().size() < days) {
        // The tap is given before the step, so it carries the number of the frame about to run and
        // takes effect in it.
        if (const std::optional<engine::Vec2> at = player.beforeFrame(session.frame())) {
            session.tap(at->x, at->y);
        }
        session.step();
    }
    run.frames = session.frame();
    run.days = player.days().size();
    run.ending = player.reachedEnding();
    run.lastChapter = player.days().empty() ? 0 : player.days().back().chapter;
    run.stuck = player.stuck();
    // A stuck bot gives 1, but a report or recording that cannot be written replaces it with
    // kScriptError below. Unlike in play(), both files are written for a failed run as well.
    if (!run.stuck.empty()) {
        run.status = 1;
    }
    if (!options.report.empty()) {
        std::ofstream file(options.report, std::ios::binary);
        bot::DayReport::writeCsv(player.days(), file);
        if (!file) {
            err << "tolvan: cannot write the report " << options.report << std::endl;
            run.status = kScriptError;
        }
    }
    if (!options.record.empty() && !saveRecording(session, recording, options.record, err)) {
        run.status = kScriptError;
    }
    return run;
}

int HeadlessRunner::replay(const common::HostOptions& options, std::ostream& out, std::ostream& err,
                           const std::function<void()>& afterStart)
{
    // Declared outside the block so that it outlives the file's text, which may be hundreds of
    // megabytes and is held twice while it is parsed. Both copies are gone before the game starts.
    Recording recorded;
    {
        std::string text;
        if (const std::string why = readFile(options.replay, kMostRecordingBytes, text);
            !why.empty()) {
            err << "tolvan: cannot read the recording " << options.replay << ": " << why
                << std::endl;
            return kScriptError;
        }
        std::istringstream file(text);
        std::string error;
        if (!Recording::load(file, recorded, error)) {
            err << "tolvan: " << options.replay << " " << error << std::endl;
            return kScriptError;
        }
    }
    common::HostOptions replayed = options;
    // The recorded seed replaces one given in the options, since another seed could lead the game
    // to different writes.
    replayed.seed = recorded.seed;
    HeadlessSession session;
    std::vector<Recording::Write> writes;
    // No input observer is needed, as the replay supplies the inputs itself. The write observer is
    // set before start() so that writes made while the game is built are caught; they are stamped
    // with frame 0.
    session.setObserver(
        {nullptr, [&writes](std::uint64_t frame, const std::string& key, std::int32_t value) {
             writes.push_back({frame, key, value});
         }});
    HeadlessSession::StartUp startUp;
    startUp.options = &replayed;
    startUp.err = &err;
    startUp.memoryStore = true;
    // The store is filled with these entries before it is wrapped for watching, so they do not
    // turn up among the replayed writes.
    startUp.startStore = recorded.startStore;
    startUp.drawEveryFrame = false;
    if (!session.start(startUp, afterStart)) {
        return kStartFailed;
    }
    // Frame by frame: the inputs of the frame, then the writes stamped with it are compared.
    std::size_t nextInput = 0;
    std::size_t compared = 0;
    // The write at `index` of a frame's slice, or "nothing" past its end.
    const auto describe = [](const std::vector<Recording::Write>& list, std::size_t index,
                             std::size_t end) {
        return index < end ? list[index].key + "=" + std::to_string(list[index].value)
                           : std::string("nothing");
    };
    std::size_t recordedAt = 0;
    // A step taken at frame N leaves the session at N + 1, so `frame` keeps pace with the
    // session's own count. With lastFrame 3, steps run at 0, 1 and 2; round 3 only gives the
    // inputs stamped 3, compares their writes and leaves the loop.
    for (std::uint64_t frame = 0;; ++frame) {
        // Relies on inputs being sorted by frame: one stamped earlier than its predecessor would
        // never match again and would hold back all after it.
        while (nextInput < recorded.inputs.size() && recorded.inputs[nextInput].frame == frame) {
            session.give(recorded.inputs[nextInput++]);
        }
        if (frame < recorded.lastFrame) {
            session.step();
        }
        // Finds one past the last write up to this frame. For writes at frames 4, 4 and 7, asked
        // at frame 4 from index 0, it answers 2.
        const auto upTo = [frame](const std::vector<Recording::Write>& list, std::size_t from) {
            while (from < list.size() && list[from].frame <= frame) {
                ++from;
            }
            return from;
        };
        const std::size_t recordedEnd = upTo(recorded.writes, recordedAt);
        const std::size_t replayedEnd = upTo(writes, compared);
        // With both ends given, slices of different length are unequal, so a write that is missing
        // or extra counts as a divergence, and so does a change of order.
        if (!std::equal(recorded.writes.begin() + static_cast<std::ptrdiff_t>(recordedAt),
                        recorded.writes.begin() + static_cast<std::ptrdiff_t>(recordedEnd),
                        writes.begin() + static_cast<std::ptrdiff_t>(compared),
                        writes.begin() + static_cast<std::ptrdiff_t>(replayedEnd))) {
            std::size_t r = recordedAt;
            std::size_t w = compared;
            // Both indexes advance together to the first difference. If the recording has two
            // writes and the replay only the first of them, this stops at write 2 and the message
            // shows the replayed one as "nothing".
            while (r < recordedEnd && w < replayedEnd && recorded.writes[r] == writes[w]) {
                ++r;
                ++w;
            }
            err << "tolvan: the replay diverges at frame " << frame << ", write "
                << r - recordedAt + 1 << " of the frame: recorded "
                << describe(recorded.writes, r, recordedEnd) << "; replayed "
                << describe(writes, w, replayedEnd) << std::endl;
            out << "diverged " << frame << std::endl;
            return kReplayDiverged;
        }
        recordedAt = recordedEnd;
        compared = replayedEnd;
        // Tested after the comparison, so that writes caused by inputs given after the last step
        // are checked too.
        if (frame >= recorded.lastFrame) {
            break;
        }
    }
    // Equal writes do not prove equal saves: entries put in the store before watching began are
    // seen only here.
    if (session.storeEntries() != recorded.endStore) {
        err << "tolvan: the replay ends with another save than the recording" << std::endl;
        return kReplayDiverged;
    }
    // The hash covers the quads of the last frame, that is their order, texture names, corners and
    // colours, not the drawn pixels. No step has built them in this run, so frameHash() builds
    // them first.
    const std::uint64_t hash = session.frameHash();
    if (hash != recorded.frameHash) {
        err << "tolvan: the replay's last frame (hash " << hash
            << ") differs from the recorded one (" << recorded.frameHash << ")" << std::endl;
        return kReplayDiverged;
    }
    out << "replayed " << recorded.lastFrame << " frames: the same save and picture" << std::endl;
    return 0;
}

}  // namespace desktop
