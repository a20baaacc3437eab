// The share stand-in: the picture and the text land in the pictures folder, and a host that
// hands them on (the browser's downloads) gets exactly those files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "backend/TempFolder.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/RankingBoard.h"
#include "hosts/common/StandInServices.h"

namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, or an empty string when the file can't be opened, so a path that leads
// nowhere fails the content checks.
std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the hand-off received: paths of the written files, not their contents. picture is empty
// when only text was shared.
struct Handed {
    std::string picture;
    std::string text;
};

TEST(StandInServicesTest, ASharedPictureAndTextAreWrittenAndHandedOn)
{
    // withPicture decides whether share gets a source path or an empty one; handOn decides whether
    // a hand-off is installed at all.
    struct Case {
        const char* name;
        bool withPicture;
        bool handOn;
    };
    constexpr Case kCases[] = {
        {"picture kept", true, false},
        {"picture handed on", true, true},
        {"text alone handed on", false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so files written by an earlier case can't add to the count
        // below.
        engine::test::TempFolder folder;
        const std::string source = folder.path() + "twitter.jpg";
        // The unnamed stream is closed when the statement ends, so the bytes are complete before
        // share reads them.
        std::ofstream(source, std::ios::binary) << "JPEG bytes";
        common::HostOverlay overlay;
        common::RankingBoard ranking(folder.path() + "ranking.txt");
        std::ostringstream out;
        common::StandInServices services(overlay, ranking, folder.path() + "pictures/", out);
        std::vector<Handed> handed;
        if (c.handOn) {
            // The callback holds handed by reference, so handed must outlive the share call below.
            services.setShareHandOff(
                [&handed](const std::string& picture, const std::string& text) {
                    handed.push_back({picture, text});
                    return std::string("handed on");
                });
        }

        services.share("Day 3 at the inn", c.withPicture ? source : "");

        std::vector<std::string> written;
        // The test never makes this folder itself. directory_iterator throws if it is missing, so
        // the services must have created it by now.
        for (const auto& entry : fs::directory_iterator(folder.path() + "pictures/")) {
            written.push_back(entry.path().string());
        }
        // The text always makes one file and a picture adds a second. With no hand-off the files
        // are still written, and handed stays empty. Both checks stop the test, since handed[0] is
        // read below.
        ASSERT_EQ(written.size(), c.withPicture ? 2u : 1u);
        ASSERT_EQ(handed.size(), c.handOn ? 1u : 0u);
        if (!c.handOn) {
            continue;
        }
        // The written text ends in a newline that the shared string did not have.
        EXPECT_EQ(readAll(handed[0].text), "Day 3 at the inn\n");
        if (c.withPicture) {
            EXPECT_EQ(readAll(handed[0].picture), "JPEG bytes");
            // The copy keeps the extension of the source, twitter.jpg.
            EXPECT_EQ(fs::path(handed[0].picture).extension(), ".jpg");
        } else {
            EXPECT_TRUE(handed[0].picture.empty());
        }
    }
}

}  // namespace
