// How two pictures of one scene by two renderers are compared: a pixel differs when every pixel
// of the 3 x 3 around the same place in the other picture has a colour channel more than
// kChannelTolerance off (one renderer may put an edge a pixel from where the other does); two
// pictures match while at most kDifferingShare of their pixels differ.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/backend/image/ImageCodec.h"

namespace engine::test {

constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.01;

// Share of pixels of `a` that differ from `b` (1 when their sizes differ).
inline double differingShare(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) {
        return 1.0;
    }
    const int width = a.width;
    const int height = a.height;
    const auto near = [&](std::size_t i, std::size_t j) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[j + c])) > kChannelTolerance) {
                return false;
            }
        }
        return true;
    };
    long differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    matched = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                              near(i, (static_cast<std::size_t>(ny) * width + nx) * 4);
                }
            }
            differing += matched ? 0 : 1;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(width) * height);
}

}  // namespace engine::test
