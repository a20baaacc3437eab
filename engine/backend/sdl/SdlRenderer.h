// Draws each frame's quad list through an SDL_Renderer, on a window or into memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/RenderBackend.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public RenderBackend {
public:
    static constexpr int kDesignWidth = 640;  // points; also the size of saved frames in pixels
    static constexpr int kDesignHeight = 1136;

    // SDL's software renderer on an off-screen surface of the design size: no display needed.
    // Null (with a log line) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createHeadless();

    // Takes ownership of `renderer` and of `surface` (the memory it draws into, or null when it
    // draws into a window).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Handles are SDL_Texture pointers of this renderer; textures cannot move to another one.
    bool loadTexture(const std::string& path, TextureData& out) override;
    // Decoding is the image codec's alone and touches no renderer state.
    std::unique_ptr<DecodedPicture> decodePicture(const std::string& path) override;
    bool uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture> decoded,
                       TextureData& out) override;
    bool loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out) override;
    // Pictures decoded in the renderer's own texture formats (decodePicture converts them)
    // go in bands of rows through SDL_UpdateTexture; the picture is the same as uploadPicture's.
    // Not on the software renderer (the headless runner's), where bands save nothing.
    bool uploadPictureRows(DecodedPicture& decoded, std::size_t budget, TextureData& texture,
                           int& rowsDone) override;
    void releaseTexture(const TextureData& texture) override;
    // Quads with handle 0 are drawn as plain colour. Only the design area is drawn into; the
    // rest of the surface (letterbox bars) stays black.
    void drawFrame(const QuadList& quads, const Viewport& viewport) override;
    // A window's frame is kept in a target of the output's size: a frame that differs from the
    // last one only in some quads is drawn again only where those were and are, then the whole
    // target is copied to the window; releasing a texture of the last frame, or
    // forgetKeptFrame(), has the next frame drawn whole.
    void forgetKeptFrame() { keptValid_ = false; }
    // Draws the last frame's quads again at 1:1 into a design-size target, so the picture does
    // not depend on the window's size.
    bool saveFrame(const std::string& path) override;
    bool renderToFile(int width, int height, const QuadList& quads,
                      const std::string& path) override;

    // For reading pixels back (tests, tools) or drawing a host overlay.
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // A picture file through the image codec as a surface the caller frees: RGB when the file
    // has no alpha (such textures draw without blending), else RGBA (SDL_PIXELFORMAT_RGB24 or
    // RGBA32); null, with a log line naming the file, when it cannot be read.
    static SDL_Surface* readPictureFile(const std::string& path);
    // Writes a surface of any format as the path's kind of picture (JPEG for ".jpg"/".jpeg",
    // else PNG); false, with a log line, when it cannot.
    static bool writePictureFile(SDL_Surface* surface, const std::string& path);

    // The six indices, from the quad's first vertex, of the two triangles a quad of four
    // vertices (topLeft, bottomLeft, topRight, bottomRight, mirrored or not) is drawn as. They
    // share the diagonal from the quad's top left corner on the surface to its bottom right
    // one: SDL's software renderer copies an upright rectangle in one colour laid out so,
    // texel for pixel, and rasterizes any other layout as triangles, which resample the picture
    // (a column or a row shifts here and there even at 1:1).
    static std::array<int, 6> triangleCorners(const SDL_Vertex* quad);

private:
    // A texture of the picture, blended as the pictures are; `what` names it in a log line.
    bool makeTexture(SDL_Surface* picture, const char* what, TextureData& out);
    // Maps, culls and draws the quads, one SDL_RenderGeometry call per run of one texture.
    void drawQuads(const QuadList& quads, const Viewport& viewport, const SDL_Rect& visible);
    // Draws the frame into the kept target where it changed and copies it to the window; false
    // when no target can be had (the caller draws the frame straight into the window).
    bool drawKept(const QuadList& quads, const Viewport& viewport, const SDL_Rect& visible);
    // Appends one quad's four vertices and its two triangles' indices.
    void appendQuad(const SDL_Vertex* quad);
    // Appends one mapped quad (`width` x `height` pixels across); on the software renderer a
    // large one that is not an upright rectangle is cut into pieces, as SDL 2.26's software
    // renderer crashes on big textured triangles drawn near 1:1.
    void appendMapped(const SDL_Vertex* mapped, float width, float height);
    // Draws into a fresh target of the given size and reads it back as an RGBA surface that the
    // caller frees; null on failure.
    SDL_Surface* renderOffscreen(int width, int height, const QuadList& quads, bool opaque);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unordered_set<SDL_Texture*> textures_;  // loaded here and not yet released
    QuadList lastQuads_;
    Viewport lastViewport_;
    SDL_Texture* kept_ = nullptr;  // the window's frame; null headless or before the first
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    bool keptValid_ = false;            // holds the picture of lastQuads_
    std::vector<SDL_Vertex> vertices_;  // reused from frame to frame
    std::vector<int> indices_;          // six per quad, from the frame's first vertex
    bool reportedDrawFailure_ = false;  // one log line, not sixty a second
    bool software_ = false;             // SDL's software renderer, which needs pieces
    std::uint32_t alphaFormat_ = 0;     // textures of pictures with alpha; 0 = unknown
    std::uint32_t opaqueFormat_ = 0;    // and without
    static constexpr float kMaxSoftwarePiece = 256.0f;  // pixels a side
};

}  // namespace engine
