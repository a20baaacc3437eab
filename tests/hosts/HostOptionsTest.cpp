// The command line of the headless runner's drivers: a script, the bot or a replay, and the
// options that belong to each; the window's renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/HostOptions.h"

namespace {

using common::HostOptions;

// Feeds command lines to HostOptions::parse and checks whether each is accepted, what the refusal
// says and which values end up in the options. The table covers which options may stand together
// and which values are in range, while the later tests look at the parsed fields. Nothing is run
// or opened: the file names are only words on the line.
struct Case {
    const char* name;
    std::vector<const char*> args;
    const char* error;  // empty when the line is accepted
};

TEST(HostOptionsTest, EachDriverTakesItsOwnOptions)
{
    // Several rows mark the edge of a range: --days 0 is refused while 12 passes, and --level 3 is
    // refused while 2 passes. A new refusal row should break a single rule, or another rule's
    // message may come first.
    const Case cases[] = {
        {"the bot alone", {"--headless", "--bot"}, ""},
        {"the bot with all its options",
         {"--headless", "--bot", "--days", "12", "--level", "2", "--seed", "4", "--bot-policy",
          "greedy", "--report", "r.csv", "--record", "r.rec"},
         ""},
        {"a script recorded", {"--headless", "--script", "s.txt", "--record", "r.rec"}, ""},
        {"a replay", {"--headless", "--replay", "r.rec"}, ""},
        {"no driver", {"--headless"}, "--headless needs --script FILE"},
        {"two drivers", {"--headless", "--bot", "--script", "s.txt"}, "each drive the game alone"},
        {"bot options without the bot",
         {"--headless", "--script", "s.txt", "--days", "3"},
         "belong to --bot"},
        {"a report without the bot",
         {"--headless", "--replay", "r.rec", "--report", "x.csv"},
         "belong to --bot"},
        {"the bot without --headless", {"--bot"}, "belong to --headless"},
        {"no days", {"--headless", "--bot", "--days", "0"}, "--days needs a whole number"},
        {"a fourth difficulty", {"--headless", "--bot", "--level", "3"}, "--level needs 0"},
        {"a replay with presets",
         {"--headless", "--replay", "r.rec", "--set", "GOLD=1"},
         "from the recording alone"},
        {"the window on the GLES renderer", {"--renderer", "gles"}, ""},
        {"a renderer of no kind", {"--renderer", "vulkan"}, "--renderer needs sdl or gles"},
        {"the headless runner on the GLES renderer",
         {"--headless", "--bot", "--renderer", "gles"},
         "--renderer belongs to the window"},
    };
    for (const Case& c : cases) {
        // Parsing expects the program's name in front, as main receives it. Unlike main's array
        // this one has no null pointer at its end, so the count passed along is the only mark of
        // where it stops.
        std::vector<const char*> argv = {"tolvan"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Made anew for each row, so no option set by one line can affect the next.
        HostOptions options;
        std::string error;
        const bool accepted =
            HostOptions::parse(static_cast<int>(argv.size()), argv.data(), options, error);
        // The text is wrapped in a string because comparing the bare pointer with a literal would
        // compare addresses.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(accepted) << c.name << ": " << error;
        } else {
            EXPECT_FALSE(accepted) << c.name;
            // Only a fragment of the message is looked for, so the rest of its wording may change
            // without breaking the row.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(HostOptionsTest, TheBotsOptionsAreRead)
{
    const char* argv[] = {"tolvan", "--headless", "--bot",   "--days",       "12",    "--level",
                          "1",      "--report",   "out.csv", "--bot-policy", "greedy"};
    HostOptions options;
    std::string error;
    // The count is written by hand and must match the array: with 10, --bot-policy would lose its
    // value "greedy".
    ASSERT_TRUE(HostOptions::parse(11, argv, options, error)) << error;
    EXPECT_TRUE(options.bot);
    EXPECT_EQ(options.days, 12);
    EXPECT_EQ(options.level, 1);
    EXPECT_EQ(options.report, "out.csv");
    EXPECT_EQ(options.botPolicy, "greedy");
}

TEST(HostOptionsTest, TheRendererIsSdlsUnlessGlesIsAskedFor)
{
    const char* plain[] = {"tolvan"};
    const char* gles[] = {"tolvan", "--renderer", "gles"};
    const char* sdl[] = {"tolvan", "--renderer", "sdl"};
    // One object serves all three parses, so their order matters. The first shows the default on
    // untouched options. The last starts with Gles left over from the second, so it passes only if
    // "sdl" really sets the field; placed right after the first, it would pass even if the word
    // were ignored.
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse(1, plain, options, error)) << error;
    EXPECT_EQ(options.renderer, HostOptions::Renderer::Sdl);
    ASSERT_TRUE(HostOptions::parse(3, gles, options, error)) << error;
    EXPECT_EQ(options.renderer, HostOptions::Renderer::Gles);
    ASSERT_TRUE(HostOptions::parse(3, sdl, options, error)) << error;
    EXPECT_EQ(options.renderer, HostOptions::Renderer::Sdl);
}

}  // namespace
