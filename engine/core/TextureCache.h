// Knows each picture once by file name, through the asset search path; decodes it through the
// render backend when it is first drawn, or ahead of that on a worker thread when asked.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& sharedInstance();
    ~TextureCache();
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of that picture, its size read from the file's header on first use; its
    // pixels wait for its first draw. Null (and one log line) when the file is not on the
    // search path, is no picture, or no backend is installed.
    Texture2D* addImage(const std::string& file);
    // addImage, and the picture is decoded now on the worker thread, so that its first draw
    // only makes the texture. For pictures about to be needed that take long to decode. Not
    // done while the director does not draw every step (no frame there waits); a backend that
    // does not decode ahead loads the picture whole at its first draw; a build without threads
    // decodes it at once.
    Texture2D* prefetch(const std::string& file);
    // Returns once the worker has decoded every picture asked of it so far.
    void waitForPrefetches();
    // The texture already known under that name, or null.
    Texture2D* textureForKey(const std::string& file) const;
    // Decodes and uploads the texture now, taking the worker's pixels when it has them (waiting
    // for them when it is decoding them). Called by Texture2D::getData on the main thread; a
    // picture that cannot be decoded is named in one log line and marked failed.
    void load(Texture2D& texture);

    // Installed by the director. Textures already loaded are handed back to the old backend;
    // the new one loads each when it is next drawn.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return backend_; }

    // After a lost GL context: every texture that was loaded is read again from its file,
    // keeping its object, so sprites holding it draw again.
    void reloadAllTextures();
    // Forgets textures that nobody but the cache holds.
    void removeUnusedTextures();
    // Hands every handle back to the backend and forgets every texture; sprites still holding
    // one draw nothing until they are given a new texture.
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }
    // Textures that hold a backend texture now.
    std::size_t loadedCount() const;

private:
    // A picture the worker is asked to decode; `done` once `decoded` is what it gave.
    struct Prefetch {
        std::string path;
        RenderBackend* backend = nullptr;
        std::unique_ptr<DecodedPicture> decoded;
        bool started = false;
        bool done = false;
    };

    void reload(Texture2D& texture);
    void workerLoop();
    // The worker's result for the texture (waiting while it decodes it), the job forgotten.
    std::unique_ptr<DecodedPicture> takePrefetched(const Texture2D& texture);
    // Forgets every job, waiting for the one being decoded.
    void dropPrefetches();

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RenderBackend* backend_ = nullptr;

    // The worker's jobs and queue, under the mutex; started on the first prefetch.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<const Texture2D*, Prefetch> prefetches_;
    std::deque<const Texture2D*> queue_;
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
