// What the renderer tests draw with: plain colours, quads of design rectangles, mirrored and
// turned ones, and a colour comparison that says what it got.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/RenderBackend.h"

namespace engine::test {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kCyan{0, 255, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance)
{
    const int worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (worst <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
}

// An upright quad covering (x, y)-(x + w, y + h), showing the texture rectangle u0..u1, v0..v1.
inline Quad rectQuad(std::uintptr_t texture, float x, float y, float w, float h,
                     Color4B colour = kWhite, float u0 = 0, float v0 = 0, float u1 = 1,
                     float v1 = 1)
{
    Quad q;
    q.textureHandle = texture;
    q.topLeft = {{x, y + h}, u0, v0, colour};
    q.bottomLeft = {{x, y}, u0, v1, colour};
    q.topRight = {{x + w, y + h}, u1, v0, colour};
    q.bottomRight = {{x + w, y}, u1, v1, colour};
    return q;
}

// What a negative x scale gives: the left and right corners trade places.
inline Quad mirrored(Quad q)
{
    std::swap(q.topLeft.position, q.topRight.position);
    std::swap(q.bottomLeft.position, q.bottomRight.position);
    return q;
}

// Turned clockwise by `degrees` about its centre.
inline Quad rotated(Quad q, float degrees)
{
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    const Vec2 centre = (q.bottomLeft.position + q.topRight.position) * 0.5f;
    for (QuadVertex* v : {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight}) {
        const Vec2 d = v->position - centre;
        v->position = {centre.x + d.x * std::cos(radians) + d.y * std::sin(radians),
                       centre.y - d.x * std::sin(radians) + d.y * std::cos(radians)};
    }
    return q;
}

}  // namespace engine::test
