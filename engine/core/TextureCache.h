// Loads each picture once by file name, through the asset search path and the render backend.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& sharedInstance();
    ~TextureCache();

    // The texture of that picture, loaded on first use. Null (and one log line) when the file is
    // not on the search path, cannot be decoded, or no backend is installed.
    Texture2D* addImage(const std::string& file);
    // The texture already loaded under that name, or null.
    Texture2D* textureForKey(const std::string& file) const;

    // Installed by the director. Textures already loaded are handed back to the old backend
    // and loaded again from their files by the new one.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return backend_; }

    // After a lost GL context: every texture is read again from its file, keeping its object,
    // so sprites holding it draw again.
    void reloadAllTextures();
    // Forgets textures that nobody but the cache holds.
    void removeUnusedTextures();
    // Hands every handle back to the backend and forgets every texture; sprites still holding
    // one draw nothing until they are given a new texture.
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    void reload(Texture2D& texture);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RenderBackend* backend_ = nullptr;
};

}  // namespace engine
