// HTTP GET over libcurl on one worker thread that runs every request at once, each within its
// own time-outs from the moment it is started: one server that never answers holds up no other.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/HttpClient.h"

namespace engine {

class CurlHttpBackend : public HttpBackend {
public:
    using Limits = HttpLimits;

    CurlHttpBackend();
    explicit CurlHttpBackend(Limits limits);
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    void start(HttpRequest request, std::function<void(HttpResponse)> done) override;
    void shutdown() override;

private:
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> done;
    };

    struct Transfer;

    void runWorker();
    // Adds the job's transfer to the multi handle, taking the job; null (with `failed` set and
    // the job left) when it cannot start.
    std::unique_ptr<Transfer> begin(Job& job, HttpResponse& failed);
    HttpResponse finish(Transfer& transfer, int result);

    Limits limits_;
    void* multi_ = nullptr;  // CURLM*, woken by start() and by shutdown()
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
