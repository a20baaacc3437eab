// The recording audio and host-call backends that headless runs and tests rely on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Checks the backends that write calls down instead of performing them, and the audio engine's
// handling of sound files that arrive late. Audio requests go through the shared AudioEngine to an
// installed RecordingAudio, whose takeCalls() hands over the calls as text and empties the list.
// AudioFolder sets up that chain over a temporary folder and undoes it afterwards, because the
// engine and the search paths are shared by the tests. Host calls are matched against a table by
// method and signature, and a recorder can stand in front of that table.
TEST(RecordingAudio, RecordsBaseNamesAndTracksPlayState)
{
    RecordingAudio audio;
    audio.preloadBackgroundMusic("/assets/sound/bgm_1.mp3");
    audio.playBackgroundMusic("/assets/sound/bgm_1.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // nothing loaded any more
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("bgm_2.mp3", false);
    audio.preloadEffect("/a/se_tap.wav");
    audio.playEffect("/a/se_tap.wav");
    audio.setMuted(true);

    // Paths are cut to their base names and the loop flag is written as "loop" or "once". The
    // second resume is recorded although it started nothing: the list holds what was asked, not
    // what took effect.
    EXPECT_EQ(audio.takeCalls(),
              (std::vector<std::string>{
                  "preloadBackgroundMusic bgm_1.mp3", "playBackgroundMusic bgm_1.mp3 loop",
                  "pauseBackgroundMusic", "resumeBackgroundMusic", "stopBackgroundMusic",
                  "resumeBackgroundMusic", "playBackgroundMusic bgm_2.mp3 once",
                  "preloadEffect se_tap.wav", "playEffect se_tap.wav", "setMuted on"}));
    EXPECT_TRUE(audio.takeCalls().empty());
}

TEST(AudioEngineVolumes, EachBackendInstalledGetsTheVolumesLastSet)
{
    // The host reads its settings before it opens the sound device: the volumes wait for it.
    AudioEngine& audio = AudioEngine::sharedInstance();
    audio.setVolumes(0.75f, 1.5f);  // past the loudest is the loudest
    auto first = std::make_unique<RecordingAudio>();
    // The engine takes ownership in the next step, so the plain pointer is kept to read the
    // recorded calls. It is used only until another backend is installed.
    RecordingAudio* installed = first.get();
    audio.setBackend(std::move(first));
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"setVolumes 75 100"}));
    // Volumes are held to 0..1 and recorded as percentages, so -1.0 becomes 0 and 0.25 becomes 25.
    audio.setVolumes(-1.0f, 0.25f);
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"setVolumes 0 25"}));
    auto second = std::make_unique<RecordingAudio>();
    RecordingAudio* replacement = second.get();
    audio.setBackend(std::move(second));
    EXPECT_EQ(replacement->takeCalls(), (std::vector<std::string>{"setVolumes 0 25"}));
    // The engine outlives this test, so the volumes go back to the loudest and the backend is
    // removed for whoever uses it next.
    audio.setVolumes(1.0f, 1.0f);
    audio.setBackend(nullptr);
}

// The audio engine over a recording backend, its files looked up in a folder of its own; the
// warnings it logs meanwhile are kept.
class AudioFolder {
public:
    AudioFolder()
        : watch_([this](Log::Level level, const std::string&, const std::string& line) {
              if (level == Log::Level::Warn) {
                  warnings.push_back(line);
              }
          })
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/audio-awaited-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // This folder becomes the only search path, so a sound is found only after add() has put
        // it there.
        FileUtils::sharedInstance().setSearchPaths({dir_.string()});
        auto backend = std::make_unique<RecordingAudio>();
        installed_ = backend.get();
        audio.setBackend(std::move(backend));
        // Installing a backend sends it the current volumes; that call is dropped so calls()
        // starts out empty.
        installed_->takeCalls();
    }
    ~AudioFolder()
    {
        // Removing the backend leaves installed_ without an owner behind it, so calls() must not
        // be used from here on.
        audio.setBackend(nullptr);
        FileUtils::sharedInstance().setSearchPaths(searchPaths_);
        std::filesystem::remove_all(dir_);
    }

    // The contents are no sound at all; what the tests turn on is whether the file exists.
    void add(const std::string& file) { std::ofstream(dir_ / file) << "here"; }
    std::vector<std::string> calls() { return installed_->takeCalls(); }

    AudioEngine& audio = AudioEngine::sharedInstance();
    std::vector<std::string> warnings;

