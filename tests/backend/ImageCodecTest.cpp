// Pictures without SDL: PNG and JPEG written and read back, broken files refused with a line,
// and decoding from several threads at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "backend/TempFolder.h"
#include "engine/backend/image/ImageCodec.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A picture whose every pixel differs from its neighbours, half transparent on the right.
Image gradient(int width, int height)
{
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels go in row by row, four bytes each, so the buffer ends at width * height * 4
            // bytes. For gradient(37, 21) the last column's red is 36 * 255 / 37 = 248, and
            // columns from 37 / 2 = 18 on get alpha 128.
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 255 / width),
                               static_cast<std::uint8_t>(y * 255 / height), 90,
                               static_cast<std::uint8_t>(x < width / 2 ? 255 : 128)});
        }
    }
    return image;
}

class ImageCodecTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path() + name; }
    test::TempFolder folder_;
};

TEST_F(ImageCodecTest, PngKeepsEveryPixelAndJpegKeepsTheColoursNear)
{
    // Neither side is a multiple of eight, so JPEG's 8 x 8 blocks are only partly filled at the
    // right and bottom edges, and the unequal sides would show a swap of width and height.
    const Image picture = gradient(37, 21);
    ASSERT_TRUE(ImageCodec::writeFile(path("picture.png"), picture));
    const std::optional<Image> png = ImageCodec::decodeFile(path("picture.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 37);
    EXPECT_EQ(png->height, 21);
    EXPECT_EQ(png->rgba, picture.rgba);

    // writeFile gets nothing but the path and the picture, so the name has to choose the format.
    // The bytes 0xFF 0xD8 open a JPEG stream and show that the upper-case name chose it too.
    for (const char* name : {"picture.jpg", "PICTURE.JPEG"}) {
        ASSERT_TRUE(ImageCodec::writeFile(path(name), picture)) << name;
        std::ifstream file(path(name), std::ios::binary);
        EXPECT_EQ(file.get(), 0xFF) << name;
        EXPECT_EQ(file.get(), 0xD8) << name;
        const std::optional<Image> jpeg = ImageCodec::decodeFile(path(name));
        ASSERT_TRUE(jpeg) << name;
        ASSERT_EQ(jpeg->rgba.size(), picture.rgba.size());
        int worst = 0;
        // The size check above keeps these indices inside the decoded buffer. The three colours
        // are held to the worst single difference, not an average; alpha is checked apart, since
        // the right half was written with 128 and comes back as 255.
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(jpeg->rgba[i + c] - picture.rgba[i + c]));
            }
            EXPECT_EQ(jpeg->rgba[i + 3], 255) << "a JPEG has no alpha";
        }
        EXPECT_LE(worst, 24) << name;
    }
}

TEST_F(ImageCodecTest, BrokenFilesAreRefusedWithOneLineEach)
{
    const Image picture = gradient(64, 64);
    ASSERT_TRUE(ImageCodec::writeFile(path("whole.png"), picture));
    std::ifstream whole(path("whole.png"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    // A PNG header that claims 9000 x 9000 pixels: refused before anything is allocated.
    std::string huge = bytes.substr(0, 33);
    // Width and height are four-byte big-endian numbers at offsets 16 and 20 of a PNG; 0x2328 is
    // 9000. The header's checksum stays that of the 64 x 64 picture, so the size has to be refused
    // whatever the checksum says.
    for (int at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x23;
        huge[at + 3] = 0x28;
    }
    struct Case {
        const char* name;
        std::string contents;
        const char* line;
    };
    const Case cases[] = {
        {"empty.png", "", "cannot decode picture"},
        {"text.png", "not a picture at all", "cannot decode picture"},
        {"cut.png", bytes.substr(0, bytes.size() / 2), "cannot decode picture"},
        {"huge.png", huge, "past the largest"},
    };
    // The log is shared state: lines recorded earlier are dropped here so that each case counts
    // only its own.
    Log::setRecording(true);
    Log::takeRecorded();
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before decodeFile opens it.
        std::ofstream(path(c.name), std::ios::binary) << c.contents;
        EXPECT_FALSE(ImageCodec::decodeFile(path(c.name))) << c.name;
        const std::vector<std::string> lines = Log::takeRecorded();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(path(c.name)), std::string::npos) << lines[0];
    }
    EXPECT_FALSE(ImageCodec::decodeFile(path("missing.png")));
    EXPECT_FALSE(ImageCodec::writeFile("/nonexistent/dir/x.png", picture));
    // A 4 x 4 picture needs 64 bytes and this one holds 3; encoding it by its stated size would
    // read past the buffer.
    EXPECT_FALSE(ImageCodec::writeFile(path("short.png"), Image{4, 4, {1, 2, 3}}));
    Log::takeRecorded();
    Log::setRecording(false);
}

TEST_F(ImageCodecTest, ThreadsDecodeAtOnceAndGetTheSamePixels)
{
    const Image picture = gradient(300, 200);
    ASSERT_TRUE(ImageCodec::writeFile(path("shared.png"), picture));
    ASSERT_TRUE(ImageCodec::writeFile(path("shared.jpg"), picture));
    std::ofstream(path("broken.png")) << "broken";
    // JPEG loses detail, so the threads' results are compared with this decode made before they
    // start, not with the picture itself.
    const std::optional<Image> jpeg = ImageCodec::decodeFile(path("shared.jpg"));
    ASSERT_TRUE(jpeg);
    std::vector<int> matches(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // The index is copied because the loop goes on changing it. The rest is captured by
        // reference and outlives the threads, which are joined below; each thread writes only its
        // own element of matches, so no lock is needed.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const std::optional<Image> png = ImageCodec::decodeFile(path("shared.png"));
                const std::optional<Image> again = ImageCodec::decodeFile(path("shared.jpg"));
                const bool broken = ImageCodec::decodeFile(path("broken.png")).has_value();
                // The tests of png and again come before their pixels are read, so a failed decode
                // adds 0 instead of reading an empty optional. Ten good rounds add up to 10.
                matches[t] += png && png->rgba == picture.rgba && again &&
                              again->rgba == jpeg->rgba && !broken;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(matches, std::vector<int>(6, 10));
}

}  // namespace
}  // namespace engine
