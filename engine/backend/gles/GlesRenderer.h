// Draws each frame's quad list with OpenGL ES 2 into the GL context current on the calling
// thread: the host's (a phone's GL view, the browser's WebGL, a test's EGL context).
// NOTE: the renderer owns no context and never swaps: the host makes its context current before
// each call and presents after drawFrame. Every GL object is made on first use in the current
// context; after contextLost() they are made again in the new one. Pictures are decoded with
// ImageCodec (any thread) and uploaded here (the GL thread).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/image/ImageCodec.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class GlesRenderer : public RenderBackend {
public:
    static constexpr int kDesignWidth = 640;  // points; also the size of saved frames in pixels
    static constexpr int kDesignHeight = 1136;
    // Quads one draw call may carry: 16-bit indices reach 65,536 vertices.
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;

    // How textures are sampled, as SDL's renderers do: the window's accelerated renderer
    // filters linearly (smooth when the surface is scaled), the headless runner's software
    // renderer picks the nearest texel.
    enum class Filter { Nearest, Linear };

    explicit GlesRenderer(Filter filter = Filter::Linear);
    // GL objects belong to their context and go with it: nothing is deleted here, as the
    // context may already be gone.
    ~GlesRenderer() override = default;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Decodes the file and uploads it. Handles are slots of this renderer, valid across a lost
    // context (a stale one is forgotten on release, its GL name never deleted).
    bool loadTexture(const std::string& path, TextureData& out) override;
    // The second half of loadTexture, for pictures decoded elsewhere (on another thread).
    bool uploadTexture(const Image& image, TextureData& out);
    void releaseTexture(const TextureData& texture) override;
    // Clears the bound framebuffer to black and draws the quads into the design area (the
    // letterbox bars stay black). Quads with handle 0 are drawn as plain colour.
    void drawFrame(const QuadList& quads, const Viewport& viewport) override;
    // Draws the last frame's quads again at 1:1 into a design-size framebuffer object and
    // writes what it reads back, so the picture does not depend on the surface's size.
    bool saveFrame(const std::string& path) override;
    bool renderToFile(int width, int height, const QuadList& quads,
                      const std::string& path) override;
    void contextLost() override;

    // Draw calls of the last drawFrame (one per run of quads of one texture).
    int drawCallsLastFrame() const { return drawCalls_; }
    // Pixels of a framebuffer object `width` x `height` cleared to transparent black (opaque
    // black with `opaque`) with the quads drawn in (target pixels, y up); rows from the top.
    // Nothing when GL could not make or read the target.
    std::optional<Image> renderToImage(int width, int height, const QuadList& quads, bool opaque);

private:
    struct Slot {
        unsigned int name = 0;         // the GL texture
        std::uint32_t generation = 0;  // the context it was made in; 0 = free slot
    };
    struct Vertex {
        float x, y;  // surface pixels from the top left
        float u, v;
        std::uint8_t r, g, b, a;
    };
    struct Run {
        unsigned int texture;  // GL name
        std::size_t firstQuad;
        std::size_t quadCount;
    };

    // The program, the buffers and the plain-colour texture of the current context.
    bool ensureObjects();
    // Maps and culls the quads into vertices_ and runs_ and draws them, one draw call per
    // run. `visible` is the drawn area in surface pixels from the top left: x, y, w, h.
    void drawQuads(const QuadList& quads, const Viewport& viewport, const int visible[4]);
    // The GL name a quad draws with; 0 for a handle of no live texture of this context.
    unsigned int textureOf(std::uintptr_t handle) const;
    // False, and one log line the first time that call fails, when GL reports an error.
    bool checkGl(const char* call);

    Filter filter_;
    std::uint32_t generation_ = 1;
    bool objectsReady_ = false;
    bool reportedNoObjects_ = false;
    unsigned int program_ = 0;
    int surfaceUniform_ = -1;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    std::size_t indexedQuads_ = 0;  // quads the index buffer covers
    unsigned int plainTexture_ = 0;
    std::vector<Slot> slots_;  // handle = index + 1
    std::vector<std::size_t> freeSlots_;
    QuadList lastQuads_;
    std::vector<Vertex> vertices_;  // reused from frame to frame
    std::vector<Run> runs_;
    int drawCalls_ = 0;
    std::set<std::string> reportedCalls_;  // calls whose GL error was logged
};

}  // namespace engine
