// Picture files in the tests, read and written as the SDL renderer reads and writes them; a
// file is read into an RGBA32 surface whatever its kind, so tests index its pixels alike.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine::test {

// An RGBA32 surface the caller frees, or null (the renderer has said why).
inline SDL_Surface* loadPictureFile(const std::string& path)
{
    SDL_Surface* read = SdlRenderer::readPictureFile(path);
    if (read == nullptr || read->format->format == SDL_PIXELFORMAT_RGBA32) {
        return read;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    return rgba;
}

}  // namespace engine::test
