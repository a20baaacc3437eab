// The hosts' log sink: which lines reach the terminal, and the log file with its one old copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "backend/TempFolder.h"
#include "engine/base/Log.h"
#include "hosts/common/HostLog.h"

namespace {

using common::HostLog;

// Sends lines through engine::Log while a HostLog exists and compares what arrives in a string
// stream, standing in for the terminal, and in a log file. The tests hand no line to the HostLog
// itself: constructing it is enough to receive them, so its lifetime decides which lines it gets.
// The file test also drives the log past its size limit and opens it again with a second HostLog.
std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct TerminalCase {
    bool verbose;
    // A plain function pointer suffices because the lambdas capture nothing; the line is logged
    // only when the loop calls it, once the sink is in place.
    void (*log)();
    const char* printed;  // empty: nothing reaches the terminal
};

TEST(HostLogTest, TheTerminalGetsTroubleAlwaysAndDebugLinesOnlyWhenVerbose)
{
    // Debug lines carry no tag, while the other levels print theirs in brackets. Info is held back
    // like debug unless verbose is set.
    const TerminalCase cases[] = {
        {false, [] { engine::Log::debug("STATUS_GAME %d", 2); }, ""},
        {false, [] { engine::Log::info("jni", "class %s not found", "X"); }, ""},
        {false, [] { engine::Log::warn("texture", "picture not found: %s", "a.png"); },
         "[texture] picture not found: a.png\n"},
        {false, [] { engine::Log::error("store", "cannot open"); }, "[store] cannot open\n"},
        {true, [] { engine::Log::debug("STATUS_GAME %d", 2); }, "STATUS_GAME 2\n"},
        {true, [] { engine::Log::info("jni", "class %s not found", "X"); },
         "[jni] class X not found\n"},
        {true, [] { engine::Log::warn("texture", "gone"); }, "[texture] gone\n"},
    };
    for (const TerminalCase& c : cases) {
        std::ostringstream terminal;
        {
            // The stream is declared outside this block, so it outlives the sink that writes to
            // it.
            const HostLog log(terminal, c.verbose);
            c.log();
        }
        EXPECT_EQ(terminal.str(), c.printed);
    }
}

TEST(HostLogTest, TheFileGetsEveryLineAndKeepsOneOldCopyWhenItGrows)
{
    const engine::test::TempFolder folder;
    const std::string path = folder.path() + "tolvan.log";
    const std::string filler(1000, 'x');
    // Writes just over one file's worth: the quotient plus one lines, each of at least 1001 bytes
    // with its newline. A limit of 10000 would give 11 lines, at least 11011 bytes. A much longer
    // fill could turn the file over twice and push out the lines looked for in the old copy.
    const auto fill = [&] {
        for (std::uintmax_t i = 0; i <= HostLog::kRotateBytes / filler.size(); ++i) {
            engine::Log::debug("%s", filler.c_str());
        }
    };
    std::ostringstream terminal;
    {
        HostLog log(terminal, false);
        ASSERT_TRUE(log.openFile(path));
        engine::Log::debug("first line");
        engine::Log::warn("http", "a warning");
        const std::string start = readAll(path);
        EXPECT_NE(start.find(" first line\n"), std::string::npos) << start;
        EXPECT_NE(start.find(" [http] a warning\n"), std::string::npos) << start;
        EXPECT_EQ(terminal.str(), "[http] a warning\n");

        fill();
        // More than the limit has been written by now, so staying within it means the file was
        // turned over before a line could take it past.
        EXPECT_LE(std::filesystem::file_size(path), HostLog::kRotateBytes);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the old copy begins with the text read earlier.
        EXPECT_EQ(readAll(path + ".1").rfind(start, 0), 0u) << "the old copy is the whole file";
        fill();
        EXPECT_LE(std::filesystem::file_size(path), HostLog::kRotateBytes);
        EXPECT_EQ(readAll(path + ".1").find("first line"), std::string::npos)
            << "only the latest old copy is kept";
        EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    }

    // After a restart the file goes on where it was and counts what it already holds.
    const std::uintmax_t before = std::filesystem::file_size(path);
    const std::string oldCopy = readAll(path + ".1");
    HostLog log(terminal, false);
    ASSERT_TRUE(log.openFile(path));
    engine::Log::debug("after a restart");
    EXPECT_GT(std::filesystem::file_size(path), before);
    // An unchanged old copy shows that opening an existing file does not by itself turn it over.
    EXPECT_EQ(readAll(path + ".1"), oldCopy);
    fill();
    EXPECT_NE(readAll(path + ".1").find("after a restart"), std::string::npos);
}

TEST(HostLogTest, AFileThatCannotBeOpenedIsOneTerminalLine)
{
    const engine::test::TempFolder folder;
    std::ostringstream terminal;
    HostLog log(terminal, false);
    // The parent folder does not exist and is not created, so opening fails. The sink must go on
    // serving the terminal afterwards, which the exact comparison below checks together with the
    // single complaint.
    EXPECT_FALSE(log.openFile(folder.path() + "missing-folder/tolvan.log"));
    engine::Log::warn("http", "still printed");
    EXPECT_EQ(terminal.str(), "[log] cannot write the log file " + folder.path() +
                                  "missing-folder/tolvan.log\n[http] still printed\n");
}

}  // namespace