private:
    // Initialised before the constructor's body replaces the paths, so it holds the ones to put
    // back.
    const std::vector<std::string> searchPaths_ = FileUtils::sharedInstance().searchPaths();
    std::filesystem::path dir_;
    RecordingAudio* installed_ = nullptr;
    // Declared last, so it is built after the warnings list it writes to and destroyed before it.
    // Moving it up would let a log line reach a list that does not exist.
    const Log::Watch watch_;
};

TEST(AudioEngineAwaited, PreloadsMissingAtFirstAreAskedAgainOnceTheirFilesCome)
{
    // As the browser's second package brings them after the title.
    AudioFolder folder;
    AudioEngine& audio = folder.audio;
    folder.add("tap_1.wav");

    // Two of these files are missing and only tap_1.wav is there, so just its preload reaches the
    // backend; the other two requests are kept by the engine.
    audio.preloadBackgroundMusic("bgm_2.mp3");
    audio.preloadEffect("field.wav");
    audio.preloadEffect("tap_1.wav");
    EXPECT_EQ(folder.calls(), (std::vector<std::string>{"preloadEffect tap_1.wav"}));
    audio.filesArrived();  // nothing came yet
    EXPECT_TRUE(folder.calls().empty());
    folder.add("bgm_2.mp3");
    folder.add("field.wav");
    audio.filesArrived();
    EXPECT_EQ(folder.calls(), (std::vector<std::string>{"preloadBackgroundMusic bgm_2.mp3",
                                                        "preloadEffect field.wav"}));
    audio.filesArrived();  // each only once
    EXPECT_TRUE(folder.calls().empty());
}

TEST(AudioEngineAwaited, LateFilesAreNotNamedAndPlayOnceTheyCome)
{
    AudioFolder folder;
    AudioEngine& audio = folder.audio;
    // From here on a missing file counts as late: the requests below must reach neither the
    // backend nor the warnings.
    audio.awaitFiles();
    audio.preloadEffect("late_box.wav");
    audio.playEffect("late_box.wav");
    audio.playEffect("late_trap.wav");
    audio.playBackgroundMusic("late_tune.mp3", true);
    EXPECT_TRUE(folder.calls().empty());
    folder.add("late_box.wav");
    folder.add("late_trap.wav");
    folder.add("late_tune.mp3");
    audio.filesArrived();
    // The preload and the music are made good on arrival, but neither effect cue is: a sound
    // belonging to a moment already past is not played late.
    EXPECT_EQ(folder.calls(), (std::vector<std::string>{"preloadEffect late_box.wav",
                                                        "playBackgroundMusic late_tune.mp3 loop"}));
    // An effect cued before its file came plays at its next cue.
    audio.playEffect("late_trap.wav");
    audio.playEffect("late_box.wav");
    EXPECT_EQ(folder.calls(),
              (std::vector<std::string>{"playEffect late_trap.wav", "playEffect late_box.wav"}));
    // front() is evaluated only when the check fails, and then the list has an element; on an
    // empty list it would be undefined.
    EXPECT_TRUE(folder.warnings.empty()) << folder.warnings.front();
}

struct AwaitedTrackCase {
    const char* name;
    // What the game does after asking for the late track: 'p' pauses the music, 'r' resumes
    // it, 's' stops it, 'o' plays another track, one that is there.
    const char* meanwhile;
    std::vector<std::string> atArrival;  // the backend's calls when the files come
};

TEST(AudioEngineAwaited, TheTrackAskedForWhileItsFileIsLateStartsWhenItComes)
{
    const AwaitedTrackCase cases[] = {
        {"asked for", "", {"playBackgroundMusic night.mp3 once"}},
        {"paused since", "p", {"playBackgroundMusic night.mp3 once", "pauseBackgroundMusic"}},
        {"paused and resumed", "pr", {"playBackgroundMusic night.mp3 once"}},
        {"stopped", "s", {}},
        {"another one played", "o", {}},
    };
    for (const AwaitedTrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case: the previous one's destructor has deleted night.mp3 and put
        // the search paths back, so the track is missing again.
        AudioFolder folder;
        AudioEngine& audio = folder.audio;
        folder.add("day.mp3");
        audio.awaitFiles();
        audio.playBackgroundMusic("night.mp3", false);
        // Each letter is one action, in order, and an empty string does nothing. For "pr" the
        // pause is undone by the resume, so on arrival the track is started and not paused.
        for (const char* step = c.meanwhile; *step != '\0'; ++step) {
            switch (*step) {
                case 'p':
                    audio.pauseBackgroundMusic();
                    break;
                case 'r':
                    audio.resumeBackgroundMusic();
                    break;
                case 's':
                    audio.stopBackgroundMusic();
                    break;
                // Stands for 'o'. Playing day.mp3, which is there, takes the place of the waiting
                // request, so night.mp3 must not start later.
                default:
                    audio.playBackgroundMusic("day.mp3", true);
                    break;
            }
        }
        // Drops the calls made while waiting, such as the start of day.mp3, so the comparison
        // below sees only what the arrival caused.
        folder.calls();
        folder.add("night.mp3");
        audio.filesArrived();
        EXPECT_EQ(folder.calls(), c.atArrival);
    }
}

