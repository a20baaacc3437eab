// The headless runner: start-up on the software renderer and recording backends, then the
// script's commands one by one.
#include "hosts/desktop/HeadlessRunner.h"

#include <stdlib.h>

#include <cassert>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HttpClient.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "game/app/AppShell.h"
#include "hosts/desktop/HostLog.h"
#include "hosts/desktop/HostRenderer.h"
#include "hosts/desktop/HostSetup.h"
#include "hosts/desktop/RankingBoard.h"

namespace desktop {

namespace {

// Without --seed the runner still never draws from the clock.
constexpr long kDefaultSeed = 1;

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

// A fresh folder under the system's temporary folder, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "tolvan-headless-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern + "/";
        }
    }
    ~TemporaryFolder()
    {
        if (!path_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(path_, error);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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

// Design points (origin lower left) to surface pixels (origin top left).
engine::Vec2 toSurface(float x, float y)
{
    const engine::Viewport& v = engine::Director::sharedInstance().getViewport();
    return {v.offsetX + x * v.scaleX, v.surfaceHeight - (v.offsetY + y * v.scaleY)};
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
    // Lines go to the recording (the script's `log`); only trouble is printed as it happens,
    // unless --verbose asks for every line.
    engine::Log::setRecording(true);
    const HostLog log(err, options.verbose);

    TemporaryFolder scratch;
    std::string writable = withSlash(options.saveDir);
    std::unique_ptr<engine::SettingsStore> store;
    engine::SaveState saveState = engine::SaveState::kSaving;
    if (!writable.empty()) {
        std::error_code error;
        std::filesystem::create_directories(writable, error);
        store = engine::SqliteSettingsStore::openInFolder(writable, &saveState);
    } else if (!scratch.path().empty()) {
        writable = scratch.path();
        store = std::make_unique<engine::MemorySettingsStore>();
    }
    if (!store) {
        // A run on a save it cannot keep would report what the save does not hold.
        err << "tolvan: cannot start: "
            << (writable.empty() ? "no temporary folder for the save"
                                 : HostSetup::saveProblem(saveState, writable))
            << std::endl;
        return kStartFailed;
    }
    engine::UserDefault::sharedInstance().setStore(std::move(store));
    HostSetup::applyPresets(options.presets);

    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::createHeadless();
    if (!software) {
        err << "tolvan: cannot make the software renderer" << std::endl;
        return kStartFailed;
    }
    HostRenderer renderer(*software, nullptr);
    renderer.setPresenting(false);  // only a shot draws: the runner stays fast

    // The game asks for a purchase through these calls; only then may the script complete it,
    // or a script could credit gold that was never asked for.
    int pendingTier = 0;
    auto purchases = std::make_unique<engine::NativeTableHostCalls>();
    for (const int tier : {1, 3, 5, 8}) {
        purchases->set("tapGoldTier" + std::to_string(tier), "()V",
                       [&pendingTier, tier](const auto&) { pendingTier = tier; });
    }
    // Clear times go to the local ranking beside the save, as in the window game.
    RankingBoard ranking(writable + "ranking.txt");
    RankingBoard::installRecorders(*purchases,
                                   [&ranking](RankingBoard::Difficulty difficulty, int days) {
                                       ranking.record(difficulty, days);
                                   });
    auto recordingHost = std::make_unique<engine::RecordingHostCalls>(std::move(purchases));
    engine::RecordingHostCalls* host = recordingHost.get();
    engine::HostCalls::sharedInstance().setBackend(std::move(recordingHost));
    engine::AudioEngine::sharedInstance().setBackend(std::make_unique<engine::RecordingAudio>());
    // No network: the notice fetch fails at once, the same way every run.
    engine::HttpClient::sharedInstance().setBackend(nullptr);
    HostSetup::installCommon(options, writable, options.seed.value_or(kDefaultSeed));

    HostSetup::tellSaveProblems(
        writable, [&err](const std::string& notice) { err << "tolvan: " << notice << std::endl; });

    engine::Director& director = engine::Director::sharedInstance();
    director.setRenderBackend(&renderer);
    AppShell::rendererInit(engine::SdlRenderer::kDesignWidth, engine::SdlRenderer::kDesignHeight);
    if (!AppShell::isStarted()) {
        err << "tolvan: the game did not start: " << AppShell::startFailure() << " (pictures from "
            << HostSetup::assetFolder(options.assetsDir) << ")" << std::endl;
        HostSetup::shutdown();
        engine::Log::setRecording(false);
        return kStartFailed;
    }

    int status = 0;
    for (const RunnerCommand& command : commands) {
        using Kind = RunnerCommand::Kind;
        if (command.kind == Kind::Quit) {
            break;
        }
        std::string problem;  // set when the line cannot be carried out: the run stops
        switch (command.kind) {
            case Kind::Tap: {
                const engine::Vec2 at = toSurface(command.x, command.y);
                AppShell::touchBegan(0, at.x, at.y);
                AppShell::touchEnded(0, at.x, at.y);
                break;
            }
            case Kind::Wait:
            case Kind::Frames:
                for (long i = 0; i < command.frames; ++i) {
                    AppShell::drawFrame(engine::Director::kFixedStep);
                }
                break;
            case Kind::Shot: {
                const bool relative = !command.path.empty() && command.path[0] != '/';
                const std::string path = relative ? shotFolder + command.path : command.path;
                renderer.show(director.getLastQuads(), director.getViewport());
                if (!renderer.saveFrame(path)) {
                    problem = "cannot write " + path;
                }
                break;
            }
            case Kind::Dump:
                for (const auto& [key, value] :
                     engine::UserDefault::sharedInstance().store().entries()) {
                    out << key << '=' << value << '\n';
                }
                break;
            case Kind::Log:
                for (const std::string& line : engine::Log::takeRecorded()) {
                    out << line << '\n';
                }
                break;
            case Kind::Host:
                for (const std::string& call : host->takeCalls()) {
                    out << call << '\n';
                }
                break;
            case Kind::Buy:
            case Kind::Cancel:
                if (pendingTier == 0) {
                    problem = std::string(command.kind == Kind::Buy ? "buy" : "cancel") +
                              " with no gold purchase pending";
                } else if (command.kind == Kind::Buy && command.tier != pendingTier) {
                    problem = "buy " + std::to_string(command.tier) +
                              " while the pending purchase is tier " + std::to_string(pendingTier);
                } else if (command.kind == Kind::Buy) {
                    AppShell::purchaseCompleted(command.tier);
                } else {
                    AppShell::purchaseCancelled();
                }
                pendingTier = 0;
                break;
            case Kind::Background:
                AppShell::enterBackground();
                break;
            case Kind::Foreground:
                AppShell::enterForeground();
                break;
            case Kind::Quit:
                break;
        }
        if (!problem.empty()) {
            err << "tolvan: " << scriptName << " line " << command.line << ": " << problem
                << std::endl;
            status = kScriptError;
            break;
        }
    }
    out.flush();

    HostSetup::shutdown();
    engine::Log::setRecording(false);
    return status;
}

}  // namespace desktop
