// The picture cache.
#include "engine/core/TextureCache.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

// Maps requested file names to textures and holds a reference to each. Lookups go to the map
// first, then through the search path to the backend. When a backend is replaced, the texture
// objects stay and only their data changes, so pointers held elsewhere remain usable.
TextureCache& TextureCache::sharedInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    // Textures may outlive the cache in sprites; they must not call a backend that is gone.
    for (auto& entry : textures_) {
        entry.second->replaceData(TextureData{}, nullptr);
    }
}

Texture2D* TextureCache::addImage(const std::string& file)
{
    // The key is the name as requested, not the resolved path. Failures are not stored, so a later
    // call tries again.
    if (Texture2D* known = textureForKey(file)) {
        return known;
    }
    const std::string path = FileUtils::sharedInstance().fullPathForFilename(file);
    if (path.empty()) {
        Log::warn("texture", "picture not found: %s", file.c_str());
        return nullptr;
    }
    if (backend_ == nullptr) {
        Log::warn("texture", "no renderer to load %s", file.c_str());
        return nullptr;
    }
    TextureData data;
    if (!backend_->loadTexture(path, data)) {
        Log::warn("texture", "cannot load picture %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(file, path, data, backend_);
    if (texture == nullptr) {
        // The failed texture handed its handle back when it was destroyed.
        Log::warn("texture", "picture without size: %s", path.c_str());
        return nullptr;
    }
    textures_.emplace(file, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const
{
    const auto found = textures_.find(file);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::setRenderBackend(RenderBackend* backend)
{
    // Installing the current backend again does not reload anything.
    if (backend == backend_) {
        return;
    }
    // Handles are released while the old backend still exists. With a null replacement the
    // textures stay blank, but their stored paths let a later backend load them.
    for (auto& entry : textures_) {
        entry.second->replaceData(TextureData{}, nullptr);
    }
    backend_ = backend;
    if (backend_ != nullptr) {
        reloadAllTextures();
    }
}

void TextureCache::reload(Texture2D& texture)
{
    TextureData data;
    if (backend_ == nullptr || !backend_->loadTexture(texture.getPath(), data)) {
        Log::warn("texture", "cannot reload picture %s", texture.getPath().c_str());
        // A texture that fails to reload stays in the map without a handle; its old one is
        // released here.
        texture.replaceData(TextureData{}, nullptr);
        return;
    }
    texture.replaceData(data, backend_);
}

void TextureCache::reloadAllTextures()
{
    for (auto& entry : textures_) {
        reload(*entry.second);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so erasing the entry destroys the texture,
        // which releases its handle.
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures()
{
    // Others may still hold these textures, so clearing the map alone would not release every
    // handle.
    for (auto& entry : textures_) {
        entry.second->replaceData(TextureData{}, nullptr);
    }
    textures_.clear();
}

}  // namespace engine
