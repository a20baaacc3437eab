// What the SDL renderer costs over calling SDL_RenderGeometry by hand with the same quads.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/image/ImageCodec.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace {

using engine::Color4B;
using engine::Quad;
using engine::QuadList;
using engine::SdlRenderer;
using engine::Vec2;

// makeScene adds one quad per pass, so the scene holds exactly this many, which the baseline turns
// into 1600 vertices.
constexpr int kQuads = 400;
constexpr int kWarmUpFrames = 20;
constexpr int kMeasuredFrames = 150;

// Deterministic numbers, so every run draws the same scene.
class Lcg {
public:
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // The lowest bits of a generator with a power-of-two modulus repeat after very few steps,
        // and below(2) or below(4) would show that directly, so the low eight are dropped.
        return state_ >> 8;
    }
    // Moves in 10000 equal steps and never returns hi: uniform(24, 160) ends at about 159.986.
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() % 10000) / 10000.0f; }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_ = 12345u;
};

// A sprite-like picture with soft edges, so blending has work to do.
bool writePicture(const std::filesystem::path& path, int width, int height, Uint8 hue)
{
    engine::Image picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        Uint8* row = picture.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f) / width - 0.5f;
            const float dy = (y + 0.5f) / height - 0.5f;
            // 1 at the centre, falling to 0 at half a side's distance; the clamp keeps the
            // corners, which lie further out, at 0.
            const float edge = std::clamp(1.0f - 2.0f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Uint8* p = row + x * 4;
            p[0] = hue;
            p[1] = static_cast<Uint8>(x * 255 / width);
            p[2] = static_cast<Uint8>(y * 255 / height);
            // Scaling past 255 makes a solid middle with a soft rim: an edge of 0.425 or more is
            // opaque, while 0.2 gives an alpha of 120.
            p[3] = static_cast<Uint8>(std::min(255.0f, edge * 600.0f));
        }
    }
    return engine::ImageCodec::writeFile(path.string(), picture);
}

// Runs of one texture of varying length; a quarter rotated, some mirrored, tinted or faded,
// some cut from part of the texture, a few hanging over the screen's edges.
QuadList makeScene(const std::vector<std::uintptr_t>& textures)
{
    // The scene depends on the order of the draws from this generator: one more or one fewer
    // changes every quad after it.
    Lcg rng;
    QuadList quads;
    std::uintptr_t texture = textures[0];
    int runLeft = 0;
    while (static_cast<int>(quads.size()) < kQuads) {
        if (runLeft == 0) {
            texture = textures[rng.below(static_cast<int>(textures.size()))];
            // A run is 1 to 12 quads. The next one may pick the same texture again, and
            // DirectScene then joins the two into one call.
            runLeft = 1 + rng.below(12);
        }
        --runLeft;
        const float w = rng.uniform(24, 160);
        const float h = rng.uniform(24, 160);
        // Braces evaluate their values from left to right, so x is drawn before y with any
        // compiler.
        const Vec2 centre{rng.uniform(-20, 660), rng.uniform(-20, 1156)};
        Color4B colour{255, 255, 255, 255};
        switch (rng.below(4)) {
            case 0:
                colour = {255, static_cast<std::uint8_t>(rng.below(256)), 128, 255};
                break;
            case 1:
                colour.a = static_cast<std::uint8_t>(64 + rng.below(192));
                break;
            default:
                break;
        }
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        // A third of the quads show one quarter of the picture: u0 and v0 are each 0 or 0.5, and
        // the far edge lies 0.5 further on.
        if (rng.below(3) == 0) {
            u0 = 0.5f * rng.below(2);
            v0 = 0.5f * rng.below(2);
            u1 = u0 + 0.5f;
            v1 = v0 + 0.5f;
        }
        const float angle = rng.below(4) == 0 ? rng.uniform(0, 6.283f) : 0.0f;
        const float mirror = rng.below(8) == 0 ? -1.0f : 1.0f;
        // Takes a corner as signs from the centre, mirrors and scales it, then rotates it.
        // Mirroring comes before the rotation, so it flips the picture along its own width and not
        // the screen's.
        auto corner = [&](float sx, float sy) {
            const float x = sx * mirror * w * 0.5f;
            const float y = sy * h * 0.5f;
            return Vec2{centre.x + x * std::cos(angle) + y * std::sin(angle),
                        centre.y - x * std::sin(angle) + y * std::cos(angle)};
        };
        Quad q;
        q.textureHandle = texture;
        // Positions grow upwards but v grows downwards, so the top corners take v0 and the bottom
        // ones v1.
        q.topLeft = {corner(-1, 1), u0, v0, colour};
        q.bottomLeft = {corner(-1, -1), u0, v1, colour};
        q.topRight = {corner(1, 1), u1, v0, colour};
        q.bottomRight = {corner(1, -1), u1, v1, colour};
        quads.push_back(q);
    }
    return quads;
}

// The hand-written baseline: vertices already in pixels, one call per texture run.
struct DirectScene {
    struct Run {
        SDL_Texture* texture;
        // Index of the run's first vertex, a multiple of four because each quad adds four.
        int first;
        int count;  // quads
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Run> runs;

