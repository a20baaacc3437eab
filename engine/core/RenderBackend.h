// What a renderer backend receives each frame, and how it loads pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

struct QuadVertex {
    Vec2 position;   // design points, y up (or target pixels, y up, for render targets)
    float u = 0.0f;  // texture coordinates in [0, 1], origin at the image's top left
    float v = 0.0f;
    Color4B color;  // tint and opacity
};

// Two triangles: (topLeft, bottomLeft, topRight) and (topRight, bottomLeft, bottomRight).
struct Quad {
    const Texture2D* texture = nullptr;
    std::uintptr_t textureHandle = 0;  // the backend's handle of that texture (TextureData)
    QuadVertex topLeft, bottomLeft, topRight, bottomRight;
};

using QuadList = std::vector<Quad>;

inline bool sameVertex(const QuadVertex& a, const QuadVertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && a.u == b.u &&
           a.v == b.v && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// The same picture: handle, corners, texture cut and colours.
inline bool sameQuad(const Quad& a, const Quad& b)
{
    return a.textureHandle == b.textureHandle && sameVertex(a.topLeft, b.topLeft) &&
           sameVertex(a.bottomLeft, b.bottomLeft) && sameVertex(a.topRight, b.topRight) &&
           sameVertex(a.bottomRight, b.bottomRight);
}

// Where the design area lands in the drawing surface: pixel = offset + point * scale, with y
// flipped by the backend (the surface's origin is its top left).
struct Viewport {
    int surfaceWidth = 640;  // pixels
    int surfaceHeight = 1136;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;  // pixels from the surface's left edge to design x = 0
    float offsetY = 0.0f;  // pixels from the surface's bottom edge to design y = 0

    // A design point (y up) in surface pixels (y down from the top edge).
    Vec2 toSurface(Vec2 design) const
    {
        const float flipY = static_cast<float>(surfaceHeight) - offsetY;
        return {offsetX + design.x * scaleX, flipY - design.y * scaleY};
    }
};

// A loaded picture as the backend knows it.
struct TextureData {
    std::uintptr_t handle = 0;  // the backend's own; 0 = not loaded
    int width = 0;              // pixels
    int height = 0;
};

// A picture file's pixels decoded in memory, not yet a texture; what it holds is the backend's.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Loads a picture file (full path). False when it cannot be read.
    virtual bool loadTexture(const std::string& path, TextureData& out) = 0;
    // Loading in two halves, so that the costly one can be done ahead on another thread. The
    // first reads and decodes the file and must be safe to call from any thread while the
    // backend is used on its own; null when the backend does nothing ahead (the default) or the
    // file cannot be decoded. The second runs on the backend's thread and makes the texture of
    // what the first gave, or loads the file whole when given null (the default always does).
    virtual std::unique_ptr<DecodedPicture> decodePicture(const std::string&) { return nullptr; }
    virtual bool uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture>,
                               TextureData& out)
    {
        return loadTexture(path, out);
    }
    // Makes a texture of pixels made in memory (a host's lettering): straight RGBA, 4 bytes a
    // pixel, rows from the top, drawn and released as a loaded picture is. False when it cannot.
    virtual bool loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out) = 0;
    // Makes the texture of a decoded picture a band of rows at a time, so that a large one
    // costs several frames a little each: `texture` holds no handle at first and gets the
    // texture made here (its size the picture's, rows not yet copied undefined), which may be
    // all the first call does; each call after copies the next rows, at least one and no more
    // than `budget` bytes' worth unless one row is more. Returns whether it made progress;
    // `texture` is whole once `rowsDone` equals its height. Runs on the backend's thread. Backends
    // that cannot (the default) return false and make no texture, and the picture goes through
    // uploadPicture at its first draw.
    virtual bool uploadPictureRows(DecodedPicture&, std::size_t /*budget*/, TextureData&,
                                   int& /*rowsDone*/)
    {
        return false;
    }
    virtual void releaseTexture(const TextureData& texture) = 0;

    // Draws one frame: clears, draws the quads in order, presents.
    virtual void drawFrame(const QuadList& quads, const Viewport& viewport) = 0;
    // Writes the last drawn frame as a PNG of the design size (640 x 1136). False if unsupported.
    virtual bool saveFrame(const std::string& path) = 0;
    // Draws quads (positions in target pixels, y up) into an off-screen target of the given
    // size, cleared to transparent black, and writes it as JPEG (".jpg"/".jpeg") or PNG.
    virtual bool renderToFile(int width, int height, const QuadList& quads,
                              const std::string& path) = 0;

    // The GL context this backend drew into is gone and a new one is current on the calling
    // thread (a phone re-made its surface): objects of the old context are forgotten, never
    // deleted (their names may already mean objects of the new one), and made again when next
    // needed. The texture cache reloads the pictures afterwards. Backends without GL ignore it.
    virtual void contextLost() {}
};

}  // namespace engine
