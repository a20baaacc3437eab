// The headless runner's script parser: what each command reads, and the line it blames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/RunnerScript.h"

namespace {

using desktop::RunnerCommand;
using desktop::RunnerScript;
using Kind = RunnerCommand::Kind;

TEST(RunnerScriptTest, ReadsEveryCommandWithItsArgumentsAndLine)
{
    const std::string script =
        "# a comment line\n"
        "tap 320 200.5\n"
        "\n"
        "wait 1.5   # seconds\n"
        "frames 7\n"
        "shot out/title.png\n"
        "dump\r\n"
        "log\n"
        "host\n"
        "buy 8\n"
        "cancel\n"
        "background\n"
        "foreground\n"
        "monkey 7 600\n"
        "steps\n"
        "live 0.5\n"
        "quit";
    std::vector<RunnerCommand> commands;
    std::string error;
    ASSERT_TRUE(RunnerScript::parse(script, commands, error)) << error;

    // In script order, so an index here is also the index into commands used by the argument
    // checks below.
    const std::vector<Kind> kinds = {Kind::Tap,    Kind::Wait,       Kind::Frames,     Kind::Shot,
                                     Kind::Dump,   Kind::Log,        Kind::Host,       Kind::Buy,
                                     Kind::Cancel, Kind::Background, Kind::Foreground, Kind::Monkey,
                                     Kind::Steps,  Kind::Live,       Kind::Quit};
    // Stops the test on a wrong count, because the loop and the checks after it index commands
    // directly.
    ASSERT_EQ(commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << "command " << i;
    }
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_FLOAT_EQ(commands[0].x, 320.0f);
    EXPECT_FLOAT_EQ(commands[0].y, 200.5f);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].frames, 90);  // 1.5 s of 1/60 s steps
    EXPECT_EQ(commands[2].frames, 7);
    EXPECT_EQ(commands[3].path, "out/title.png");
    EXPECT_EQ(commands[7].tier, 8);
    EXPECT_EQ(commands[11].seed, 7u);
    EXPECT_EQ(commands[11].frames, 600);
    // live takes seconds as wait does and stores steps: 0.5 s × 60 = 30.
    EXPECT_EQ(commands[13].frames, 30);
    EXPECT_EQ(commands.back().line, 17);
}

// Seconds become the nearest whole number of 1/60 s steps. 0.01 s is 0.6 of a step and gives 1,
// while 2.49 s is 149.4 steps and gives 149, so neither always cutting down nor always rounding up
// would pass.
TEST(RunnerScriptTest, WaitRoundsToWholeFrameSteps)
{
    const struct {
        const char* seconds;
        long frames;
    } cases[] = {{"0", 0}, {"0.01", 1}, {"1", 60}, {"0.5", 30}, {"2.49", 149}};
    for (const auto& c : cases) {
        std::vector<RunnerCommand> commands;
        std::string error;
        ASSERT_TRUE(RunnerScript::parse(std::string("wait ") + c.seconds, commands, error))
            << c.seconds << ": " << error;
        // at() throws if parsing gave no command, so an empty result fails the test instead of
        // reading past the end.
        EXPECT_EQ(commands.at(0).frames, c.frames) << c.seconds;
    }
}

TEST(RunnerScriptTest, BadLinesAreErrorsNamingTheirLine)
{
    // Each row pairs one bad line with a part of the message it must cause. The rows cover unknown
    // names (case matters, so TAP is not tap), wrong argument counts, and values of the wrong form
    // or range. 1e39 is a valid number but larger than a float can hold, so tap must refuse it
    // with either sign; nan parses as a number in many readers, so wait must refuse it explicitly.
    const struct {
        const char* badLine;
        const char* mentions;
    } cases[] = {
        {"tapp 3 4", "unknown command \"tapp\""},
        {"tap 3", "tap takes 2 arguments"},
        {"tap 3 4 5", "tap takes 2 arguments"},
        {"tap x 4", "tap needs two numbers"},
        {"tap 1e39 5", "tap needs two numbers"},
        {"tap 5 -1e39", "tap needs two numbers"},
        {"wait", "wait takes 1 argument"},
        {"wait -1", "wait needs seconds"},
        {"wait soon", "wait needs seconds"},
        {"wait nan", "wait needs seconds"},
        {"frames 2.5", "frames needs a whole number"},
        {"frames -3", "frames needs a whole number"},
        {"shot title.jpg", "shot needs a file name ending in .png"},
        {"buy 2", "buy needs a tier"},
        {"buy", "buy takes 1 argument"},
        {"dump all", "dump takes 0 arguments"},
        {"TAP 1 2", "unknown command \"TAP\""},
        {"monkey 5", "monkey takes 2 arguments"},
        {"monkey -1 100", "monkey needs a seed and frames"},
        {"monkey 1 5184001", "monkey needs a seed and frames"},
        {"live -2", "live needs seconds"},
        {"steps now", "steps takes 0 arguments"},
    };
    for (const auto& c : cases) {
        // Two good lines and a comment first, so the number must be counted, not assumed.
        const std::string script =
            std::string("wait 1\n# note\nframes 2\n") + c.badLine + "\nquit\n";
        std::vector<RunnerCommand> commands;
        std::string error;
        EXPECT_FALSE(RunnerScript::parse(script, commands, error)) << c.badLine;
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // the line number, not just contain it.
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.badLine << " -> " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.badLine << " -> " << error;
    }
}

// Nothing to run is a success, not an error, including a comment that is indented.
TEST(RunnerScriptTest, EmptyAndCommentOnlyScriptsHaveNoCommands)
{
    for (const char* script : {"", "\n\n", "# nothing\n   # here either\n"}) {
        // Starts with one leftover command, so the test passes only if parse empties the list it
        // is given.
        std::vector<RunnerCommand> commands{RunnerCommand{}};
        std::string error;
        EXPECT_TRUE(RunnerScript::parse(script, commands, error)) << error;
        EXPECT_TRUE(commands.empty());
    }
}

}  // namespace
