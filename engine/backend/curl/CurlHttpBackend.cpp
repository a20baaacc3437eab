// The libcurl transfer loop. A multi handle lets shutdown() wake a transfer that is waiting
// on the network, so the worker can be joined without waiting for a time-out.
#include "engine/backend/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // libcurl aborts with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void initCurlOnce()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        Log::error("http", "libcurl initialisation failed: %s", curl_easy_strerror(result));
    }
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

CurlHttpBackend::CurlHttpBackend() : CurlHttpBackend(Limits{}) {}

CurlHttpBackend::CurlHttpBackend(Limits limits) : limits_(limits)
{
    initCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { runWorker(); });
}

CurlHttpBackend::~CurlHttpBackend()
{
    shutdown();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::start(HttpRequest request, std::function<void(HttpResponse)> done)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            Log::warn("http", "%s dropped: the HTTP client is shut down", request.tag.c_str());
            return;
        }
        queue_.push_back(Job{std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

void CurlHttpBackend::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    if (multi_) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CurlHttpBackend::runWorker()
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = perform(job.request);
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        // shutdown() joins this thread, so a completion never runs after it has returned.
        job.done(std::move(response));
    }
}

HttpResponse CurlHttpBackend::perform(const HttpRequest& request)
{
    HttpResponse response;
    auto* multi = static_cast<CURLM*>(multi_);
    EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
    if (!multi || !easy) {
        response.errorText = "libcurl unavailable";
        return response;
    }
    HeaderList headers(nullptr, &curl_slist_free_all);
    for (const std::string& header : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
        if (!grown) {
            response.errorText = "out of memory for headers";
            return response;
        }
        headers.release();
        headers.reset(grown);
    }
    Transfer transfer;
    transfer.maxBytes = limits_.maxReplyBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A name lookup runs on a resolver thread of libcurl's own; abandoning the transfer would
    // otherwise wait for that lookup to end (up to the system's DNS time-outs) and keep the game
    // from quitting. With this, libcurl leaves the thread to finish on its own.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);

    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        response.errorText = "cannot start the transfer";
        return response;
    }
    CURLcode result = CURLE_OK;
    bool finished = false;
    bool abandoned = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int pending = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
                result = message->data.result;
                finished = true;
            }
        }
        if (finished) {
            break;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                abandoned = true;
                break;
            }
        }
        // Returns on network activity, curl's own time-outs or curl_multi_wakeup().
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(multi, handle);
    if (abandoned) {
        response.errorText = "abandoned at shutdown";
        return response;
    }

    long statusCode = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &statusCode);
    std::string transportError;
    if (result != CURLE_OK) {
        transportError = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }
    return judgeTransfer(statusCode, std::move(transfer.body), transfer.tooLarge,
                         std::move(transportError), limits_);
}

}  // namespace engine
