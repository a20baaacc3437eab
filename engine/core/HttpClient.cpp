// The HTTP client's front: hands each completion to the main thread.
#include "engine/core/HttpClient.h"

#include "engine/core/MainQueue.h"

namespace engine {

// Passes each request to the installed backend and brings the reply back through MainQueue, so the
// caller's completion runs from runPending, not on the backend's thread. Without a backend the
// failure takes the same queue, so the completion is not called from inside send. judgeTransfer
// turns a raw outcome into the HttpResponse form that completions receive.
HttpResponse judgeTransfer(long statusCode, std::string body, bool tooLarge,
                           std::string transportError, const HttpLimits& limits)
{
    HttpResponse response;
    response.statusCode = statusCode;
    response.body = std::move(body);
    // The order decides which reason is reported: a cut-off reply with status 200 still fails, as
    // too large. Status and body stay filled in on failure.
    if (tooLarge) {
        response.errorText = "reply larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
    } else if (!transportError.empty()) {
        response.errorText = std::move(transportError);
    } else if (statusCode < 200 || statusCode > 299) {
        response.errorText = "HTTP status " + std::to_string(statusCode);
    } else {
        response.succeeded = true;
    }
    // A failure is the caller's to report: an unreachable notice server is routine offline.
    return response;
}

HttpClient& HttpClient::sharedInstance()
{
    static HttpClient client;
    return client;
}

void HttpClient::setBackend(std::unique_ptr<HttpBackend> backend)
{
    // The old backend is shut down while it still exists; the assignment below then destroys it.
    if (backend_) {
        backend_->shutdown();
    }
    backend_ = std::move(backend);
}

void HttpClient::send(HttpRequest request, Completion completion)
{
    if (!backend_) {
        HttpResponse response;
        response.errorText = "no HTTP backend";
        MainQueue::sharedInstance().post(
            [completion = std::move(completion), response] { completion(response); });
        return;
    }
    backend_->start(std::move(request),
                    [completion = std::move(completion)](HttpResponse response) {
                        MainQueue::sharedInstance().post(
                            [completion, response = std::move(response)] { completion(response); });
                    });
}

void HttpClient::shutdown()
{
    if (backend_) {
        backend_->shutdown();
    }
}

}  // namespace engine
