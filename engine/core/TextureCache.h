// Knows each picture once by file name, through the asset search path; decodes it through the
// render backend when it is first drawn, or ahead of that on a worker thread when asked.
// NOTE: a picture decoded ahead becomes a texture a band of rows per drawn frame step
// (advanceUploads), so no step spends long on one large picture; a first draw before it is
// whole finishes it at once. What is drawn never depends on how far that got.
// NOTE: the worker decodes the next picture only once the one before is a whole texture (or
// waits for its first draw because its backend takes no bands), so at most one picture waits
// as decoded pixels beside its texture: memory holds one picture twice, never the queue.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
    // Returns once the worker has decoded every picture it may decode now: each asked of it
    // so far, up to one that waits to be made a texture in bands.
    void waitForPrefetches();
    // Called by the director once per drawn frame step: copies up to kUploadBytesPerStep of
    // the oldest decoded picture into its texture, and hands the texture over once whole (the
    // decoded pixels are freed then).
    void advanceUploads();
    static constexpr std::size_t kUploadBytesPerStep = 512 * 1024;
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
    // A picture the worker is asked to decode; `done` once `decoded` is what it gave. Once
    // done, the main thread alone touches it, and moves its rows into `partial`.
    struct Prefetch {
        std::string path;
        RenderBackend* backend = nullptr;
        std::unique_ptr<DecodedPicture> decoded;
        bool started = false;
        bool done = false;
        std::uint64_t order = 0;  // when it was asked for: the oldest is uploaded first
        TextureData partial;      // the texture being filled; no handle before the first band
        int rowsDone = 0;
        bool inBands = true;  // false once the backend could not take it in bands
    };

    void reload(Texture2D& texture);
    void workerLoop();
    // True while a decoded picture waits to be made a texture in bands; under the mutex.
    bool holdsBandPixels() const;
    // The worker's job for the texture (waiting while it decodes it), taken out of the jobs;
    // an empty one when there is none.
    Prefetch takePrefetched(const Texture2D& texture);
    // Hands a job's part-made texture back to its backend.
    static void releasePartial(Prefetch& job);
    // Forgets every job, waiting for the one being decoded; part-made textures are handed back
    // when `release` (the backend is still there), else only forgotten.
    void dropPrefetches(bool release);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RenderBackend* backend_ = nullptr;

    // The worker's jobs and queue, under the mutex; started on the first prefetch.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<const Texture2D*, Prefetch> prefetches_;
    std::deque<const Texture2D*> queue_;
    std::uint64_t prefetchesAsked_ = 0;
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