TEST(AudioEngineAwaited, AFileThatNeverComesIsNamedOnce)
{
    struct Case {
        const char* name;
        bool awaited;  // asked for while files were awaited
        const char* file;
    };
    // The engine is one shared instance, so each case asks for a file of its own; a name already
    // warned about in one case could stay quiet in the next.
    for (const Case& c : {Case{"missing", false, "gone.wav"},
                          Case{"awaited and missing still", true, "never.wav"}}) {
        SCOPED_TRACE(c.name);
        AudioFolder folder;
        AudioEngine& audio = folder.audio;
        if (c.awaited) {
            audio.awaitFiles();
        }
        audio.preloadEffect(c.file);
        audio.playEffect(c.file);
        audio.filesArrived();
        audio.playEffect(c.file);
        // The fourth request for the same missing file, this time as music: the warning is counted
        // per file, not per request or per kind of sound.
        audio.playBackgroundMusic(c.file, true);
        EXPECT_TRUE(folder.calls().empty());
        EXPECT_EQ(folder.warnings,
                  (std::vector<std::string>{std::string("sound file not found: ") + c.file}));
    }
}

// "(I)V" is a JNI signature for one int and no result, which the single argument 999 fits.
const HostCall kClearTime{"com/pemzo/tolvan/Tolvan", "recordClearTime", "(I)V", {999}};
const HostCall kTweet{"com/pemzo/tolvan/Tolvan",
                      "openTweetDialog",
                      "(Ljava/lang/String;Ljava/lang/String;)V",
                      {std::string("hi"), std::string("/w/s.jpg")}};

TEST(NativeTableHostCalls, CallsOnlyTheEntryOfThatMethodAndSignature)
{
    NativeTableHostCalls table;
    std::vector<HostArg> received;
    table.set("recordClearTime", "(I)V",
              [&](const std::vector<HostArg>& args) { received = args; });

    EXPECT_TRUE(table.callStaticVoid(kClearTime));
    EXPECT_EQ(received, kClearTime.args);

    received.clear();
    // The same method name under another signature: a table that matched on the name alone would
    // answer true here.
    HostCall otherSignature = kClearTime;
    otherSignature.signature = "()V";
    otherSignature.args.clear();
    EXPECT_FALSE(table.callStaticVoid(otherSignature));
    EXPECT_FALSE(table.callStaticVoid(kTweet));
    EXPECT_TRUE(received.empty());
}

TEST(RecordingHostCalls, RecordsEveryCallAndForwardsToItsTable)
{
    auto table = std::make_unique<NativeTableHostCalls>();
    int tweets = 0;
    table->set("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
               [&](const std::vector<HostArg>&) { ++tweets; });
    RecordingHostCalls forwarding(std::move(table));
    // The recorder passes on the table's answer, true for an entry and false without one, and
    // records the call either way.
    EXPECT_TRUE(forwarding.callStaticVoid(kTweet));
    EXPECT_FALSE(forwarding.callStaticVoid(kClearTime));
    EXPECT_EQ(tweets, 1);
    EXPECT_EQ(forwarding.takeCalls(),
              (std::vector<std::string>{"openTweetDialog(\"hi\", \"/w/s.jpg\")",
                                        "recordClearTime(999)"}));

    // With no table behind it the recorder accepts a call by itself, so callers see success.
    RecordingHostCalls alone;
    EXPECT_TRUE(alone.callStaticVoid(kClearTime));
    EXPECT_EQ(alone.takeCalls(), (std::vector<std::string>{"recordClearTime(999)"}));
    EXPECT_TRUE(alone.takeCalls().empty());
}

}  // namespace
}  // namespace engine
