// The picture cache and its decode worker.
#include "engine/core/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PictureHeader.h"

namespace engine {

namespace {

// The browser build has no threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasWorker = false;
#else
// Textures are kept under the name they were asked for, and their pixels arrive by one of two
// ways. A first draw calls load, which uploads the picture at once; prefetch instead queues a job
// that workerLoop decodes and advanceUploads turns into a texture band by band. Whichever finishes
// the picture takes its job out with takePrefetched, so no picture is completed twice. The worker
// and the main thread share the jobs and the queue under mutex_, and changed_ wakes whichever side
// waits for the other. Jobs must be dropped before the backend changes.
constexpr bool kHasWorker = true;
#endif

}  // namespace

TextureCache& TextureCache::sharedInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    // Part-made textures are only forgotten here, since the backend may be gone by now. The call
    // also waits for a decode under way.
    dropPrefetches(false);
    if (worker_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the worker cannot test its wait condition, miss the flag and
            // then sleep through the notify; the join below would hang.
            stopping_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    // Textures may outlive the cache in sprites; they must not call a backend that is gone.
    for (auto& entry : textures_) {
        entry.second->replaceData(TextureData{}, nullptr);
    }
}

Texture2D* TextureCache::addImage(const std::string& file)
{
    // A picture marked failed is also returned from here, as its entry stays in the map.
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
    int width = 0;
    int height = 0;
    if (!readPictureSize(path, width, height)) {
        Log::warn("texture", "cannot load picture %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(file, path, width, height);
    if (texture == nullptr) {
        Log::warn("texture", "picture without size: %s", path.c_str());
        return nullptr;
    }
    // The key is the name asked for, not the path, so two names that lead to one file make two
    // textures. The failures above store nothing, so a later call tries them afresh.
    textures_.emplace(file, texture);
    return texture;
}

Texture2D* TextureCache::prefetch(const std::string& file)
{
    Texture2D* texture = addImage(file);
    if (texture == nullptr || texture->isLoaded() || texture->hasFailed() ||
        !Director::sharedInstance().isDrawingEveryStep()) {
        return texture;
    }
    if (!kHasWorker) {
        load(*texture);
        return texture;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A second request before the first draw keeps the first job and its place in the order.
        if (prefetches_.count(texture) != 0) {
            return texture;
        }
        Prefetch& job = prefetches_[texture];
        job.path = texture->getPath();
        job.backend = backend_;
        job.order = prefetchesAsked_++;
        queue_.push_back(texture);
        // The new thread blocks on the mutex until this scope ends, so it finds the job complete
        // and the queue filled.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { workerLoop(); });
        }
    }
    changed_.notify_all();
    return texture;
}

void TextureCache::workerLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A queued picture is held back while a decoded one still waits for its bands: with A
        // decoded and B queued, B is begun once A's job is taken out or A is refused in bands.
        changed_.wait(lock,
                      [this] { return stopping_ || (!queue_.empty() && !holdsBandPixels()); });
        if (stopping_) {
            return;
        }
        const Texture2D* texture = queue_.front();
        queue_.pop_front();
        const auto found = prefetches_.find(texture);
        if (found == prefetches_.end()) {
            continue;
        }
        // Set in the same locked stretch as the pop, so a waiting thread cannot find the picture
        // neither queued nor started.
        found->second.started = true;
        // Copied so that the decode can run without the lock.
        const std::string path = found->second.path;
        RenderBackend* backend = found->second.backend;
        lock.unlock();
        // The job stays while it is started: the main thread waits for it before it drops it
        // or changes the backend, so the backend outlives this call.
        std::unique_ptr<DecodedPicture> decoded = backend->decodePicture(path);
        lock.lock();
        // Looked up again, because a prefetch during the decode may have grown the map and
        // invalidated the iterator.
        Prefetch& job = prefetches_.at(texture);
        job.decoded = std::move(decoded);
        // Set even when the decode gave nothing; otherwise takePrefetched would wait forever.
        job.done = true;
        changed_.notify_all();
    }
}

bool TextureCache::holdsBandPixels() const
{
    // A job whose decode gave null does not count, so it cannot hold up the worker.
    return std::any_of(prefetches_.begin(), prefetches_.end(), [](const auto& entry) {
        return entry.second.done && entry.second.decoded && entry.second.inBands;
    });
}

TextureCache::Prefetch TextureCache::takePrefetched(const Texture2D& texture)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = prefetches_.find(&texture);
    if (found == prefetches_.end()) {
        // An empty job has no pixels and handle 0, which load treats as nothing prepared.
        return Prefetch{};
    }
    // Only a decode under way is waited for. The iterator stays valid meanwhile, because the
    // worker neither adds nor erases jobs.
    changed_.wait(lock, [&] { return !found->second.started || found->second.done; });
    Prefetch job = std::move(found->second);
    // A job not started yet is dropped: the main thread decodes the picture itself.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), &texture), queue_.end());
    prefetches_.erase(found);
    lock.unlock();
    // The worker may go on to the next picture.
    changed_.notify_all();
    return job;
}

void TextureCache::releasePartial(Prefetch& job)
{
    if (job.partial.handle != 0) {
        job.backend->releaseTexture(job.partial);
        // Cleared so that a second call cannot release the same handle again.
        job.partial = TextureData{};
    }
}

