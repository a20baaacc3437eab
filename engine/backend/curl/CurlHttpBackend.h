// HTTP GET over libcurl on one worker thread that serves the requests in order.
#pragma once

#include <condition_variable>
#include <deque>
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

    void runWorker();
    HttpResponse perform(const HttpRequest& request);

    Limits limits_;
    void* multi_ = nullptr;  // CURLM*, woken by shutdown() to abandon a transfer at once
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
