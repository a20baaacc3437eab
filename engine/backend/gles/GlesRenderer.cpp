// Quad lists to batched OpenGL ES 2 draw calls; render targets through framebuffer objects.
#include "engine/backend/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// Positions arrive in surface pixels from the top left, as SDL's renderers take them, so both
// backends round and cull alike.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_surface;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    gl_Position = vec4(a_position.x / u_surface.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_surface.y * 2.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The texel times the vertex colour: tint and opacity, on straight alpha.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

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

GLuint linkProgram()
{
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = (vertex != 0 && fragment != 0) ? glCreateProgram() : 0;
    if (program != 0) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, kPositionAttribute, "a_position");
        glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
        glBindAttribLocation(program, kColorAttribute, "a_color");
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
    glDeleteShader(fragment);
    return program;
}

// The design area in surface pixels from the top left, clipped to the surface, rounded as the
// SDL renderer rounds it: x, y, w, h; w or h 0 when nothing of it shows.
void visibleDesignArea(const Viewport& viewport, int out[4])
{
    const float designLeft = viewport.offsetX;
    const float designRight = viewport.offsetX + GlesRenderer::kDesignWidth * viewport.scaleX;
    const float designTop =
        viewport.surfaceHeight - (viewport.offsetY + GlesRenderer::kDesignHeight * viewport.scaleY);
    const float designBottom = viewport.surfaceHeight - viewport.offsetY;
    const int x0 = std::max(0, static_cast<int>(std::lround(designLeft)));
    const int x1 = std::min(viewport.surfaceWidth, static_cast<int>(std::lround(designRight)));
    const int y0 = std::max(0, static_cast<int>(std::lround(designTop)));
    const int y1 = std::min(viewport.surfaceHeight, static_cast<int>(std::lround(designBottom)));
    out[0] = x0;
    out[1] = y0;
    out[2] = std::max(0, x1 - x0);
    out[3] = std::max(0, y1 - y0);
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace

GlesRenderer::GlesRenderer(Filter filter) : filter_(filter) {}

bool GlesRenderer::checkGl(const char* call)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return true;
    }
    // Errors stick until read: take the rest so that the next check sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (reportedCalls_.insert(call).second) {
        Log::error("render", "GL error 0x%04x after %s", error, call);
    }
    return false;
}

bool GlesRenderer::ensureObjects()
{
    if (objectsReady_) {
        return true;
    }
    program_ = linkProgram();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenTextures(1, &plainTexture_);
    if (program_ == 0 || vertexBuffer_ == 0 || indexBuffer_ == 0 || plainTexture_ == 0) {
        if (!reportedNoObjects_) {
            reportedNoObjects_ = true;
            Log::error("render", "cannot make the GL objects to draw with (no GL context?)");
        }
        // What was made is left to the context: a half-made set is never used.
        program_ = vertexBuffer_ = indexBuffer_ = plainTexture_ = 0;
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    surfaceUniform_ = glGetUniformLocation(program_, "u_surface");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, plainTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    indexedQuads_ = 0;
    objectsReady_ = checkGl("making the quad program and buffers");
    return objectsReady_;
}

bool GlesRenderer::loadTexture(const std::string& path, TextureData& out)
{
    const std::optional<Image> image = ImageCodec::decodeFile(path);
    return image && uploadTexture(*image, out);
}

bool GlesRenderer::uploadTexture(const Image& image, TextureData& out)
{
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::warn("render", "refusing to upload an empty or short %dx%d picture", image.width,
                  image.height);
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        Log::warn("render", "cannot make a texture (no GL context?)");
        return false;
    }
    const GLint filter = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pictures of any size: OpenGL ES 2 samples those only clamped and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (!checkGl("glTexImage2D")) {
        glDeleteTextures(1, &name);
        return false;
    }
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slots_.size();
        slots_.emplace_back();
    }
    slots_[slot] = {name, generation_};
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
    if (slot.generation == 0) {
        return;
    }
    if (slot.generation == generation_) {
        glDeleteTextures(1, &slot.name);
    }
    slot = Slot{};
    freeSlots_.push_back(texture.handle - 1);
    // saveFrame replays the last frame; it must not meet a released texture.
    std::erase_if(lastQuads_, [&](const Quad& q) { return q.textureHandle == texture.handle; });
}

unsigned int GlesRenderer::textureOf(std::uintptr_t handle) const
{
    if (handle == 0) {
        return plainTexture_;
    }
    if (handle > slots_.size()) {
        return 0;
    }
    const Slot& slot = slots_[handle - 1];
    return slot.generation == generation_ ? slot.name : 0;
}

void GlesRenderer::contextLost()
{
    ++generation_;
    objectsReady_ = false;
    reportedNoObjects_ = false;
    program_ = vertexBuffer_ = indexBuffer_ = plainTexture_ = 0;
    indexedQuads_ = 0;
    lastQuads_.clear();
    reportedCalls_.clear();
}

