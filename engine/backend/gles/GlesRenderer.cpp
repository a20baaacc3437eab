// Quad lists to batched OpenGL ES 2 draw calls; render targets through framebuffer objects.
// Sections: the shaders and GL helpers; the objects of a context (ensureObjects, contextLost);
// pictures (upload, atlas pages, release); the frame (batchFor, drawQuads, drawFrame); render
// targets (renderToImage, saveFrame, renderToFile).
#include "engine/backend/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

// These locations are bound by name in linkProgram before linking, so every program takes its
// vertex inputs at the same numbers and drawQuads can enable them once for all its batches.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLuint kUnitAttribute = 3;
// The largest size_t, which no real index reaches. It ends a batch's chain of quads in mapped_,
// and it is also batchFor's answer when no batch can be joined.
constexpr std::size_t kNoQuad = static_cast<std::size_t>(-1);

// Positions arrive in surface pixels from the top left, as SDL's renderers take them, so both
// backends round and cull alike.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute float a_unit;
attribute vec4 a_color;
uniform vec2 u_surface;
varying vec2 v_texCoord;
varying float v_unit;
varying vec4 v_color;
void main()
{
    gl_Position = vec4(a_position.x / u_surface.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_surface.y * 2.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_unit = a_unit;
    v_color = a_color;
}
)";

// The texel of the quad's texture unit times the vertex colour: tint and opacity, on straight
// alpha. OpenGL ES 2 indexes samplers only by constants, hence a chain of branches, one per
// unit; without mipmaps a texel read inside a branch is the one read outside it.
std::string fragmentShader(int units)
{
    // GLSL ES gives floats in a fragment shader no default precision, so one must be declared, and
    // highp is optional there: hence the test for it.
    std::string source = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying float v_unit;
varying vec4 v_color;
)";
    for (int unit = 0; unit < units; ++unit) {
        source += "uniform sampler2D u_texture" + std::to_string(unit) + ";\n";
    }
    source += "vec4 texel()\n{\n";
    // With two units this writes one test, v_unit < 0.5 for u_texture0, and the last unit needs
    // none. With one unit the loop writes nothing and texel() reads u_texture0 directly. The
    // halves lie midway between unit numbers, so a small interpolation error in v_unit cannot pick
    // the wrong texture.
    for (int unit = 0; unit + 1 < units; ++unit) {
        source += "    if (v_unit < " + std::to_string(unit) +
                  ".5) {\n        return texture2D(u_texture" + std::to_string(unit) +
                  ", v_texCoord);\n    }\n";
    }
    source += "    return texture2D(u_texture" + std::to_string(units - 1) + ", v_texCoord);\n}\n";
    source += "void main()\n{\n    gl_FragColor = texel() * v_color;\n}\n";
    return source;
}

