// A picture: its file name, its size in pixels and, once it is first drawn, the backend's handle.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"

namespace engine {

// Made only by TextureCache, which keeps every texture it loads for the life of the cache. Its
// size comes from the file's header; its pixels are decoded when it is first drawn (or ahead of
// that by the cache's prefetch), so a picture that is never drawn costs no memory.
class Texture2D : public Ref {
public:
    // `name` is the file name the game asked for, `path` the file actually read.
    static Texture2D* create(const std::string& name, const std::string& path, int width,
                             int height);
    bool init(const std::string& name, const std::string& path, int width, int height);
    ~Texture2D() override;

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    int getPixelWidth() const { return data_.width; }
    int getPixelHeight() const { return data_.height; }
    // Size in design points (pixels divided by the content scale factor).
    Size getContentSize() const;
    // The backend's texture, decoded and uploaded now if it is not yet: a quad's handle. Handle
    // 0 when the picture could not be decoded (it is not tried again).
    const TextureData& getData();
    // Holds a backend texture (drawn since the backend was installed or the textures reloaded).
    bool isLoaded() const { return data_.handle != 0; }

    // Used by TextureCache: takes the backend's texture, handing back the old one (if the
    // backend still exists); a handle of 0 lets the texture go back to waiting for a draw.
    void replaceData(const TextureData& data, RenderBackend* backend);
    // The picture could not be decoded: it draws nothing until the textures are reloaded.
    void markFailed() { failed_ = true; }
    bool hasFailed() const { return failed_; }

private:
    std::string name_;
    std::string path_;
    TextureData data_;
    RenderBackend* backend_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine
