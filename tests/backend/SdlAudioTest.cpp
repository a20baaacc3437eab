// The SDL_mixer backend on SDL's dummy audio driver, and without any device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Plays short generated WAV files through SdlAudio and reads the result from its own answers, from
// SDL_mixer's channels and volumes, and from the recorded log. The fixture picks SDL's dummy
// driver and writes the sounds before a test opens its SdlAudio, which must happen in that order
// because the driver is read at opening. Tests that wait do so in real time, so the lengths of the
// sounds matter to them. The last test replaces the driver with one that does not exist.
template <typename T>
void put(std::ofstream& out, T value)
{
    // The value's bytes go out in the machine's own order; WAV wants the low byte first, so this
    // relies on a little-endian machine.
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// A 16-bit mono PCM tone of the given length.
void writeWav(const fs::path& path, double seconds)
{
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples. Half a second is 11025 samples, 22050 bytes of data, so 22086 is written.
    put<std::uint32_t>(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1);  // PCM
    put<std::uint16_t>(out, 1);  // mono
    put<std::uint32_t>(out, kRate);
    // Bytes per second, at two bytes for each mono sample; the next two fields are the bytes per
    // sample frame and the bits per sample.
    put<std::uint32_t>(out, kRate * 2);
    put<std::uint16_t>(out, 2);
    put<std::uint16_t>(out, 16);
    out.write("data", 4);
    put<std::uint32_t>(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The peak of 8000 stays well inside the 16-bit range of 32767, so the cast cannot
        // overflow.
        put<std::int16_t>(out, static_cast<std::int16_t>(8000 * std::sin(i * 0.06)));
    }
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A device that exists on every machine, mixing in real time like a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/sdl-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Two seconds is long enough for the track to be still playing while a test makes its
        // immediate checks.
        writeWav(dir_ / "field.wav", 2.0);
        writeWav(dir_ / "tap_1.wav", 0.5);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(path("field.wav"), true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Resuming a stopped track does not restart it.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, LoopingTrackGoesOnAndAPlayOnceTrackEnds)
{
    writeWav(dir_ / "blip.wav", 0.25);
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic(path("blip.wav"), true);
    // Nearly three times the 0.25 seconds of the track, so it can still be playing only if it
    // looped.
    SDL_Delay(700);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic(path("blip.wav"), false);
    const Uint32 start = SDL_GetTicks();
    // Waits for the end instead of a fixed time, giving up after 3 seconds so that a track that
    // never ends fails the test rather than hanging it. The unsigned difference stays right even
    // if the tick counter wraps.
    while (audio.isBackgroundMusicPlaying() && SDL_GetTicks() - start < 3000) {
        SDL_Delay(10);
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, PlayingAfterAPauseStartsTheNewTrack)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic(path("field.wav"), true);
    audio.pauseBackgroundMusic();
    // The pause belonged to the earlier track; were it carried over, the new one would be loaded
    // but silent.
    audio.playBackgroundMusic(path("tap_1.wav"), false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, LoadedSoundsReplayWithoutTheirFiles)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.preloadBackgroundMusic(path("field.wav"));
    audio.playBackgroundMusic(path("field.wav"), false);
    audio.stopBackgroundMusic();
    audio.preloadEffect(path("tap_1.wav"));
    fs::remove(dir_ / "field.wav");
    fs::remove(dir_ / "tap_1.wav");

    audio.playBackgroundMusic(path("field.wav"), true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playEffect(path("tap_1.wav"));
    // -1 counts all playing channels. Music does not run on a channel, so the 1 is the effect
    // alone.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, APlayedEffectHoldsItsSoundAtTheDevicesRateAndNoMore)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.preloadEffect(path("tap_1.wav"));
    audio.playEffect(path("tap_1.wav"));
    const Mix_Chunk* chunk = nullptr;
    // Passing -1 to Mix_AllocateChannels only asks for the number of channels. The search takes
    // the first one playing, which can only be the effect just started.
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && chunk == nullptr; ++channel) {
        if (Mix_Playing(channel) != 0) {
            chunk = Mix_GetChunk(channel);
        }
    }
    ASSERT_NE(chunk, nullptr);
    // Half a second of mono at 22.05 kHz, played as 16-bit stereo at 44.1 kHz.
    EXPECT_NEAR(static_cast<double>(chunk->alen), 0.5 * 44100 * 4, 64.0);
    // SDL_mixer's conversion buffer was four times that; what is left is at most a page over.
    EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096u);
}

TEST_F(SdlAudioTest, EffectsOverlapOnSeparateChannels)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    for (int i = 0; i < 3; ++i) {
        // Each effect lasts half a second and the three start at once, so they overlap; sharing
        // one channel would leave 1 playing instead of 3.
        audio.playEffect(path("tap_1.wav"));
    }
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(SdlAudioTest, MuteSilencesMusicAndEffectsAndUnmuteRestores)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic(path("field.wav"), true);
    audio.setMuted(true);
    // A volume of -1 only asks. For channel -1 the answer is the average over the channels, and
    // since volumes are never negative, an average of 0 means each one is silent.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, MusicIsToldByItsContentNotItsName)
{
    // As the browser's "field.wav", an MP3: here a WAV under an MP3's name.
    fs::copy_file(dir_ / "field.wav", dir_ / "field.mp3");
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic(path("field.mp3"), true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, UnreadableFilesAreLoggedOnceAndStaySilent)
{
    std::ofstream(dir_ / "broken.wav") << "RIFF nonsense";
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    // Recording starts after the device is open, so anything logged by opening it is not counted.
    Log::setRecording(true);
    Log::takeRecorded();
    for (int i = 0; i < 3; ++i) {
        audio.playBackgroundMusic(path("missing.mp3"), true);
        audio.playEffect(path("broken.wav"));
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Six requests over three rounds, but one line for each of the two files: a failed load has to
    // be remembered, or a cue repeated in play would flood the log.
    EXPECT_EQ(Log::takeRecorded().size(), 2u);
    Log::setRecording(false);
}

TEST_F(SdlAudioTest, WithoutADeviceEveryCallIsSilent)
{
    // Overrides the fixture's dummy driver, and has to come before SdlAudio is constructed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::setRecording(true);
    Log::takeRecorded();
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(Log::takeRecorded().size(), 1u);
        // With no device these calls have nothing to act on; they must simply return, which lets a
        // game run without checking isOpen() before each sound.
        audio.preloadBackgroundMusic(path("field.wav"));
        audio.playBackgroundMusic(path("field.wav"), true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        audio.preloadEffect(path("tap_1.wav"));
        audio.playEffect(path("tap_1.wav"));
        audio.setMuted(true);
        audio.stopBackgroundMusic();
    }
    Log::setRecording(false);
}

}  // namespace
}  // namespace engine