void TextureCache::advanceUploads()
{
    if (backend_ == nullptr) {
        return;
    }
    Texture2D* texture = nullptr;
    Prefetch* job = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, candidate] : prefetches_) {
            if (candidate.done && candidate.decoded && candidate.inBands &&
                (job == nullptr || candidate.order < job->order)) {
                texture = const_cast<Texture2D*>(key);
                // The pointer may be used after the lock is dropped, since an unordered_map does
                // not move its elements when it grows.
                job = &candidate;
            }
        }
    }
    if (job == nullptr) {
        return;
    }
    // The job stays in the map: only this thread erases jobs, and the worker is done with it.
    if (!backend_->uploadPictureRows(*job->decoded, kUploadBytesPerStep, job->partial,
                                     job->rowsDone)) {
        // Only the part-made texture goes back; the decoded pixels stay in the job for load to
        // upload whole.
        releasePartial(*job);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // The worker reads this flag in its wait condition, so it changes under the lock; once
            // false, the next picture may be decoded.
            job->inBands = false;
        }
        changed_.notify_all();
        return;
    }
    // At four bytes a pixel, a 1024 by 1024 picture is 4 MiB, so bands of 512 KiB fill it in eight
    // steps.
    if (job->rowsDone >= job->partial.height) {
        // The job returned is a temporary, so the decoded pixels are freed at the end of this
        // statement.
        const TextureData whole = takePrefetched(*texture).partial;
        texture->replaceData(whole, backend_);
    }
}

void TextureCache::waitForPrefetches()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A queue that is not empty counts as finished when band pixels block it, as the worker would
    // not go on until advanceUploads or load is called.
    changed_.wait(lock, [this] {
        return std::none_of(
                   prefetches_.begin(), prefetches_.end(),
                   [](const auto& entry) { return entry.second.started && !entry.second.done; }) &&
               (queue_.empty() || holdsBandPixels());
    });
}

void TextureCache::dropPrefetches(bool release)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Emptied before the wait, so the worker has nothing to start once its present decode ends.
    queue_.clear();
    changed_.wait(lock, [this] {
        return std::none_of(prefetches_.begin(), prefetches_.end(), [](const auto& entry) {
            return entry.second.started && !entry.second.done;
        });
    });
    if (release) {
        for (auto& entry : prefetches_) {
            releasePartial(entry.second);
        }
    }
    prefetches_.clear();
}

void TextureCache::load(Texture2D& texture)
{
    if (backend_ == nullptr) {
        return;
    }
    // With no job this is empty and the whole load happens below; with a decode under way it waits
    // for the pixels.
    Prefetch job = takePrefetched(texture);
    TextureData data = job.partial;
    // Part-made: the rows left go in at once.
    if (data.handle != 0 &&
        (job.rowsDone >= data.height ||
         backend_->uploadPictureRows(*job.decoded, SIZE_MAX, data, job.rowsDone))) {
        texture.replaceData(data, backend_);
        return;
    }
    releasePartial(job);
    // The copy still names the handle just given back, so it is cleared before the backend fills
    // it.
    data = TextureData{};
    // The decoded pixels are null when none were prepared, which is why the path is passed too.
    if (!backend_->uploadPicture(texture.getPath(), std::move(job.decoded), data)) {
        Log::warn("texture", "cannot load picture %s", texture.getPath().c_str());
        texture.replaceData(TextureData{}, nullptr);
        // Marked after replaceData, since that call also serves reloadAllTextures to make a failed
        // picture eligible for another try.
        texture.markFailed();
        return;
    }
    texture.replaceData(data, backend_);
}

Texture2D* TextureCache::textureForKey(const std::string& file) const
{
    const auto found = textures_.find(file);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::setRenderBackend(RenderBackend* backend)
{
    if (backend == backend_) {
        return;
    }
    // Decoded pixels are the old backend's own.
    dropPrefetches(true);
    for (auto& entry : textures_) {
        entry.second->replaceData(TextureData{}, nullptr);
    }
    backend_ = backend;
}

void TextureCache::reload(Texture2D& texture)
{
    TextureData data;
    if (backend_ == nullptr || !backend_->loadTexture(texture.getPath(), data)) {
        Log::warn("texture", "cannot reload picture %s", texture.getPath().c_str());
        texture.replaceData(TextureData{}, nullptr);
        texture.markFailed();
        return;
    }
    texture.replaceData(data, backend_);
}

void TextureCache::reloadAllTextures()
{
    {
        // Part-made textures were the old context's: forgotten, and begun again.
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto& entry : prefetches_) {
            entry.second.partial = TextureData{};
            // The decoded pixels are kept, so filling restarts at row 0 without a new decode.
            entry.second.rowsDone = 0;
        }
    }
    for (auto& entry : textures_) {
        if (entry.second->isLoaded()) {
            reload(*entry.second);
        } else {
            // One that failed is tried again at its next draw.
            entry.second->replaceData(TextureData{}, backend_);
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the reference held by this map.
        if (it->second->referenceCount() == 1) {
            // The job goes before the texture does, because jobs are keyed by its address and must
            // not outlast it.
            Prefetch job = takePrefetched(*it->second);
            releasePartial(job);
            it = textures_.erase(it);
        } else {
            it = std::next(it);
        }
    }
}

void TextureCache::removeAllTextures()
{
    dropPrefetches(true);
    for (auto& entry : textures_) {
        // Sprites may keep the object alive after the map lets go, so its handle is dropped
        // explicitly.
        entry.second->replaceData(TextureData{}, nullptr);
    }
    textures_.clear();
}

std::size_t TextureCache::loadedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(textures_.begin(), textures_.end(),
                      [](const auto& entry) { return entry.second->isLoaded(); }));
}

}  // namespace engine