// Gives 0 on failure, after logging GL's own message; otherwise the caller owns the shader and
// must delete it.
GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) {
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char why[512] = {};
        glGetShaderInfoLog(shader, sizeof why, nullptr, why);
        Log::error("render", "the %s shader does not compile: %s",
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", why);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds the program for batches of exactly `units` textures, or gives 0 when a shader or the link
// fails. The vertex shader is the same for each count; only the fragment shader differs.
GLuint linkProgram(int units)
{
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const std::string fragmentSource = fragmentShader(units);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    GLuint program = (vertex != 0 && fragment != 0) ? glCreateProgram() : 0;
    if (program != 0) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at the next link, so they must be bound before
        // glLinkProgram.
        glBindAttribLocation(program, kPositionAttribute, "a_position");
        glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
        glBindAttribLocation(program, kColorAttribute, "a_color");
        glBindAttribLocation(program, kUnitAttribute, "a_unit");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            char why[512] = {};
            glGetProgramInfoLog(program, sizeof why, nullptr, why);
            Log::error("render", "the quad program does not link: %s", why);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program keeps its shaders' code; the shader objects are not needed any more.
    glDeleteShader(vertex);
    // Either name may be 0 after a failed compile, which glDeleteShader ignores. A shader still
    // attached is only marked here and goes when its program does.
    glDeleteShader(fragment);
    return program;
}

// The design area in surface pixels from the top left, clipped to the surface, rounded as the
// SDL renderer rounds it: x, y, w, h; w or h 0 when nothing of it shows.
void visibleDesignArea(const Viewport& viewport, int out[4])
{
    const float designLeft = viewport.offsetX;
    const float designRight = viewport.offsetX + GlesRenderer::kDesignWidth * viewport.scaleX;
    // offsetY counts from the bottom of the surface, while the result counts from the top, so both
    // edges are flipped. On a surface 1336 high with offsetY 100 and scaleY 1, the top is 1336 -
    // (100 + 1136) = 100 and the bottom 1336 - 100 = 1236.
    const float designTop =
        viewport.surfaceHeight - (viewport.offsetY + GlesRenderer::kDesignHeight * viewport.scaleY);
    const float designBottom = viewport.surfaceHeight - viewport.offsetY;
    const int x0 = std::max(0, static_cast<int>(std::lround(designLeft)));
    const int x1 = std::min(viewport.surfaceWidth, static_cast<int>(std::lround(designRight)));
    const int y0 = std::max(0, static_cast<int>(std::lround(designTop)));
    const int y1 = std::min(viewport.surfaceHeight, static_cast<int>(std::lround(designBottom)));
    out[0] = x0;
    out[1] = y0;
    // An area wholly off the surface has its clipped edges crossed, x1 below x0; the maximum turns
    // that negative width into 0, which drawFrame takes as nothing to draw.
    out[2] = std::max(0, x1 - x0);
    out[3] = std::max(0, y1 - y0);
}

// A new texture of that size (`pixels` may be null: contents undefined), clamped, sampled with
// `filter`, bound to unit 0; 0 when GL gives none. OpenGL ES 2 samples pictures of any size
// only clamped and without mipmaps.
GLuint makeTexture(int width, int height, const void* pixels, GLint filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        return 0;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter reads mipmaps; these textures have only level 0 and would
    // count as incomplete, so the filter must be set even for Nearest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An error here, such as too large a size or no memory, is not looked at: the name comes back
    // all the same, and the caller runs checkGl and deletes the texture if that fails.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// What the quads need of GL's state, set before every drawing: the host may have changed any
// of it since.
void setDrawingState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // SDL's blend mode: colour over straight alpha, and the target's alpha gathers coverage.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors: with the source at GL_ONE, a half-opaque quad over a transparent
    // target leaves 0.5, and a second one 0.5 + 0.5 * 0.5 = 0.75. The colour's factors would
    // multiply the source alpha by itself and leave 0.25 after the first.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace

GlesRenderer::GlesRenderer(Filter filter) : filter_(filter) {}

// GL keeps errors until they are asked for, so this reports on everything since the last check,
// not only on the call named. The name is also the key under which a failure is logged once.
bool GlesRenderer::checkGl(const char* call)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return true;
    }
    // Errors stick until read: take the rest so that the next check sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A lost context (KHR_robustness's GL_CONTEXT_LOST, WebGL's CONTEXT_LOST_WEBGL) is no
    // call's fault: the host hears of it too and has the objects made anew in the next one.
    constexpr GLenum kContextLost = 0x0507;
    constexpr GLenum kContextLostWebGl = 0x9242;
    if (error == kContextLost || error == kContextLostWebGl) {
        return false;
    }
    // insert tells whether the name is new, so a call that fails every frame logs a single line
    // until contextLost empties the set.
    if (reportedCalls_.insert(call).second) {
        Log::error("render", "GL error 0x%04x after %s", error, call);
    }
    return false;
}

// Every path that needs GL objects (upload, drawFrame, renderToImage) comes through here first;
// once the set is made, the call costs one test. After a failure the flag stays false, so the next
// call tries again.
bool GlesRenderer::ensureObjects()
{
    if (objectsReady_) {
        return true;
    }
    GLint largest = 0;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    pageSize_ = std::min(kAtlasSize, static_cast<int>(largest));
    // Without a context the queries can leave their zeros in place. At least one unit keeps the
    // indices units - 1 below valid, and at most kMaxUnits keeps them inside programs_ and
    // surfaceUniforms_.
    units_ = std::clamp(static_cast<int>(units), 1, kMaxUnits);
    bool linked = true;
    // One program for each number of textures a batch can hold, stored at that number less one, so
    // drawQuads can choose by batch.units.
    for (int units = 1; units <= units_; ++units) {
        programs_[units - 1] = linkProgram(units);
        linked = linked && programs_[units - 1] != 0;
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    if (!linked || vertexBuffer_ == 0 || indexBuffer_ == 0) {
        if (!reportedNoObjects_) {
            reportedNoObjects_ = true;
            Log::error("render", "cannot make the GL objects to draw with (no GL context?)");
        }
        // What was made is left to the context: a half-made set is never used.
        std::fill(std::begin(programs_), std::end(programs_), 0);
        vertexBuffer_ = indexBuffer_ = 0;
        return false;
    }
    for (int units = 1; units <= units_; ++units) {
        const GLuint program = programs_[units - 1];
        // glUniform1i writes to the program in use, so each must be made current first. The
        // sampler numbers then stay with the program, and drawing only has to bind textures to the
        // units.
        glUseProgram(program);
        for (int unit = 0; unit < units; ++unit) {
            const std::string name = "u_texture" + std::to_string(unit);
            glUniform1i(glGetUniformLocation(program, name.c_str()), unit);
        }
        surfaceUniforms_[units - 1] = glGetUniformLocation(program, "u_surface");
    }
    // The new index buffer is empty; 0 makes the next drawQuads fill it.
    indexedQuads_ = 0;
    // The flag has to be true before the white pixel is uploaded: upload calls ensureObjects
    // itself and would otherwise start building everything again.
    objectsReady_ = checkGl("making the quad program and buffers");
    if (!objectsReady_) {
        return false;
    }
    // Plain colour is a white pixel of the first page, so it batches with the pictures there.
    TextureData plain;
    objectsReady_ = uploadTexture(Image{1, 1, {255, 255, 255, 255}}, plain);
    // From here on slotOf can turn handle 0 into a real slot. White times the vertex colour is the
    // vertex colour, so plain quads need no shader of their own.
    plainHandle_ = plain.handle;
    return objectsReady_;
}

bool GlesRenderer::loadTexture(const std::string& path, TextureData& out)
{
    const std::optional<Image> image = ImageCodec::decodeFile(path);
    return image && uploadTexture(*image, out);
}

// `rgba` must hold width * height * 4 bytes, rows without padding. They are copied first, so the
// caller's buffer is not needed after the return.
bool GlesRenderer::loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out)
{
    // Checked before the size is worked out: a negative side converted to size_t would become a
    // huge count.
    if (width <= 0 || height <= 0) {
        return false;
    }
    Image image{width, height, {}};
    image.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return upload(image, false, out);
}

namespace {

// Carries decoded pixels from the thread that decoded them to the GL thread. It holds no GL
// object, so it can be dropped anywhere, even after the context is lost.
class GlesDecodedPicture : public DecodedPicture {
public:
    explicit GlesDecodedPicture(Image image) : image_(std::move(image)) {}
    const Image& image() const { return image_; }

private:
    Image image_;
};

}  // namespace

std::unique_ptr<DecodedPicture> GlesRenderer::decodePicture(const std::string& path)
{
    std::optional<Image> image = ImageCodec::decodeFile(path);
    // Null means the file did not decode; uploadPicture then falls back to loadTexture.
    return image ? std::make_unique<GlesDecodedPicture>(std::move(*image)) : nullptr;
}

bool GlesRenderer::uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture> decoded,
                                 TextureData& out)
{
    // The cast gives null both for a null pointer and for a picture of another class; in either
    // case the file is decoded here instead. The pixels are freed on return, since `decoded` is
    // owned by this call.
    const auto* picture = dynamic_cast<const GlesDecodedPicture*>(decoded.get());
    return picture ? uploadTexture(picture->image(), out) : loadTexture(path, out);
}

