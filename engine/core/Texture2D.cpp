// Texture handles and their release.
#include "engine/core/Texture2D.h"

#include "engine/core/Director.h"

namespace engine {

// Ties a backend's picture handle to a reference-counted object, which releases the handle when it
// is destroyed or given new data.
Texture2D* Texture2D::create(const std::string& name, const std::string& path,
                             const TextureData& data, RenderBackend* backend)
{
    return createObject<Texture2D>(name, path, data, backend);
}

bool Texture2D::init(const std::string& name, const std::string& path, const TextureData& data,
                     RenderBackend* backend)
{
    name_ = name;
    path_ = path;
    data_ = data;
    backend_ = backend;
    // The fields are already stored when this fails, so the destructor can still release the
    // handle.
    return data.width > 0 && data.height > 0;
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
    // At a scale factor of 2, a picture 200 pixels wide measures 100 points.
    return {static_cast<float>(data_.width) / scale, static_cast<float>(data_.height) / scale};
}

void Texture2D::replaceData(const TextureData& data, RenderBackend* backend)
{
    if (backend_ != nullptr && data_.handle != 0) {
        // The old handle must go back to the backend that issued it, before both fields are
        // overwritten.
        backend_->releaseTexture(data_);
    }
    data_ = data;
    backend_ = backend;
}

}  // namespace engine
