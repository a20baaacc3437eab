// Texture handles, their release, and the decode on first draw.
#include "engine/core/Texture2D.h"

#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

namespace engine {

// Keeps a picture's name, path and pixel size from creation, while the backend's texture is asked
// for only when getData finds no handle. replaceData swaps textures, and backend_ remembers whose
// handle is held so that it is released there.
Texture2D* Texture2D::create(const std::string& name, const std::string& path, int width,
                             int height)
{
    return createObject<Texture2D>(name, path, width, height);
}

bool Texture2D::init(const std::string& name, const std::string& path, int width, int height)
{
    name_ = name;
    path_ = path;
    data_.width = width;
    data_.height = height;
    return width > 0 && height > 0;
}

Texture2D::~Texture2D()
{
    if (backend_ != nullptr && data_.handle != 0) {
        backend_->releaseTexture(data_);
    }
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::sharedInstance().getContentScaleFactor();
    return {static_cast<float>(data_.width) / scale, static_cast<float>(data_.height) / scale};
}

const TextureData& Texture2D::getData()
{
    // While failed_ is set, the zero handle is returned without asking the cache again.
    if (data_.handle == 0 && !failed_) {
        TextureCache::sharedInstance().load(*this);
    }
    return data_;
}

void Texture2D::replaceData(const TextureData& data, RenderBackend* backend)
{
    // Must run before backend_ is overwritten, or the old handle would go to the wrong backend.
    if (backend_ != nullptr && data_.handle != 0) {
        backend_->releaseTexture(data_);
    }
    // The size stays the header's while no texture is held.
    if (data.handle != 0) {
        data_ = data;
    } else {
        data_.handle = 0;
    }
    backend_ = backend;
    // Lets getData try a load again if the handle is now zero.
    failed_ = false;
}

}  // namespace engine
