// Quad lists to SDL_RenderGeometry calls; pictures through the image codec.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/backend/image/ImageCodec.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Draws quad lists through SDL, batching neighbours that share a texture, and turns pictures into
// textures. Without a surface of its own, drawFrame keeps the finished frame in a texture and
// redraws only the box where the new list differs from the last; otherwise, or when that fails, it
// draws the whole frame. The last list also serves saveFrame, so releaseTexture takes out the
// quads of a texture it destroys. Pictures load in one call, or are decoded first and then
// uploaded whole or in bands of rows.
SDL_Color toSdl(Color4B c)
{
    return {c.r, c.g, c.b, c.a};
}

SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t)
{
    // The difference is taken in int, so a falling channel works as well: from 200 to 100 at t
    // 0.25 gives 200 - 25 = 175.
    const auto channel = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(x + (y - x) * t));
    };
    return {{a.position.x + (b.position.x - a.position.x) * t,
             a.position.y + (b.position.y - a.position.y) * t},
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
             channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
             a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// The point at (s across, t down) of a mapped quad stored topLeft, bottomLeft, topRight,
// bottomRight.
SDL_Vertex pointOf(const SDL_Vertex* quad, float s, float t)
{
    // Goes along the top and bottom edges by s, then between those two points by t: s 0.5 with t 0
    // is the middle of the top edge.
    return mix(mix(quad[0], quad[2], s), mix(quad[1], quad[3], s), t);
}

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An upright rectangle in one colour, its corners stored topLeft, bottomLeft, topRight,
// bottomRight (mirrored or not), which SDL's software renderer copies rather than rasterizes.
bool isUprightRect(const SDL_Vertex* quad)
{
    // The comparisons are exact, so a slant of a fraction of a pixel already counts as not
    // upright. Texture coordinates play no part.
    return quad[0].position.x == quad[1].position.x && quad[2].position.x == quad[3].position.x &&
           quad[0].position.y == quad[2].position.y && quad[1].position.y == quad[3].position.y &&
           sameColour(quad[0].color, quad[1].color) && sameColour(quad[0].color, quad[2].color) &&
           sameColour(quad[0].color, quad[3].color);
}

bool sameViewport(const Viewport& a, const Viewport& b)
{
    // A difference here makes drawKept redraw the whole output, because unchanged quads would land
    // on other pixels.
    return a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

// The surface pixels the quad may touch, a pixel wider on every side.
SDL_Rect pixelBox(const Quad& quad, const Viewport& viewport)
{
    // The bounds start inside out, so the first corner sets all four.
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -minX;
    float minY = minX;
    float maxY = -minX;
    for (const QuadVertex* c :
         {&quad.topLeft, &quad.bottomLeft, &quad.topRight, &quad.bottomRight}) {
        const Vec2 p = viewport.toSurface(c->position);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Far off-screen quads (the stage) are clamped before the conversion to int.
    constexpr float kFar = 1.0e6f;
    // Rounding goes outwards and then one pixel further: corners from 10.2 to 20.7 give x0 = 9 and
    // x1 = 22, a box 13 wide.
    const int x0 = static_cast<int>(std::floor(std::clamp(minX, -kFar, kFar))) - 1;
    const int y0 = static_cast<int>(std::floor(std::clamp(minY, -kFar, kFar))) - 1;
    const int x1 = static_cast<int>(std::ceil(std::clamp(maxX, -kFar, kFar))) + 1;
    const int y1 = static_cast<int>(std::ceil(std::clamp(maxY, -kFar, kFar))) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Owns the decoded surface from decodePicture until the upload is over. The upload functions
// borrow it through image() and must not free it. Copying is ruled out because two owners would
// free the same surface.
class SdlDecodedPicture : public DecodedPicture {
public:
    explicit SdlDecodedPicture(SDL_Surface* image) : image_(image) {}
    ~SdlDecodedPicture() override { SDL_FreeSurface(image_); }
    SdlDecodedPicture(const SdlDecodedPicture&) = delete;
    SdlDecodedPicture& operator=(const SdlDecodedPicture&) = delete;
    SDL_Surface* image() const { return image_; }

private:
    SDL_Surface* image_;
};

}  // namespace

// The software renderer draws straight into the surface, so the surface has to outlive it. Both
// pass to the SdlRenderer at the end; before that, a failure frees what was already made and
// returns null.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::error("render", "cannot make the off-screen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error("render", "cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, surface);
}

// The caller owns the surface returned and must free it; null means the file could not be decoded
// or held.
SDL_Surface* SdlRenderer::readPictureFile(const std::string& path)
{
    std::optional<Image> picture = ImageCodec::decodeFile(path);
    if (!picture) {
        return nullptr;
    }
    // The decoded rows have four bytes a pixel either way. Without alpha the fourth is dropped, so
    // the surface gets no alpha mask and is later matched with opaqueFormat_ instead of
    // alphaFormat_.
    const int bytesPerPixel = picture->hasAlpha ? 4 : 3;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(
        0, picture->width, picture->height, bytesPerPixel * 8,
        picture->hasAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!image) {
        Log::warn("render", "cannot hold picture %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // Goes row by row because SDL pads surface rows to four bytes: three RGB24 pixels take 9
    // bytes, but the pitch is 12.
    for (int y = 0; y < picture->height; ++y) {
        const std::uint8_t* from =
            picture->rgba.data() + static_cast<std::size_t>(y) * picture->width * 4;
        auto* to = static_cast<std::uint8_t*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < picture->width; ++x, from += 4, to += bytesPerPixel) {
            std::copy(from, from + bytesPerPixel, to);
        }
    }
    return image;
}

// The surface stays the caller's. A converted copy is made only when its format is not RGBA32, and
// that copy is freed here before the file is written.
bool SdlRenderer::writePictureFile(SDL_Surface* surface, const std::string& path)
{
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::warn("render", "cannot convert a picture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    Image picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // The picture's rows are packed while the surface's may be padded, so one copy of the whole
    // block could shift the rows against each other.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4,
                  picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    if (rgba != surface) {
        SDL_FreeSurface(rgba);
    }
    return ImageCodec::writeFile(path, picture);
}

// Takes over the renderer and, when there is one, the surface it draws into; the destructor frees
// both. A null surface selects the kept-frame path in drawFrame.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface)
{
    assert(renderer_);
    // Plain-colour quads carry their opacity in the vertex colours; without blending SDL would
    // write them opaque.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The formats SDL_CreateTextureFromSurface picks for pictures with and without alpha: the
    // first of the renderer's that has alpha, or has none.
    for (Uint32 i = known ? info.num_texture_formats : 0; i-- > 0;) {
        // The list is walked backwards so that the last assignment, the one that stays, comes from
        // the earliest entry: of ARGB8888, YV12, ABGR8888 the alpha format ends as ARGB8888.
        // FourCC formats such as YV12 are passed over. When the renderer's info is not known the
        // loop does not run.
        const Uint32 format = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(format)) {
            (SDL_ISPIXELFORMAT_ALPHA(format) ? alphaFormat_ : opaqueFormat_) = format;
        }
    }
}

// The order matters. SDL_DestroyRenderer also frees the textures still left, so destroying them
// after it would touch freed memory, and a surface the renderer draws into has to go last.
SdlRenderer::~SdlRenderer()
{
    for (SDL_Texture* texture : textures_) {
        SDL_DestroyTexture(texture);
    }
    if (kept_) {
        SDL_DestroyTexture(kept_);
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

bool SdlRenderer::loadTexture(const std::string& path, TextureData& out)
{
    SDL_Surface* image = readPictureFile(path);
    if (!image) {
        return false;
    }
    const bool made = makeTexture(image, path.c_str(), out);
    // The texture has its own copy of the pixels, so the surface can go whether or not it was
    // made.
    SDL_FreeSurface(image);
    return made;
}

// Makes no renderer call: besides the file it uses only the two formats the constructor picked.
// The result goes to uploadPicture or uploadPictureRows.
std::unique_ptr<DecodedPicture> SdlRenderer::decodePicture(const std::string& path)
{
    SDL_Surface* image = readPictureFile(path);
    if (!image) {
        return nullptr;
    }
    // The conversion the upload would do on the main thread, done here: the same pixels, and
    // the upload only copies them.
    const Uint32 format = image->format->Amask != 0 ? alphaFormat_ : opaqueFormat_;
    const bool plain = image->format->palette == nullptr && !SDL_HasColorKey(image);
    if (plain && format != SDL_PIXELFORMAT_UNKNOWN && image->format->format != format) {
        // A failed conversion is not an error here. The picture keeps its own format, and
        // makeTexture has SDL convert it during the upload.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, format, 0);
        if (converted) {
            SDL_FreeSurface(image);
            image = converted;
        }
    }
    return std::make_unique<SdlDecodedPicture>(image);
}

// Takes the decoded picture over, so its surface is freed on return. If it is null or of another
// class, the cast gives null and the file is read again from its path.
bool SdlRenderer::uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture> decoded,
                                TextureData& out)
{
    const auto* picture = dynamic_cast<const SdlDecodedPicture*>(decoded.get());
    return picture ? makeTexture(picture->image(), path.c_str(), out) : loadTexture(path, out);
}

// Meant to be called in steps with the same texture and rowsDone. With handle 0 it makes the
// texture without filling it; later calls each copy one band. False means that no step was taken:
// the picture cannot go in bands, SDL failed, or the rows were already done, which shows as
// rowsDone equal to the texture's height.
bool SdlRenderer::uploadPictureRows(DecodedPicture& decoded, std::size_t budget,
                                    TextureData& texture, int& rowsDone)
{
    const auto* picture = dynamic_cast<const SdlDecodedPicture*>(&decoded);
    if (!picture) {
        return false;
    }
    SDL_Surface* image = picture->image();
    if (texture.handle == 0) {
        // In the software renderer a texture's cost is SDL's allocation and clearing of its
        // pixels when it is made, which bands cannot spread; it is made whole at first draw.
        if (software_) {
            return false;
        }
        // Only pixels already in the texture's format go in bands; the rest (palettes, colour
        // keys) need SDL_CreateTextureFromSurface's conversion, whole.
        const Uint32 format = image->format->Amask != 0 ? alphaFormat_ : opaqueFormat_;
        if (format == SDL_PIXELFORMAT_UNKNOWN || image->format->format != format ||
            SDL_HasColorKey(image) || image->w <= 0 || image->h <= 0) {
            return false;
        }
        SDL_Texture* made =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image->w, image->h);
        if (!made) {
            Log::warn("render", "cannot make a %dx%d texture: %s", image->w, image->h,
                      SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        // Registered before it has pixels, so releaseTexture and the destructor also handle a
        // texture that was filled only in part.
        textures_.insert(made);
        texture.handle = reinterpret_cast<std::uintptr_t>(made);
        texture.width = image->w;
        texture.height = image->h;
        rowsDone = 0;
        // Making a large texture (its memory allocated and cleared) costs as much as several
        // bands: it has a step of its own.
        return true;
    }
    if (rowsDone < 0 || rowsDone >= image->h) {
        return false;
    }
    const std::size_t pitch = static_cast<std::size_t>(image->pitch);
    // Whole rows, at least one even when the budget is smaller than a row, and no more than are
    // left. With a pitch of 4000 a budget of 65536 gives 16 rows; at row 96 of 100 it gives 4. The
    // check above leaves at least one row, so the clamp's bounds stay in order.
    const int rows = static_cast<int>(
        std::clamp<std::size_t>(budget / pitch, 1, static_cast<std::size_t>(image->h - rowsDone)));
    const SDL_Rect band{0, rowsDone, image->w, rows};
    const auto* pixels = static_cast<const Uint8*>(image->pixels) + rowsDone * pitch;
    // On failure rowsDone does not move, and the texture stays registered and in the caller's
    // hands.
    if (SDL_UpdateTexture(reinterpret_cast<SDL_Texture*>(texture.handle), &band, pixels,
                          image->pitch) != 0) {
        Log::warn("render", "cannot fill a texture: %s", SDL_GetError());
        return false;
    }
    rowsDone += rows;
    return true;
}

// The pixels must be height rows of width * 4 bytes with no padding. The surface only borrows
// them, and freeing it leaves them alone; the texture gets its own copy, so the caller may drop
// them afterwards.
bool SdlRenderer::loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out)
{
    // SDL only reads the pixels here.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        Log::warn("render", "cannot wrap %dx%d pixels: %s", width, height, SDL_GetError());
        return false;
    }
    const bool made = makeTexture(picture, "pixels in memory", out);
    SDL_FreeSurface(picture);
    return made;
}

// The surface stays the caller's, and the text in what is used only for the log line. On failure
// the output is left untouched.
bool SdlRenderer::makeTexture(SDL_Surface* picture, const char* what, TextureData& out)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    if (!texture) {
        Log::warn("render", "cannot make a texture of %s: %s", what, SDL_GetError());
        return false;
    }
    // Straight alpha as the PNGs store it; tint and opacity come from the vertex colours.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_.insert(texture);
    out.handle = reinterpret_cast<std::uintptr_t>(texture);
    out.width = picture->w;
    out.height = picture->h;
    return true;
}

void SdlRenderer::releaseTexture(const TextureData& texture)
{
    if (texture.handle == 0) {
        return;
    }
    auto* sdlTexture = reinterpret_cast<SDL_Texture*>(texture.handle);
    // Erasing tells whether the handle was live here and also keeps the destructor from destroying
    // the texture a second time.
    const bool ours = textures_.erase(sdlTexture) == 1;
    assert(ours && "texture released twice or by the wrong renderer");
    // With asserts compiled out, an unknown handle is ignored instead of being passed to SDL.
    if (!ours) {
        return;
    }
    // saveFrame replays the last frame; it must not meet a destroyed texture.
    if (std::erase_if(lastQuads_,
                      [&](const Quad& q) { return q.textureHandle == texture.handle; }) > 0) {
        // The shortened list no longer describes the kept picture. If the last frame was A, B and
        // B is released, a next frame of just A would compare as unchanged while the kept picture
        // still showed B.
        keptValid_ = false;
    }
    SDL_DestroyTexture(sdlTexture);
}

// Draws into the current target in list order, since later quads cover earlier ones. Only
// neighbours with the same texture share a call: textures A, A, B, A make three. Quads wholly
// outside the visible area are left out, and cutting those partly outside is left to the caller's
// clip rectangle.
void SdlRenderer::drawQuads(const QuadList& quads, const Viewport& viewport,
                            const SDL_Rect& visible)
{
    // Clearing keeps the memory, so later frames of the same size need no new allocation. The
    // reserve counts one piece a quad; quads cut into pieces can grow past it.
    vertices_.clear();
    vertices_.reserve(quads.size() * 4);
    indices_.clear();
    indices_.reserve(quads.size() * 6);

    const float left = static_cast<float>(visible.x);
    const float right = static_cast<float>(visible.x + visible.w);
    const float top = static_cast<float>(visible.y);
    const float bottom = static_cast<float>(visible.y + visible.h);

    // Indices count from the frame's first vertex; a run passes the vertices up to its end.
    std::size_t runStart = 0;
    // Handle 0 becomes a null texture, which SDL_RenderGeometry draws in plain vertex colours. If
    // the first quad has a texture, drawRun meets an empty run and returns.
    std::uintptr_t runTexture = 0;
    auto drawRun = [&] {
        const std::size_t count = indices_.size() - runStart;
        if (count == 0) {
            return;
        }
        const int result = SDL_RenderGeometry(renderer_, reinterpret_cast<SDL_Texture*>(runTexture),
                                              vertices_.data(), static_cast<int>(vertices_.size()),
                                              indices_.data() + runStart, static_cast<int>(count));
        // Logged once for the renderer's life, as a failing draw would otherwise fill the log with
        // a line for each run in each frame.
        if (result != 0 && !reportedDrawFailure_) {
            reportedDrawFailure_ = true;
            Log::warn("render", "drawing quads failed: %s", SDL_GetError());
        }
        // Moves on after a failure too, so the next run does not submit these indices again.
        runStart = indices_.size();
    };

    for (const Quad& quad : quads) {
        SDL_Vertex mapped[4];
        constexpr float kInf = std::numeric_limits<float>::infinity();
        float minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
        const QuadVertex* corners[4] = {&quad.topLeft, &quad.bottomLeft, &quad.topRight,
                                        &quad.bottomRight};
        for (int i = 0; i < 4; ++i) {
            const QuadVertex& c = *corners[i];
            const Vec2 p = viewport.toSurface(c.position);
            mapped[i] = {{p.x, p.y}, toSdl(c.color), {c.u, c.v}};
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Touching an edge counts as outside: a quad that ends at x = 100 covers nothing of an
        // area that starts there. The test comes before the texture check, so a hidden quad does
        // not split a run.
        if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) {
            continue;
        }
        if (quad.textureHandle != runTexture) {
            drawRun();
            runTexture = quad.textureHandle;
        }
        appendMapped(mapped, maxX - minX, maxY - minY);
    }
    // The last run has no texture change after it to send it off.
    drawRun();
}

// Cuts the quad along the diagonal that runs from upper left to lower right on the surface, even
// when it is mirrored. With corner 0 at (0,0), 1 at (0,10) and 2 at (10,0) both tests are true and
// the cut joins 0 and 3. Mirrored sideways, 0 is at (10,0) and 2 at (0,0): the tests differ and
// the cut joins 2 and 1, again upper left to lower right.
std::array<int, 6> SdlRenderer::triangleCorners(const SDL_Vertex* quad)
{
    const bool firstOnThatDiagonal =
        (quad[0].position.x < quad[2].position.x) == (quad[0].position.y < quad[1].position.y);
    return firstOnThatDiagonal ? std::array<int, 6>{0, 2, 3, 0, 3, 1}
                               : std::array<int, 6>{0, 1, 2, 2, 1, 3};
}

void SdlRenderer::appendQuad(const SDL_Vertex* quad)
{
    // Taken before the insert, so the indices point at the new vertices: with 8 stored, corner 3
    // becomes index 11.
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    for (int corner : triangleCorners(quad)) {
        indices_.push_back(first + corner);
    }
}

// Adds the quad whole or, in the software renderer, as a grid of smaller quads. The width and
// height are those of its bounding box on the surface, not the lengths of its edges.
void SdlRenderer::appendMapped(const SDL_Vertex* mapped, float width, float height)
{
    // An upright rectangle is copied, not rasterized, so it needs no pieces.
    const bool pieces = software_ && !isUprightRect(mapped);
    // A box two and a half times kMaxSoftwarePiece wide gives 3 columns.
    const int columns = pieces ? static_cast<int>(std::ceil(width / kMaxSoftwarePiece)) : 1;
    const int rows = pieces ? static_cast<int>(std::ceil(height / kMaxSoftwarePiece)) : 1;
    if (columns <= 1 && rows <= 1) {
        appendQuad(mapped);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        // Worked out from the row number, not added up, so the last row ends at exactly 1 and
        // neighbours share an edge: with 4 rows the first ends at 0.25 and the second starts at
        // the same 0.25. The columns do likewise, so no gaps open between pieces.
        const float t0 = static_cast<float>(row) / rows;
        const float t1 = static_cast<float>(row + 1) / rows;
        for (int column = 0; column < columns; ++column) {
            const float s0 = static_cast<float>(column) / columns;
            const float s1 = static_cast<float>(column + 1) / columns;
            const SDL_Vertex piece[4] = {pointOf(mapped, s0, t0), pointOf(mapped, s0, t1),
                                         pointOf(mapped, s1, t0), pointOf(mapped, s1, t1)};
            appendQuad(piece);
        }
    }
}

void SdlRenderer::drawFrame(const QuadList& quads, const Viewport& viewport)
{
    // The design area in surface pixels, clipped to the surface: with bars on two sides the
    // stage, which reaches beyond the design area, must not paint into them.
    const float designLeft = viewport.offsetX;
    const float designRight = viewport.offsetX + kDesignWidth * viewport.scaleX;
    // The viewport's offsets count upwards from the bottom while surface rows count down from the
    // top. On a surface 800 high, with offsetY 40 and a design area scaled to 720, the top is 800
    // - 760 = 40 and the bottom 800 - 40 = 760.
    const float designTop =
        viewport.surfaceHeight - (viewport.offsetY + kDesignHeight * viewport.scaleY);
    const float designBottom = viewport.surfaceHeight - viewport.offsetY;
    const int x0 = std::max(0, static_cast<int>(std::lround(designLeft)));
    const int x1 = std::min(viewport.surfaceWidth, static_cast<int>(std::lround(designRight)));
    const int y0 = std::max(0, static_cast<int>(std::lround(designTop)));
    const int y1 = std::min(viewport.surfaceHeight, static_cast<int>(std::lround(designBottom)));
    // A design area wholly off the surface would give a negative size; it becomes 0, and the frame
    // is then only cleared.
    const SDL_Rect visible{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};

    // drawKept compares against the last list and viewport, so they may be replaced only after it
    // has run.
    if (surface_ == nullptr && drawKept(quads, viewport, visible)) {
        lastQuads_ = quads;
        lastViewport_ = viewport;
        SDL_RenderPresent(renderer_);
        return;
    }
    lastQuads_ = quads;
    lastViewport_ = viewport;
    // SDL fits its own viewport to the output only on a size-changed event; an output resized
    // without one would be drawn with the old window's layout, cropped.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the bars around the design area as well, which the clip below keeps the quads out of.
    SDL_RenderClear(renderer_);
    if (visible.w > 0 && visible.h > 0) {
        SDL_RenderSetClipRect(renderer_, &visible);
        drawQuads(quads, viewport, visible);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Brings the kept picture up to date and copies it to the output, leaving the present to
// drawFrame. False means it could not, and drawFrame then draws the whole frame directly.
bool SdlRenderer::drawKept(const QuadList& quads, const Viewport& viewport, const SDL_Rect& visible)
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return false;
    }
    if (!kept_ || keptWidth_ != width || keptHeight_ != height) {
        if (kept_) {
            SDL_DestroyTexture(kept_);
        }
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
        keptWidth_ = width;
        keptHeight_ = height;
        // A new target has no defined contents, so the whole of it must be drawn before it is
        // shown.
        keptValid_ = false;
        if (!kept_) {
            return false;
        }
        // The copy replaces the output's pixels, so nothing of what was there before shows
        // through.
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel onto the output, where linear filtering gives the same
        // pixels at a higher cost: in llvmpipe the copy of the whole frame is most of a
        // still screen's drawing.
        SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    }
    // Where this frame differs from the last: the boxes of the quads that changed, before and
    // after; the whole output when the lists cannot be matched quad for quad.
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect changed{0, 0, 0, 0};
    if (!keptValid_ || quads.size() != lastQuads_.size() ||
        !sameViewport(viewport, lastViewport_)) {
        changed = whole;
    } else {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // Compared place by place, because the order decides which quad covers which: two
            // different quads that swap places both count as changed.
            if (sameQuad(quads[i], lastQuads_[i])) {
                continue;
            }
            // The old box counts as much as the new one: a quad that moved from x = 10 to x = 200
            // must also be wiped from where it was.
            for (const SDL_Rect box :
                 {pixelBox(quads[i], viewport), pixelBox(lastQuads_[i], viewport)}) {
                if (SDL_RectEmpty(&changed)) {
                    changed = box;
                } else {
                    // A single box covers all the changes, so two small ones in opposite corners
                    // redraw nearly the whole output.
                    SDL_UnionRect(&changed, &box, &changed);
                }
            }
        }
    }
    SDL_Rect redrawn;
    // No overlap means that nothing on the output changed, and the kept picture is shown as it is.
    if (SDL_IntersectRect(&changed, &whole, &redrawn) == SDL_TRUE) {
        if (SDL_SetRenderTarget(renderer_, kept_) != 0) {
            return false;
        }
        SDL_RenderSetViewport(renderer_, nullptr);
        // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so just the
        // box is filled, with blending off so that black replaces the old pixels.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &redrawn);
        // Back to the mode the constructor set, which plain-colour quads need for their opacity.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_Rect area;
        if (SDL_IntersectRect(&redrawn, &visible, &area) == SDL_TRUE) {
            SDL_RenderSetClipRect(renderer_, &area);
            // Takes the full list, not only the changed quads, since unchanged ones may lie under
            // or over them in the box. The clip protects the pixels outside it, and the parts of
            // the box in the bars stay black.
            drawQuads(quads, viewport, area);
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // The output has to be the target again before the kept picture is copied to it.
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    keptValid_ = true;
    SDL_RenderSetViewport(renderer_, nullptr);
    // Needed even when nothing changed, because SDL does not promise that the output keeps its
    // contents after a present.
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    return true;
}

// Draws the list into a temporary target and returns its pixels as an RGBA surface, which the
// caller must free, or null on failure. The background is black, either opaque or fully
// transparent. The last frame's list and the kept picture are not touched.
SDL_Surface* SdlRenderer::renderOffscreen(int width, int height, const QuadList& quads, bool opaque)
{
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::warn("render", "cannot make a %dx%d target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Surface* image = nullptr;
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        Log::warn("render", "cannot draw into a target: %s", SDL_GetError());
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, opaque ? 255 : 0);
        SDL_RenderClear(renderer_);
        const SDL_Rect whole{0, 0, width, height};
        // Only the surface size is set; the scale and offsets keep the Viewport's defaults.
        Viewport identity;
        identity.surfaceWidth = width;
        identity.surfaceHeight = height;
        drawQuads(quads, identity, whole);
        image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL reads from the current target, so this has to come before the previous one is put
        // back. If the surface could not be made, the read is skipped and null is returned.
        if (image && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels,
                                          image->pitch) != 0) {
            Log::warn("render", "cannot read the target back: %s", SDL_GetError());
            SDL_FreeSurface(image);
            image = nullptr;
        }
        SDL_SetRenderTarget(renderer_, previous);
    }
    SDL_DestroyTexture(target);
    return image;
}

// Draws the last list again at the design size instead of reading the output, so neither the
// window's size nor its bars show in the file. Before the first frame the list is empty and the
// picture is plain black.
bool SdlRenderer::saveFrame(const std::string& path)
{
    SDL_Surface* image = renderOffscreen(kDesignWidth, kDesignHeight, lastQuads_, true);
    if (!image) {
        return false;
    }
    const bool saved = writePictureFile(image, path);
    SDL_FreeSurface(image);
    return saved;
}

bool SdlRenderer::renderToFile(int width, int height, const QuadList& quads,
                               const std::string& path)
{
    if (width <= 0 || height <= 0) {
        Log::warn("render", "refusing a %dx%d target", width, height);
        return false;
    }
    // The background is transparent here, unlike in saveFrame, so places no quad covers stay
    // see-through in the file.
    SDL_Surface* image = renderOffscreen(width, height, quads, false);
    if (!image) {
        return false;
    }
    const bool saved = writePictureFile(image, path);
    SDL_FreeSurface(image);
    return saved;
}

}  // namespace engine
