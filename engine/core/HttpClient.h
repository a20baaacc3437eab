// HTTP GET with headers; the transfer runs elsewhere, the completion on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string tag;                   // names the request in the log
};

struct HttpResponse {
    bool succeeded = false;
    long statusCode = 0;  // 0 when no HTTP status arrived
    std::string body;
    std::string errorText;  // why it failed, for the log
};

// What every backend holds a transfer to.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxReplyBytes = 64 * 1024;  // a longer reply is a failure
};

// The one judgement of a finished transfer, whatever carried it: `transportError` is empty when
// the transfer itself went through, `tooLarge` when the reply passed the limit and was cut off.
// A reply whose status is not 2xx is a failure, although the transfer succeeded.
HttpResponse judgeTransfer(long statusCode, std::string body, bool tooLarge,
                           std::string transportError, const HttpLimits& limits);

// Performs transfers without holding up the main thread (libcurl on devices and desktop, the
// browser's fetch on the web).
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    // Returns at once; `done` runs on the backend's own thread when the transfer ends.
    virtual void start(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
    // Abandons transfers in flight and joins the worker; no completion runs afterwards.
    virtual void shutdown() = 0;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& sharedInstance();

    void setBackend(std::unique_ptr<HttpBackend> backend);
    // Without a backend every request fails at once (on the next frame step).
    void send(HttpRequest request, Completion completion);
    void shutdown();

private:
    std::unique_ptr<HttpBackend> backend_;
};

}  // namespace engine