bool GlesRenderer::placeInAtlas(const Image& image, Slot& slot)
{
    // One border pixel on each side. With a page of 4096, the half-page limit below lets through
    // pictures up to 2046 pixels a side, as 2046 + 2 = 2048.
    const int width = image.width + 2;
    const int height = image.height + 2;
    if (width > pageSize_ / 2 || height > pageSize_ / 2) {
        return false;
    }
    std::optional<std::pair<int, int>> corner;
    std::size_t page = 0;
    // Earlier pages are tried first, so a new one is made only when none has room. If the loop
    // ends without a corner, `page` equals pages_.size().
    for (; page < pages_.size(); ++page) {
        corner = pages_[page].packer.place(width, height);
        if (corner) {
            break;
        }
    }
    if (!corner) {
        // The page starts with undefined contents; that does no harm, because each picture writes
        // its whole bordered rectangle before anything samples it.
        const GLuint name = makeTexture(pageSize_, pageSize_, nullptr,
                                        filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST);
        if (name == 0) {
            return false;
        }
        // A refused page is deleted and never listed; `slot` is still untouched, so upload can go
        // on to a texture of its own.
        if (!checkGl("glTexImage2D of an atlas page")) {
            glDeleteTextures(1, &name);
            return false;
        }
        pages_.push_back({name, ShelfPacker(pageSize_), 0});
        page = pages_.size() - 1;
        // The corner is used below without another test: an empty page has to take whatever passed
        // the half-page limit above.
        corner = pages_[page].packer.place(width, height);
    }
    // The picture with a border that repeats its edge pixels: filtering at its edge reads the
    // edge again, as clamping does in a texture of its own, never a neighbour's pixels.
    std::vector<std::uint8_t> bordered(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The clamp repeats the first and last rows: for a picture 3 high, y from 0 to 4 reads
        // rows 0, 0, 1, 2, 2. Columns work the same way, which fills the corners too.
        const int row = std::clamp(y - 1, 0, image.height - 1);
        for (int x = 0; x < width; ++x) {
            const int column = std::clamp(x - 1, 0, image.width - 1);
            std::memcpy(&bordered[(static_cast<std::size_t>(y) * width + x) * 4],
                        &image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4], 4);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pages_[page].name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner->first, corner->second, width, height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bordered.data());
    if (!checkGl("glTexSubImage2D")) {
        return false;
    }
    // Counted only once GL has taken the pixels; releaseTexture counts down again and clears the
    // page's packer at 0.
    ++pages_[page].live;
    const float size = static_cast<float>(pageSize_);
    slot.name = pages_[page].name;
    slot.page = static_cast<int>(page);
    // The 1 steps over the border. A picture 100 wide placed at x 0 of a 4096 page gets u0 =
    // 1/4096 and su = 100/4096, so a quad's u from 0 to 1 runs from 1/4096 to 101/4096 and stays
    // off the border.
    slot.u0 = static_cast<float>(corner->first + 1) / size;
    slot.v0 = static_cast<float>(corner->second + 1) / size;
    slot.su = static_cast<float>(image.width) / size;
    slot.sv = static_cast<float>(image.height) / size;
    return true;
}

bool GlesRenderer::uploadTexture(const Image& image, TextureData& out)
{
    return upload(image, true, out);
}

// Checks the picture, makes its texture and only then takes a slot, so a failure leaves neither a
// used slot nor a changed `out`.
bool GlesRenderer::upload(const Image& image, bool inAtlas, TextureData& out)
{
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::warn("render", "refusing to upload an empty or short %dx%d picture", image.width,
                  image.height);
        return false;
    }
    if (!ensureObjects()) {
        return false;
    }
    Slot made;
    made.generation = generation_;
    made.opaque = true;
    // Looks at the alpha bytes alone and stops at the first that is not 255. The answer lets
    // drawQuads put the picture's quads in batches drawn without blending.
    for (std::size_t i = 3; i < image.rgba.size() && made.opaque; i += 4) {
        made.opaque = image.rgba[i] == 255;
    }
    // When the atlas is not wanted or refuses, `made` still has its defaults: page -1 and the
    // whole texture, u0 0 and su 1. placeInAtlas writes to it only on success.
    if (!inAtlas || !placeInAtlas(image, made)) {
        const GLuint name = makeTexture(image.width, image.height, image.rgba.data(),
                                        filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST);
        if (name == 0) {
            Log::warn("render", "cannot make a texture (no GL context?)");
            return false;
        }
        if (!checkGl("glTexImage2D")) {
            glDeleteTextures(1, &name);
            return false;
        }
        made.name = name;
    }
    std::size_t slot;
    // The slot freed last is used first, so a released handle can soon stand for another picture;
    // a caller must drop its handle when it releases it.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slots_.size();
        slots_.emplace_back();
    }
    slots_[slot] = made;
    // One more than the index, which keeps 0 free to mean plain colour.
    out.handle = slot + 1;
    out.width = image.width;
    out.height = image.height;
    return true;
}

