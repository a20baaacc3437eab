// Picture files in the tests, through the engine's image codec as the renderers read them: a
// file read into an RGBA32 surface, and a surface written as PNG or JPEG.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/backend/image/ImageCodec.h"

namespace engine::test {

// An RGBA32 surface the caller frees, or null (the codec has said why).
inline SDL_Surface* loadPictureFile(const std::string& path)
{
    std::optional<Image> picture = ImageCodec::decodeFile(path);
    if (!picture) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
    for (int y = 0; y < picture->height; ++y) {
        std::copy_n(picture->rgba.data() + y * row, row,
                    static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    }
    return surface;
}

inline bool savePictureFile(SDL_Surface* surface, const std::string& path)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    Image picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    picture.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row,
                    picture.rgba.data() + y * row);
    }
    SDL_FreeSurface(rgba);
    return ImageCodec::writeFile(path, picture);
}

}  // namespace engine::test
