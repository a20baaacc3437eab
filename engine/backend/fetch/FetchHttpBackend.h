// HTTP GET through the browser's fetch. The page's event loop carries the transfers, so no
// thread is started; a completion runs on the main thread when its reply is in.
#pragma once

#include <functional>
#include <map>

#include "engine/core/HttpClient.h"

namespace engine {

class FetchHttpBackend : public HttpBackend {
public:
    FetchHttpBackend();
    // NOTE: fetch has no connect phase of its own: `connectTimeoutMs` bounds the wait for the
    // reply's headers, `totalTimeoutMs` the whole transfer. A reply is read as it streams in and
    // abandoned once it passes `maxReplyBytes`.
    explicit FetchHttpBackend(HttpLimits limits);
    ~FetchHttpBackend() override;
    FetchHttpBackend(const FetchHttpBackend&) = delete;
    FetchHttpBackend& operator=(const FetchHttpBackend&) = delete;

    void start(HttpRequest request, std::function<void(HttpResponse)> done) override;
    void shutdown() override;

    // The page's answer for transfer `id`; `error` is empty when the transfer went through.
    void finished(int id, long statusCode, std::string body, bool tooLarge, std::string error);
    // The backend the page's answers go to (one at a time), or null.
    static FetchHttpBackend* current();

private:
    HttpLimits limits_;
    std::map<int, std::function<void(HttpResponse)>> inFlight_;
    int nextId_ = 1;
    bool stopping_ = false;
};

}  // namespace engine