void GlesRenderer::releaseTexture(const TextureData& texture)
{
    if (texture.handle == 0 || texture.handle > slots_.size()) {
        return;
    }
    Slot& slot = slots_[texture.handle - 1];
    // A free slot has generation 0. Stopping here keeps a second release from listing the slot
    // twice, which would give two pictures the same handle.
    if (slot.generation == 0) {
        return;
    }
    // For a slot of a lost context only the bookkeeping below is done: its GL name may by now
    // belong to another object of the new context, and its page number refers to a list that was
    // cleared.
    if (slot.generation == generation_) {
        if (slot.page < 0) {
            glDeleteTextures(1, &slot.name);
        } else if (--pages_[slot.page].live == 0) {
            // An emptied page takes new pictures from its top again.
            pages_[slot.page].packer.clear();
        }
    }
    slot = Slot{};
    freeSlots_.push_back(texture.handle - 1);
    // saveFrame replays the last frame; it must not meet a released texture.
    std::erase_if(lastQuads_, [&](const Quad& q) { return q.textureHandle == texture.handle; });
}

// The pointer leads into slots_ and holds only until the next upload, which may move the vector.
const GlesRenderer::Slot* GlesRenderer::slotOf(std::uintptr_t handle) const
{
    if (handle == 0) {
        handle = plainHandle_;
    }
    if (handle == 0 || handle > slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[handle - 1];
    return slot.generation == generation_ ? &slot : nullptr;
}

// Makes no GL calls, as the old names are gone with their context. Pictures are not uploaded again
// here: their handles give null from slotOf, and their quads are skipped, until the owner loads
// them anew.
void GlesRenderer::contextLost()
{
    // Raising the number makes every existing slot stale at once. The slots stay taken so that
    // their owners can still release them.
    ++generation_;
    objectsReady_ = false;
    reportedNoObjects_ = false;
    std::fill(std::begin(programs_), std::end(programs_), 0);
    vertexBuffer_ = indexBuffer_ = 0;
    indexedQuads_ = 0;
    // The white pixel is the renderer's own: nobody else releases it.
    if (plainHandle_ != 0) {
        // The slot goes back to the free list, and ensureObjects uploads a new white pixel,
        // perhaps under another handle.
        slots_[plainHandle_ - 1] = Slot{};
        freeSlots_.push_back(plainHandle_ - 1);
        plainHandle_ = 0;
    }
    pages_.clear();
    lastQuads_.clear();
    reportedCalls_.clear();
}

// Walks from the newest batch back, at most kBatchLookBack of them. Each is first asked whether it
// can take the quad, then whether the quad may pass beneath it. Say A and B are the last two
// batches and B cannot take the quad: it may join A only if it overlaps no quad of B.
std::size_t GlesRenderer::batchFor(unsigned int texture, bool blended, const Box& box) const
{
    const auto overlaps = [](const Box& a, const Box& b) {
        // Strict comparisons: boxes that only share an edge do not overlap, so tiles laid side by
        // side do not hold each other back.
        return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
    };
    for (std::size_t b = batches_.size(), looked = 0; b-- > 0 && looked < kBatchLookBack;
         ++looked) {
        const Batch& batch = batches_[b];
        // No overlap test for the batch being joined: the quad goes to its end and is still drawn
        // after all the quads already there. A batch with every unit taken can accept it only if
        // the texture is among its own.
        if (batch.count < kMaxQuadsPerDraw && batch.blended == blended &&
            (batch.units < units_ || std::find(batch.textures, batch.textures + batch.units,
                                               texture) != batch.textures + batch.units)) {
            return b;
        }
        // The box around the batch is a quick first test. It may cover gaps between quads, so a
        // hit there is settled quad by quad.
        if (overlaps(batch.box, box)) {
            for (std::size_t q = batch.first; q != kNoQuad; q = mapped_[q].next) {
                if (overlaps(mapped_[q].box, box)) {
                    return kNoQuad;
                }
            }
        }
    }
    return kNoQuad;
}

// Works in three passes: quads are mapped, culled and chained into batches; the vertices are
// written batch by batch; then each batch is drawn. The caller must already have set the
// framebuffer, the viewport, the scissor and the state of setDrawingState.
void GlesRenderer::drawQuads(const QuadList& quads, const Viewport& viewport, const int visible[4])
{
    mapped_.clear();
    batches_.clear();
    const float left = static_cast<float>(visible[0]);
    const float right = static_cast<float>(visible[0] + visible[2]);
    const float top = static_cast<float>(visible[1]);
    const float bottom = static_cast<float>(visible[1] + visible[3]);

    for (const Quad& quad : quads) {
        const Slot* slot = slotOf(quad.textureHandle);
        if (slot == nullptr) {
            continue;
        }
        Mapped m;
        constexpr float kInf = std::numeric_limits<float>::infinity();
        // An inside-out box: any corner is below +infinity and above -infinity, so the first one
        // sets all four sides.
        m.box = {kInf, kInf, -kInf, -kInf};
        m.next = kNoQuad;
        const QuadVertex* corners[4] = {&quad.topLeft, &quad.bottomLeft, &quad.topRight,
                                        &quad.bottomRight};
        for (int i = 0; i < 4; ++i) {
            const QuadVertex& c = *corners[i];
            const Vec2 p = viewport.toSurface(c.position);
            // The quad's u and v run over its own picture; the slot moves and scales them to the
            // picture's place in the texture. The unit stays 0 until the batch is known.
            m.corners[i] = {p.x,
                            p.y,
                            slot->u0 + c.u * slot->su,
                            slot->v0 + c.v * slot->sv,
                            0.0f,
                            c.color.r,
                            c.color.g,
                            c.color.b,
                            c.color.a};
            m.box = {std::min(m.box.minX, p.x), std::min(m.box.minY, p.y),
                     std::max(m.box.maxX, p.x), std::max(m.box.maxY, p.y)};
        }
        // Culled before batching, so a hidden quad neither opens a batch nor blocks others from
        // joining. A quad that only touches the edge covers no pixel and goes too.
        if (m.box.maxX <= left || m.box.minX >= right || m.box.maxY <= top ||
            m.box.minY >= bottom) {
            continue;
        }
        const std::size_t index = mapped_.size();
        // Opaque needs both the picture and the tint: one corner with alpha below 255 makes the
        // whole quad blended.
        const bool blended = !slot->opaque || quad.topLeft.color.a != 255 ||
                             quad.bottomLeft.color.a != 255 || quad.topRight.color.a != 255 ||
                             quad.bottomRight.color.a != 255;
        std::size_t joined = batchFor(slot->name, blended, m.box);
        if (joined == kNoQuad) {
            // Starts with no textures and a count of 0; the code below adds this quad just as it
            // does for a joined batch.
            batches_.push_back({{}, 0, blended, m.box, index, index, 0});
            joined = batches_.size() - 1;
        } else {
            // `index` is the place the quad takes in mapped_ at the end of this pass. Chaining by
            // index instead of pointer survives the vector's growth.
            mapped_[batches_[joined].last].next = index;
            batches_[joined].last = index;
        }
        Batch& batch = batches_[joined];
        // find gives the end when the texture is new to the batch, so `unit` equals batch.units
        // and the name is appended. batchFor has made sure there is a unit free in that case.
        int unit = static_cast<int>(
            std::find(batch.textures, batch.textures + batch.units, slot->name) - batch.textures);
        if (unit == batch.units) {
            batch.textures[batch.units++] = slot->name;
        }
        for (Vertex& corner : m.corners) {
            corner.unit = static_cast<float>(unit);
        }
        ++batch.count;
        batch.box = {std::min(batch.box.minX, m.box.minX), std::min(batch.box.minY, m.box.minY),
                     std::max(batch.box.maxX, m.box.maxX), std::max(batch.box.maxY, m.box.maxY)};
        mapped_.push_back(m);
    }
    if (batches_.empty()) {
        return;
    }

    // One vertex buffer, filled once for the whole frame in batch order; each batch draws from
    // its offset.
    vertices_.clear();
    std::size_t longest = 0;
    // Batches can hold quads from far apart in the list, so the chains are followed to lay each
    // batch's vertices side by side. `longest` is what the index buffer must cover.
    for (const Batch& batch : batches_) {
        for (std::size_t q = batch.first; q != kNoQuad; q = mapped_[q].next) {
            vertices_.insert(vertices_.end(), mapped_[q].corners, mapped_[q].corners + 4);
        }
        longest = std::max(longest, batch.count);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    checkGl("glBufferData");

    // Bound even when it needs no refill: glDrawElements takes its null pointer as offset 0 in
    // whichever index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (longest > indexedQuads_) {
        // The same six corners per quad, stored topLeft, bottomLeft, topRight, bottomRight.
        std::vector<GLushort> indices;
        indices.reserve(longest * 6);
        for (std::size_t i = 0; i < longest; ++i) {
            // kMaxQuadsPerDraw keeps this within 16 bits: the last quad, 16383, has base 65532 and
            // its last corner 65535.
            const auto base = static_cast<GLushort>(i * 4);
            // Two triangles sharing the edge from bottomLeft to topRight. Quad 1 has base 4 and
            // gives 4, 5, 6 and 6, 5, 7.
            for (int corner : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<GLushort>(base + corner));
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        indexedQuads_ = longest;
    }

    for (GLuint attribute :
         {kPositionAttribute, kTexCoordAttribute, kColorAttribute, kUnitAttribute}) {
        glEnableVertexAttribArray(attribute);
    }
    std::size_t firstQuad = 0;
    for (const Batch& batch : batches_) {
        // OpenGL ES 2 cannot add a base vertex to the indices, so the attribute pointers move
        // instead and each batch uses the indices from 0. After a batch of 3 quads the next one
        // starts 12 vertices into the buffer.
        const std::size_t at = firstQuad * 4 * sizeof(Vertex);
        const auto pointer = [at](std::size_t member) {
            return reinterpret_cast<const void*>(at + member);
        };
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              pointer(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              pointer(offsetof(Vertex, u)));
        glVertexAttribPointer(kUnitAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              pointer(offsetof(Vertex, unit)));
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              pointer(offsetof(Vertex, r)));
        glUseProgram(programs_[batch.units - 1]);
        // A uniform belongs to its program, so the surface size is set for whichever one the batch
        // uses.
        glUniform2f(surfaceUniforms_[batch.units - 1], static_cast<float>(viewport.surfaceWidth),
                    static_cast<float>(viewport.surfaceHeight));
        for (int unit = 0; unit < batch.units; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, batch.textures[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
        if (batch.blended) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
        firstQuad += batch.count;
    }
    checkGl("glDrawElements");
}

void GlesRenderer::drawFrame(const QuadList& quads, const Viewport& viewport)
{
    drawCalls_ = 0;
    // Kept even when the GL objects cannot be made, so that saveFrame has the latest frame.
    lastQuads_ = quads;
    if (!ensureObjects()) {
        return;
    }
    setDrawingState();
    glViewport(0, 0, viewport.surfaceWidth, viewport.surfaceHeight);
    // glClear obeys the scissor, so it must be off for the bars to be cleared as well.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With bars on two sides the stage, which reaches beyond the design area, must not paint
    // into them.
    int visible[4];
    visibleDesignArea(viewport, visible);
    if (visible[2] > 0 && visible[3] > 0) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor counts from the bottom. With a surface 1200 high and an area 1136 high
        // starting 10 from the top, y is 1200 - (10 + 1136) = 54.
        glScissor(visible[0], viewport.surfaceHeight - (visible[1] + visible[3]), visible[2],
                  visible[3]);
        drawQuads(quads, viewport, visible);
        glDisable(GL_SCISSOR_TEST);
    }
}

std::optional<Image> GlesRenderer::renderToImage(int width, int height, const QuadList& quads,
                                                 bool opaque)
{
    if (width <= 0 || height <= 0) {
        Log::warn("render", "refusing a %dx%d target", width, height);
        return std::nullopt;
    }
    if (!ensureObjects()) {
        return std::nullopt;
    }
    // The host's framebuffer need not be 0 (a toolkit's own); it is bound again afterwards.
    GLint hostFramebuffer = 0;
    GLint hostViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &hostFramebuffer);
    glGetIntegerv(GL_VIEWPORT, hostViewport);

    const GLuint target = makeTexture(width, height, nullptr, GL_NEAREST);
    GLuint framebuffer = 0;
    std::optional<Image> image;
    // The target is also made without a name when GL gives none; attaching 0 leaves the
    // framebuffer incomplete, which the status test catches.
    if (checkGl("glTexImage2D of a render target")) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::warn("render", "a %dx%d render target is incomplete (0x%04x)", width, height,
                      status);
        } else {
            setDrawingState();
            glViewport(0, 0, width, height);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0.0f, 0.0f, 0.0f, opaque ? 1.0f : 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            Viewport identity;
            identity.surfaceWidth = width;
            identity.surfaceHeight = height;
            const int whole[4] = {0, 0, width, height};
            // drawQuads adds to the counter; putting the old value back keeps drawCallsLastFrame
            // about the last drawFrame.
            const int drawCalls = drawCalls_;
            drawQuads(quads, identity, whole);
            drawCalls_ = drawCalls;
            Image read;
            read.width = width;
            read.height = height;
            read.rgba.resize(static_cast<std::size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            // Must come before the host's framebuffer is bound again, as it reads from the bound
            // one.
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data());
            if (checkGl("glReadPixels")) {
                // GL reads rows from the bottom; pictures store them from the top.
                const std::size_t row = static_cast<std::size_t>(width) * 4;
                // Half the rows are enough, each swapped with its mirror: with 5 rows, 0 swaps
                // with 4 and 1 with 3, and row 2 stays.
                for (int y = 0; y < height / 2; ++y) {
                    std::swap_ranges(read.rgba.begin() + y * row, read.rgba.begin() + (y + 1) * row,
                                     read.rgba.begin() + (height - 1 - y) * row);
                }
                image = std::move(read);
            }
        }
        // Reached whether or not the target was complete, so the host gets its framebuffer back in
        // both cases.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(hostFramebuffer));
        glDeleteFramebuffers(1, &framebuffer);
    }
    glDeleteTextures(1, &target);
    glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
    // Still empty unless the pixels were read without an error.
    return image;
}

bool GlesRenderer::saveFrame(const std::string& path)
{
    // Starts from opaque black as drawFrame does. If no quads are kept, as after contextLost, the
    // picture is plain black.
    const std::optional<Image> image = renderToImage(kDesignWidth, kDesignHeight, lastQuads_, true);
    return image && ImageCodec::writeFile(path, *image);
}

bool GlesRenderer::renderToFile(int width, int height, const QuadList& quads,
                                const std::string& path)
{
    // Starts from transparent black, so pixels no quad covers keep alpha 0 in the file.
    const std::optional<Image> image = renderToImage(width, height, quads, false);
    return image && ImageCodec::writeFile(path, *image);
}

}  // namespace engine
