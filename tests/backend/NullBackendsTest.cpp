// The recording audio and host-call backends that headless runs and tests rely on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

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
    RecordingAudio* installed = first.get();
    audio.setBackend(std::move(first));
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"setVolumes 75 100"}));
    audio.setVolumes(-1.0f, 0.25f);
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"setVolumes 0 25"}));
    auto second = std::make_unique<RecordingAudio>();
    RecordingAudio* replacement = second.get();
    audio.setBackend(std::move(second));
    EXPECT_EQ(replacement->takeCalls(), (std::vector<std::string>{"setVolumes 0 25"}));
    audio.setVolumes(1.0f, 1.0f);
    audio.setBackend(nullptr);
}

TEST(AudioEngineAwaited, PreloadsMissingAtFirstAreAskedAgainOnceTheirFilesCome)
{
    // As the browser's second package brings them after the title.
    char pattern[] = "/tmp/audio-awaited-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    FileUtils& files = FileUtils::sharedInstance();
    const std::vector<std::string> searchPaths = files.searchPaths();
    files.setSearchPaths({dir.string()});
    std::ofstream(dir / "tap_1.wav") << "here";
    AudioEngine& audio = AudioEngine::sharedInstance();
    auto backend = std::make_unique<RecordingAudio>();
    RecordingAudio* installed = backend.get();
    audio.setBackend(std::move(backend));
    installed->takeCalls();

    audio.preloadBackgroundMusic("bgm_2.mp3");
    audio.preloadEffect("field.wav");
    audio.preloadEffect("tap_1.wav");
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"preloadEffect tap_1.wav"}));
    audio.preloadAwaited();  // nothing came yet
    EXPECT_TRUE(installed->takeCalls().empty());
    std::ofstream(dir / "bgm_2.mp3") << "now";
    std::ofstream(dir / "field.wav") << "now";
    audio.preloadAwaited();
    EXPECT_EQ(installed->takeCalls(), (std::vector<std::string>{"preloadBackgroundMusic bgm_2.mp3",
                                                                "preloadEffect field.wav"}));
    audio.preloadAwaited();  // each only once
    EXPECT_TRUE(installed->takeCalls().empty());

    audio.setBackend(nullptr);
    files.setSearchPaths(searchPaths);
    std::filesystem::remove_all(dir);
}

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
    EXPECT_TRUE(forwarding.callStaticVoid(kTweet));
    EXPECT_FALSE(forwarding.callStaticVoid(kClearTime));
    EXPECT_EQ(tweets, 1);
    EXPECT_EQ(forwarding.takeCalls(),
              (std::vector<std::string>{"openTweetDialog(\"hi\", \"/w/s.jpg\")",
                                        "recordClearTime(999)"}));

    RecordingHostCalls alone;
    EXPECT_TRUE(alone.callStaticVoid(kClearTime));
    EXPECT_EQ(alone.takeCalls(), (std::vector<std::string>{"recordClearTime(999)"}));
    EXPECT_TRUE(alone.takeCalls().empty());
}

}  // namespace
}  // namespace engine
