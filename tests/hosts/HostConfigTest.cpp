// The window's own settings file: the game speed and the two volumes, read back as written, a
// bad line leaving its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/common/HostConfig.h"

namespace {

using common::HostConfig;

// Writes a settings file, lets a HostConfig read it, and checks the speed and volumes it reports,
// then steps the values and reads them back through a second HostConfig. Both tests work on the
// one path that SetUp builds in the system's temporary folder. SetUp clears that folder but does
// not create it, so a test starts with neither file nor folder unless it calls write.
class HostConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so the two tests cannot delete each other's folder
        // when they run at the same time.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("tolvan-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        path_ = (folder_ / "desktop.conf").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void write(const std::string& text)
    {
        std::filesystem::create_directories(folder_);
        std::ofstream(path_) << text;
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(HostConfigTest, ReadsWhatItKnowsAndKeepsTheDefaultsForTheRest)
{
    struct Case {
        const char* name;
        const char* file;
        int speed, music, effects;
    };
    // A bad value costs only its own line: music=60 falls back to 100 while effects=50 beside it
    // is kept.
    const Case cases[] = {
        {"no file", nullptr, 1, 100, 100},
        {"all three", "speed=4\nmusic=25\neffects=0\n", 4, 25, 0},
        {"a volume between the steps", "music=60\neffects=50\n", 1, 100, 50},
        {"not a number", "speed=fast\nmusic=\n# a comment\n", 1, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        if (c.file) {
            write(c.file);
        }
        const HostConfig config(path_);
        EXPECT_EQ(config.speed(), c.speed);
        EXPECT_EQ(config.musicVolume(), c.music);
        EXPECT_EQ(config.effectsVolume(), c.effects);
    }
}

TEST_F(HostConfigTest, EachStepIsWrittenAtOnceAndReadBack)
{
    HostConfig config(path_);
    EXPECT_EQ(config.cycleMusicVolume(), 75);
    EXPECT_EQ(config.cycleEffectsVolume(), 75);
    EXPECT_EQ(config.cycleEffectsVolume(), 50);
    EXPECT_EQ(config.cycleSpeed(), 2);
    // The first object is still alive here, so the values can only come from what each step has
    // already written.
    const HostConfig again(path_);
    EXPECT_EQ(again.speed(), 2);
    EXPECT_EQ(again.musicVolume(), 75);
    EXPECT_EQ(again.effectsVolume(), 50);
    // From silent the volume comes back to the loudest.
    for (int step = 0; step < 3; ++step) {
        // Music stands at 75, so three steps take it through 50 and 25 to 0.
        config.cycleMusicVolume();
    }
    EXPECT_EQ(config.musicVolume(), 0);
    EXPECT_EQ(config.cycleMusicVolume(), 100);
}

}  // namespace
