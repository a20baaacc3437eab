// Draws each frame's quad list with OpenGL ES 2 into the GL context current on the calling
// thread: the host's (a phone's GL view, the browser's WebGL, a test's EGL context).
// NOTE: the renderer owns no context and never swaps: the host makes its context current before
// each call and presents after drawFrame. Every GL object is made on first use in the current
// context; after contextLost() they are made again in the new one. Pictures are decoded with
// ImageCodec (any thread) and uploaded here (the GL thread).
// NOTE: pictures up to half a page a side share atlas pages (kAtlasSize square, each picture
// with a one-pixel border of its own edge, so filtering reads what a texture of its own gives),
// and one draw call samples up to kMaxUnits textures (pages or pictures of their own), each
// quad naming its texture unit; so a frame takes a call more only where the quads' order
// needs another texture before the others are done, or goes from opaque to blended quads.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/gles/ShelfPacker.h"
#include "engine/backend/image/ImageCodec.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class GlesRenderer : public RenderBackend {
public:
    static constexpr int kDesignWidth = 640;  // points; also the size of saved frames in pixels
    static constexpr int kDesignHeight = 1136;
    // Quads one draw call may carry: 16-bit indices reach 65,536 vertices.
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;
    // How many batches back a quad may move to join one that has its texture or room for it.
    static constexpr std::size_t kBatchLookBack = 64;
    // Textures one draw call samples (fewer where GL has fewer texture units). Each costs a
    // branch of the fragment shader; with one the busiest night's frame took 32 calls, with
    // two it takes 6; four cost nearly twice the time a frame takes in Mesa's software GL.
    static constexpr int kMaxUnits = 2;
    // Pixels a side of an atlas page (less where GL allows less).
    static constexpr int kAtlasSize = 4096;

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
    // In a texture of its own, never an atlas page (see upload).
    bool loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out) override;
    // Decoding is ImageCodec's alone and touches no GL state, so the texture cache decodes
    // ahead on its worker; the upload is the same as loadTexture's.
    std::unique_ptr<DecodedPicture> decodePicture(const std::string& path) override;
    bool uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture> decoded,
                       TextureData& out) override;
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

    // Draw calls of the last drawFrame.
    int drawCallsLastFrame() const { return drawCalls_; }

private:
    // The second half of loadTexture and uploadPicture: the decoded picture into an atlas page
    // or a texture of its own.
    bool uploadTexture(const Image& image, TextureData& out);

    struct Slot {
        unsigned int name = 0;         // the GL texture
        std::uint32_t generation = 0;  // the context it was made in; 0 = free slot
        int page = -1;                 // the atlas page it lies in, or -1 for a texture of its own
        float u0 = 0.0f, v0 = 0.0f;    // where the picture lies in that texture, in [0, 1]
        float su = 1.0f, sv = 1.0f;
        bool opaque = false;  // every pixel's alpha is 255
    };
    struct Page {
        unsigned int name = 0;  // the GL texture
        ShelfPacker packer;
        int live = 0;  // pictures in it not yet released; at 0 it is filled again from the top
    };
    struct Vertex {
        float x, y;  // surface pixels from the top left
        float u, v;
        float unit;  // the texture unit it samples
        std::uint8_t r, g, b, a;
    };
    struct Box {
        float minX, minY, maxX, maxY;  // surface pixels
    };
    struct Mapped {
        Vertex corners[4];
        Box box;
        std::size_t next;  // the next quad of its batch, or npos
    };
    // Quads drawn by one call, in their order, from up to kMaxUnits textures.
    struct Batch {
        unsigned int textures[kMaxUnits];  // GL names, by unit
        int units;
        bool blended;  // false when every quad is opaque: blending would change nothing
        Box box;       // around all of them
        std::size_t first, last, count;
    };

    // Makes the picture's texture: in an atlas page where `inAtlas` allows and it fits there,
    // else a texture of its own.
    // NOTE: pixels made in memory (a host's lettering) come and go while the pictures stay; a
    // texture of their own is freed when they are released, where atlas space is taken back
    // only once its whole page is empty.
    bool upload(const Image& image, bool inAtlas, TextureData& out);
    // The programs, the buffers and the plain-colour pixel of the current context.
    bool ensureObjects();
    // Maps and culls the quads, gathers them into batches and draws each batch with one call.
    // `visible` is the drawn area in surface pixels from the top left: x, y, w, h.
    // NOTE: a quad joins an earlier batch (one with its texture or a free unit, opaque like it
    // or not) only when it overlaps nothing of the batches after that one: only quads that do
    // not touch trade places, so the picture is the one the quads give in their order. Opaque
    // batches draw without blending, which is the same picture at a fraction of the cost.
    void drawQuads(const QuadList& quads, const Viewport& viewport, const int visible[4]);
    // The batch the quad may join (the latest with its texture or a free unit that nothing in
    // between stands in the way of), or npos for a new one.
    std::size_t batchFor(unsigned int texture, bool blended, const Box& box) const;
    // What a quad draws with; null for a handle of no live texture of this context.
    const Slot* slotOf(std::uintptr_t handle) const;
    // Puts the picture in an atlas page; false when it is too big for one or GL refused.
    bool placeInAtlas(const Image& image, Slot& slot);
    // Pixels of a framebuffer object `width` x `height` cleared to transparent black (opaque
    // black with `opaque`) with the quads drawn in (target pixels, y up); rows from the top.
    // Nothing when GL could not make or read the target.
    std::optional<Image> renderToImage(int width, int height, const QuadList& quads, bool opaque);
    // False, and one log line the first time that call fails, when GL reports an error.
    bool checkGl(const char* call);

    Filter filter_;
    std::uint32_t generation_ = 1;
    bool objectsReady_ = false;
    bool reportedNoObjects_ = false;
    // By the units a batch uses, less one: a batch of one texture samples it without a branch.
    unsigned int programs_[kMaxUnits] = {};
    int surfaceUniforms_[kMaxUnits] = {};
    int units_ = 1;  // texture units a draw call uses
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    std::size_t indexedQuads_ = 0;  // quads the index buffer covers
    int pageSize_ = kAtlasSize;
    std::uintptr_t plainHandle_ = 0;  // a white pixel, what plain-colour quads draw with
    std::vector<Page> pages_;         // of the current context
    std::vector<Slot> slots_;         // handle = index + 1
    std::vector<std::size_t> freeSlots_;
    QuadList lastQuads_;
    std::vector<Vertex> vertices_;  // reused from frame to frame
    std::vector<Mapped> mapped_;
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
    std::set<std::string> reportedCalls_;  // calls whose GL error was logged
};

}  // namespace engine
