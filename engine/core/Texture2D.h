// A loaded picture: its file name, its size in pixels and the backend's handle.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"

namespace engine {

// Made only by TextureCache, which keeps every texture it loads for the life of the cache.
class Texture2D : public Ref {
public:
    // `name` is the file name the game asked for, `path` the file actually read.
    static Texture2D* create(const std::string& name, const std::string& path,
                             const TextureData& data, RenderBackend* backend);
    bool init(const std::string& name, const std::string& path, const TextureData& data,
              RenderBackend* backend);
    ~Texture2D() override;

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    int getPixelWidth() const { return data_.width; }
    int getPixelHeight() const { return data_.height; }
    // Size in design points (pixels divided by the content scale factor).
    Size getContentSize() const;
    const TextureData& getData() const { return data_; }

    // Used by TextureCache when the backend changes or the GL context was lost: hands the old
    // handle back (if the backend still exists) and takes the new one.
    void replaceData(const TextureData& data, RenderBackend* backend);

private:
    std::string name_;
    std::string path_;
    TextureData data_;
    RenderBackend* backend_ = nullptr;
};

}  // namespace engine