void GlesRenderer::drawQuads(const QuadList& quads, const Viewport& viewport, const int visible[4])
{
    vertices_.clear();
    runs_.clear();
    const float left = static_cast<float>(visible[0]);
    const float right = static_cast<float>(visible[0] + visible[2]);
    const float top = static_cast<float>(visible[1]);
    const float bottom = static_cast<float>(visible[1] + visible[3]);
    const float flipY = static_cast<float>(viewport.surfaceHeight) - viewport.offsetY;

    for (const Quad& quad : quads) {
        const GLuint texture = textureOf(quad.textureHandle);
        if (texture == 0) {
            continue;
        }
        Vertex mapped[4];
        constexpr float kInf = std::numeric_limits<float>::infinity();
        float minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
        const QuadVertex* corners[4] = {&quad.topLeft, &quad.bottomLeft, &quad.topRight,
                                        &quad.bottomRight};
        for (int i = 0; i < 4; ++i) {
            const QuadVertex& c = *corners[i];
            const float px = viewport.offsetX + c.position.x * viewport.scaleX;
            const float py = flipY - c.position.y * viewport.scaleY;
            mapped[i] = {px, py, c.u, c.v, c.color.r, c.color.g, c.color.b, c.color.a};
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
        if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) {
            continue;
        }
        const std::size_t index = vertices_.size() / 4;
        if (runs_.empty() || runs_.back().texture != texture ||
            runs_.back().quadCount == kMaxQuadsPerDraw) {
            runs_.push_back({texture, index, 0});
        }
        ++runs_.back().quadCount;
        vertices_.insert(vertices_.end(), mapped, mapped + 4);
    }
    if (runs_.empty()) {
        return;
    }

    // One vertex buffer, filled once for the whole frame; each run draws from its offset.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    checkGl("glBufferData");

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    std::size_t longestRun = 0;
    for (const Run& run : runs_) {
        longestRun = std::max(longestRun, run.quadCount);
    }
    if (longestRun > indexedQuads_) {
        // The same six corners per quad, stored topLeft, bottomLeft, topRight, bottomRight.
        std::vector<GLushort> indices;
        indices.reserve(longestRun * 6);
        for (std::size_t i = 0; i < longestRun; ++i) {
            const auto base = static_cast<GLushort>(i * 4);
            for (int corner : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<GLushort>(base + corner));
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        indexedQuads_ = longestRun;
    }

    glUseProgram(program_);
    glUniform2f(surfaceUniform_, static_cast<float>(viewport.surfaceWidth),
                static_cast<float>(viewport.surfaceHeight));
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    for (const Run& run : runs_) {
        const std::size_t at = run.firstQuad * 4 * sizeof(Vertex);
        const auto pointer = [at](std::size_t member) {
            return reinterpret_cast<const void*>(at + member);
        };
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              pointer(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              pointer(offsetof(Vertex, u)));
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              pointer(offsetof(Vertex, r)));
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
    }
    checkGl("glDrawElements");
}

void GlesRenderer::drawFrame(const QuadList& quads, const Viewport& viewport)
{
    drawCalls_ = 0;
    lastQuads_ = quads;
    if (!ensureObjects()) {
        return;
    }
    setDrawingState();
    glViewport(0, 0, viewport.surfaceWidth, viewport.surfaceHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With bars on two sides the stage, which reaches beyond the design area, must not paint
    // into them.
    int visible[4];
    visibleDesignArea(viewport, visible);
    if (visible[2] > 0 && visible[3] > 0) {
        glEnable(GL_SCISSOR_TEST);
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

    GLuint target = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &target);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::optional<Image> image;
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
            const int drawCalls = drawCalls_;
            drawQuads(quads, identity, whole);
            drawCalls_ = drawCalls;
            Image read;
            read.width = width;
            read.height = height;
            read.rgba.resize(static_cast<std::size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data());
            if (checkGl("glReadPixels")) {
                // GL reads rows from the bottom; pictures store them from the top.
                const std::size_t row = static_cast<std::size_t>(width) * 4;
                for (int y = 0; y < height / 2; ++y) {
                    std::swap_ranges(read.rgba.begin() + y * row, read.rgba.begin() + (y + 1) * row,
                                     read.rgba.begin() + (height - 1 - y) * row);
                }
                image = std::move(read);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(hostFramebuffer));
        glDeleteFramebuffers(1, &framebuffer);
    }
    glDeleteTextures(1, &target);
    glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
    return image;
}

bool GlesRenderer::saveFrame(const std::string& path)
{
    const std::optional<Image> image = renderToImage(kDesignWidth, kDesignHeight, lastQuads_, true);
    return image && ImageCodec::writeFile(path, *image);
}

bool GlesRenderer::renderToFile(int width, int height, const QuadList& quads,
                                const std::string& path)
{
    const std::optional<Image> image = renderToImage(width, height, quads, false);
    return image && ImageCodec::writeFile(path, *image);
}

}  // namespace engine
