// A GL context as a phone's GL view makes one: Mesa's EGL on its surfaceless platform (no
// display), OpenGL ES 2 on a pbuffer, current on the calling thread. The JVM host's GL view
// stands on it, and so do the renderer's tests and benchmarks.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <memory>
#include <string>

namespace jvmhost {

class EglContext {
public:
    // Null, with `error` saying why, when EGL gives no such context.
    static std::unique_ptr<EglContext> create(int width, int height, std::string& error)
    {
        const auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay display =
            platformDisplay != nullptr
                ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                : eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
            error = "no EGL display (Mesa's libegl-mesa0 installed?)";
            return nullptr;
        }
        const EGLint configWanted[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        if (eglChooseConfig(display, configWanted, &config, 1, &found) != EGL_TRUE || found == 0 ||
            eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
            error = "no RGBA8 OpenGL ES 2 pbuffer configuration";
            return nullptr;
        }
        const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, size);
        if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE ||
            eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
            error = "cannot make an OpenGL ES 2 context current (EGL error " +
                    std::to_string(eglGetError()) + ")";
            if (surface != EGL_NO_SURFACE) {
                eglDestroySurface(display, surface);
            }
            if (context != EGL_NO_CONTEXT) {
                eglDestroyContext(display, context);
            }
            return nullptr;
        }
        return std::unique_ptr<EglContext>(new EglContext(display, context, surface));
    }

    // The context goes with every object made in it, as a phone's does when its surface goes.
    ~EglContext()
    {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display_, surface_);
        eglDestroyContext(display_, context_);
    }
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

private:
    EglContext(EGLDisplay display, EGLContext context, EGLSurface surface)
        : display_(display), context_(context), surface_(surface)
    {
    }

    EGLDisplay display_;
    EGLContext context_;
    EGLSurface surface_;
};

}  // namespace jvmhost
