// The headless runner: a script's commands one by one on a headless session.
#include "hosts/desktop/HeadlessRunner.h"

#include <cassert>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"
#include "hosts/desktop/HeadlessSession.h"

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

bool readScript(const std::string& name, std::string& text)
{
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Carries out one script line; the answer says why it could not be, empty when it was.
std::string carryOut(HeadlessSession& session, const RunnerCommand& command,
                     const std::string& shotFolder, std::ostream& out)
{
    using Kind = RunnerCommand::Kind;
    SessionInput input;
    switch (command.kind) {
        case Kind::Tap:
            session.tap(command.x, command.y);
            return {};
        case Kind::Wait:
        case Kind::Frames:
            for (long i = 0; i < command.frames; ++i) {
                session.step();
            }
            return {};
        case Kind::Shot: {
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
            session.give(input);
            return {};
        }
        case Kind::Background:
        case Kind::Foreground:
            input.kind = command.kind == Kind::Background ? SessionInput::Kind::Background
                                                          : SessionInput::Kind::Foreground;
            session.give(input);
            return {};
        case Kind::Quit:
            return {};
    }
    return {};
}

}  // namespace

int HeadlessRunner::run(const DesktopOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string name = options.script == "-" ? "standard input" : options.script;
    std::string text;
    if (!readScript(options.script, text)) {
        err << "tolvan: cannot read the script " << name << std::endl;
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

int HeadlessRunner::runDemo(const DesktopOptions& options, const std::string& folder,
                            std::ostream& out, std::ostream& err)
{
    std::vector<RunnerCommand> commands;
    std::string error;
    const bool parsed = RunnerScript::parse(kDemoScript, commands, error);
    assert(parsed && "the built-in demo script is well formed");
    if (!parsed) {
        return kScriptError;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        err << "tolvan: cannot create " << folder << ": " << made.message() << std::endl;
        return kStartFailed;
    }
    DesktopOptions demo = options;
    demo.saveDir.clear();  // the player's own save stays untouched
    return play(demo, commands, "the demo", withSlash(folder), out, err);
}

int HeadlessRunner::play(const DesktopOptions& options, const std::vector<RunnerCommand>& commands,
                         const std::string& scriptName, const std::string& shotFolder,
                         std::ostream& out, std::ostream& err)
{
    // The script's `log` prints what was recorded since the last one.
    engine::Log::setRecording(true);
    int status = 0;
    {
        HeadlessSession session;
        HeadlessSession::StartUp startUp;
        startUp.options = &options;
        startUp.err = &err;
        if (!session.start(startUp)) {
            status = kStartFailed;
        }
        for (const RunnerCommand& command : commands) {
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
    }
    engine::Log::setRecording(false);
    return status;
}

}  // namespace desktop