    // Keeps the quads in their given order and only joins neighbours with the same texture, since
    // blended quads that overlap depend on that order. The textures are borrowed and must outlive
    // the scene.
    explicit DirectScene(const QuadList& quads)
    {
        for (const Quad& q : quads) {
            auto* texture = reinterpret_cast<SDL_Texture*>(q.textureHandle);
            if (runs.empty() || runs.back().texture != texture) {
                runs.push_back({texture, static_cast<int>(vertices.size()), 0});
            }
            ++runs.back().count;
            for (const engine::QuadVertex* v :
                 {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight}) {
                // Flips y, as the quads count it from the bottom and SDL from the top.
                vertices.push_back({{v->position.x, SdlRenderer::kDesignHeight - v->position.y},
                                    {v->color.r, v->color.g, v->color.b, v->color.a},
                                    {v->u, v->v}});
            }
        }
        // Indices count from the first vertex, each quad's triangles laid out as the renderer
        // lays them out.
        for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
            // The corner numbers follow the order in which the vertices were added above; draw()
            // counts on six per quad.
            for (int c : SdlRenderer::triangleCorners(&vertices[4 * static_cast<std::size_t>(i)])) {
                indices.push_back(4 * i + c);
            }
        }
    }

    void draw(SDL_Renderer* renderer) const
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Run& run : runs) {
            // Every call gets the whole vertex array because the indices count from its start. A
            // run whose first vertex is 12 starts at quad 3, so its indices begin at 12 / 4 * 6 =
            // 18.
            SDL_RenderGeometry(renderer, run.texture, vertices.data(),
                               static_cast<int>(vertices.size()),
                               indices.data() + run.first / 4 * 6, run.count * 6);
        }
        // SDL may queue draw calls until the frame is presented, so the timing has to include
        // this.
        SDL_RenderPresent(renderer);
    }
};

// The buffer and the row length are those of the design size, so the target must have that size
// too.
std::vector<Uint32> readBack(SDL_Renderer* renderer)
{
    std::vector<Uint32> pixels(SdlRenderer::kDesignWidth * SdlRenderer::kDesignHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         SdlRenderer::kDesignWidth * 4);
    return pixels;
}

// Sorts its own copy and needs at least one value; of 150 it takes the upper of the two middle
// ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/render-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "render_bench: no temporary folder\n");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    auto renderer = SdlRenderer::createHeadless();
    if (!renderer) {
        return 1;
    }
    struct Picture {
        const char* name;
        int width, height;
        Uint8 hue;
    };
    const Picture pictures[] = {{"a.png", 64, 64, 40},
                                {"b.png", 128, 128, 120},
                                {"c.png", 256, 64, 200},
                                {"d.png", 96, 160, 250}};
    std::vector<std::uintptr_t> textures;
    for (const Picture& p : pictures) {
        engine::TextureData data;
        const std::filesystem::path path = dir / p.name;
        if (!writePicture(path, p.width, p.height, p.hue) ||
            !renderer->loadTexture(path.string(), data)) {
            std::fprintf(stderr, "render_bench: cannot make %s\n", p.name);
            return 1;
        }
        textures.push_back(data.handle);
    }
    // From here on only the texture handles are used, so the files can go before anything is
    // timed.
    std::filesystem::remove_all(dir);

    const QuadList quads = makeScene(textures);
    const DirectScene direct(quads);
    // A texture belongs to the SDL renderer that made it, so the baseline must draw through this
    // same one.
    SDL_Renderer* sdl = renderer->sdlRenderer();
    const engine::Viewport viewport;

    renderer->drawFrame(quads, viewport);
    // Read back before the baseline draws over the same target.
    const std::vector<Uint32> ours = readBack(sdl);
    direct.draw(sdl);
    // The pictures must match in every pixel; otherwise the times below would compare unequal
    // work.
    if (readBack(sdl) != ours) {
        std::fprintf(stderr, "render_bench: the two ways draw different pictures\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    auto timeMs = [](auto&& frame) {
        const auto start = Clock::now();
        frame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> oursMs;
    std::vector<double> directMs;
    for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
        // Alternating who goes first keeps caches and clock changes from favouring one side.
        double a = 0;
        double b = 0;
        if (i % 2 == 0) {
            a = timeMs([&] { renderer->drawFrame(quads, viewport); });
            b = timeMs([&] { direct.draw(sdl); });
        } else {
            b = timeMs([&] { direct.draw(sdl); });
            a = timeMs([&] { renderer->drawFrame(quads, viewport); });
        }
        // Of the 150 rounds kept, each side goes first in 75.
        if (i >= kWarmUpFrames) {
            oursMs.push_back(a);
            directMs.push_back(b);
        }
    }
    const double oursMedian = median(oursMs);
    const double directMedian = median(directMs);
    std::printf("figure render_frame_ms %.3f ms\n", oursMedian);
    std::printf("figure render_direct_frame_ms %.3f ms\n", directMedian);
    // 1.000 means no added cost; 2.2 ms against 2.0 ms would print 1.100.
    std::printf("figure render_vs_direct_ratio %.3f x\n", oursMedian / directMedian);
    return 0;
}
