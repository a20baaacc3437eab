// PNG and JPEG headers.
#include "engine/core/PictureHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Finds a picture's dimensions in the leading bytes of its file. readPictureSize fetches just
// enough for a PNG and tries pngSize; only when the bytes begin like a JPEG does it extend the
// same buffer and let jpegSize walk the segments. Both parsers check the buffer's length before
// they read, so a truncated file ends in false.
std::uint32_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Bytes 0x02 0x80 give 2 * 256 + 128 = 640.
        value = (value << 8) | p[i];
    }
    return value;
}

constexpr std::size_t kPngHead = 24;  // signature, IHDR length and type, width, height

bool pngSize(const std::vector<unsigned char>& head, int& width, int& height)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that the comparisons and the reads up to byte 24 stay inside
    // the buffer.
    if (head.size() < kPngHead || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    width = static_cast<int>(bigEndian(head.data() + 16, 4));
    height = static_cast<int>(bigEndian(head.data() + 20, 4));
    return true;
}

bool isJpeg(const std::vector<unsigned char>& data)
{
    return data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

bool jpegSize(const std::vector<unsigned char>& data, int& width, int& height)
{
    if (data.size() < 4 || !isJpeg(data)) {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF) {
            return false;
        }
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = bigEndian(&data[at + 2], 2);
        // Start-of-frame markers C0-CF, except C4 (tables), C8 (reserved), CC (arithmetic).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From the marker: 2 bytes of marker, 2 of length, 1 of sample precision, then height
            // at 5 and width at 7, 9 bytes in all.
            if (at + 9 > data.size()) {
                return false;
            }
            height = static_cast<int>(bigEndian(&data[at + 5], 2));
            width = static_cast<int>(bigEndian(&data[at + 7], 2));
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return false;
        }
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

void readMore(std::ifstream& file, std::vector<unsigned char>& data, std::size_t size)
{
    const std::size_t had = data.size();
    // Here size is the wanted total, not an addition, and must not be below had. The buffer is
    // then trimmed to what really arrived.
    data.resize(size);
    file.read(reinterpret_cast<char*>(data.data() + had), static_cast<std::streamsize>(size - had));
    data.resize(had + static_cast<std::size_t>(file.gcount()));
}

}  // namespace

bool readPictureSize(const std::string& path, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::vector<unsigned char> head;
    readMore(file, head, kPngHead);
    if (pngSize(head, width, height)) {
        return true;
    }
    if (!isJpeg(head)) {
        return false;
    }
    // Frame headers of JPEGs may sit behind large metadata blocks.
    constexpr std::size_t kMaxJpegHead = 256 * 1024;
    readMore(file, head, kMaxJpegHead);
    return jpegSize(head, width, height);
}

}  // namespace engine
