// The libcurl transfer loop. A multi handle lets shutdown() wake a transfer that is waiting
// on the network, so the worker can be joined without waiting for a time-out.
#include "engine/backend/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Collects the reply while the transfer runs, until finish() hands it on. The flag keeps the
// reason for an abort that libcurl itself reports only as a write error.
struct Body {
    std::string bytes;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    // A reply of exactly maxBytes is accepted: with a limit of 10 and 8 bytes held, a chunk of 2
    // is added, while a chunk of 3 is refused whole and the 8 bytes stay.
    if (body->bytes.size() + bytes > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // libcurl aborts with a write error
    }
    body->bytes.append(data, bytes);
    return bytes;
}

void initCurlOnce()
{
    // The static local runs the global setup once per process, even when two threads get here
    // together. The check below it still logs on each later call if that one setup failed.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        Log::error("http", "libcurl initialisation failed: %s", curl_easy_strerror(result));
    }
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

// One request in flight; libcurl holds pointers into it, so it stays where it was made.
struct CurlHttpBackend::Transfer {
    Job job;
    EasyHandle easy{nullptr, &curl_easy_cleanup};
    HeaderList headers{nullptr, &curl_slist_free_all};
    Body body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

CurlHttpBackend::CurlHttpBackend() : CurlHttpBackend(Limits{}) {}

CurlHttpBackend::CurlHttpBackend(Limits limits) : limits_(limits)
{
    initCurlOnce();
    multi_ = curl_multi_init();
    // The thread starts last because it reads multi_ without a lock; the pointer must be set by
    // then and is not changed afterwards.
    worker_ = std::thread([this] { runWorker(); });
}

CurlHttpBackend::~CurlHttpBackend()
{
    // The worker has to be joined before the multi handle is freed, since it may be polling that
    // handle. By then it has also removed its remaining easy handles.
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
    // The worker waits in one of two places: on the condition variable when nothing is in flight,
    // or in curl_multi_poll when something is. The caller can't tell which, so both are woken.
    wake_.notify_one();
    if (multi_) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

// Drops queued jobs without calling their completions and waits for the worker to leave its loop.
// Completions run on the worker, so call this from another thread, as a thread can't join itself.
// A second call finds nothing to join and returns.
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

// Each round takes the queued jobs, starts them, lets libcurl move all transfers forward, collects
// the finished ones, runs their completions and then waits for activity. The active list belongs
// to this thread alone, so it needs no lock.
void CurlHttpBackend::runWorker()
{
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    while (true) {
        std::deque<Job> arrived;
        {
            std::unique_lock lock(mutex_);
            // Blocks only when there is nothing to do at all; with transfers in flight it passes
            // straight through, and the waiting is left to curl_multi_poll at the end of the
            // round.
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || !active.empty(); });
            if (stopping_) {
                break;
            }
            arrived.swap(queue_);
        }
        // Completions are gathered first and run after the scan of the active list, outside the
        // lock, so one of them may call start() without deadlocking on the mutex.
        std::vector<std::pair<Job, HttpResponse>> done;
        for (Job& job : arrived) {
            HttpResponse failed;
            if (std::unique_ptr<Transfer> transfer = begin(job, failed)) {
                active.push_back(std::move(transfer));
            } else {
                done.emplace_back(std::move(job), std::move(failed));
            }
        }
        int running = 0;
        // An error here concerns the whole multi handle rather than one transfer, so every active
        // request is answered with a failure and its handle taken out before it is freed.
        if (multi && curl_multi_perform(multi, &running) != CURLM_OK) {
            for (auto& transfer : active) {
                HttpResponse response;
                response.errorText = "the transfer loop failed";
                curl_multi_remove_handle(multi, transfer->easy.get());
                done.emplace_back(std::move(transfer->job), std::move(response));
            }
            active.clear();
        }
        int pending = 0;
        while (CURLMsg* message = multi ? curl_multi_info_read(multi, &pending) : nullptr) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy.get() == message->easy_handle) {
                    // The result code is passed by value because finish() removes the handle, and
                    // libcurl's message is no longer valid after that.
                    HttpResponse response = finish(**it, message->data.result);
                    done.emplace_back(std::move((*it)->job), std::move(response));
                    active.erase(it);
                    break;
                }
            }
        }
        for (auto& [job, response] : done) {
            {
                // Checked again before each completion, so that a shutdown during a long batch
                // skips the rest of it.
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    break;
                }
            }
            // shutdown() joins this thread, so a completion never runs after it has returned.
            job.done(std::move(response));
        }
        // A wakeup sent while the worker is not polling is remembered by libcurl and ends the next
        // poll at once, so a job queued during the completions is not held up for the full second.
        if (!active.empty()) {
            // Returns on network activity, curl's own time-outs, start() or shutdown().
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
    // Transfers abandoned by shutdown() get no completion. Their handles must leave the multi
    // handle before the Transfer objects free them.
    for (auto& transfer : active) {
        curl_multi_remove_handle(multi, transfer->easy.get());
    }
}

std::unique_ptr<CurlHttpBackend::Transfer> CurlHttpBackend::begin(Job& job, HttpResponse& failed)
{
    auto transfer = std::make_unique<Transfer>();
    const HttpRequest& request = job.request;
    auto* multi = static_cast<CURLM*>(multi_);
    transfer->easy.reset(curl_easy_init());
    if (!multi || !transfer->easy) {
        failed.errorText = "libcurl unavailable";
        return nullptr;
    }
    for (const std::string& header : request.headers) {
        curl_slist* grown = curl_slist_append(transfer->headers.get(), header.c_str());
        if (!grown) {
            failed.errorText = "out of memory for headers";
            job = std::move(transfer->job);
            return nullptr;
        }
        // Appending normally returns the same list head it was given, so ownership is released
        // first; a plain reset would free the list just extended. On failure the old list is
        // untouched and still owned.
        transfer->headers.release();
        transfer->headers.reset(grown);
    }
    transfer->body.maxBytes = limits_.maxReplyBytes;

    CURL* handle = transfer->easy.get();
    // libcurl copies string options such as the URL, but keeps bare pointers to the header list,
    // the body and the error buffer. Those therefore live in the Transfer, which must outlast the
    // transfer itself.
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->headers.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set separately so that a redirect can't lead to another scheme, such as file.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Keeps libcurl from using signals for time-outs, which don't work reliably off the main
    // thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A name lookup runs on a resolver thread of libcurl's own; abandoning the transfer would
    // otherwise wait for that lookup to end (up to the system's DNS time-outs) and keep the game
    // from quitting. With this, libcurl leaves the thread to finish on its own.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer->body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->errorBuffer);

    // The job is moved only after this succeeds; on failure the caller still holds it and can
    // answer it with the error.
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        failed.errorText = "cannot start the transfer";
        return nullptr;
    }
    transfer->job = std::move(job);
    return transfer;
}

// Takes a completed transfer out of the multi handle and turns it into a response. The easy handle
// stays alive in the Transfer, so its status can still be read after the removal.
HttpResponse CurlHttpBackend::finish(Transfer& transfer, int result)
{
    CURL* handle = transfer.easy.get();
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), handle);
    // Stays 0 when no response arrived, for example when the connection failed.
    long statusCode = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &statusCode);
    const auto code = static_cast<CURLcode>(result);
    std::string transportError;
    if (code != CURLE_OK) {
        // The buffer starts zeroed and libcurl doesn't fill it for every error, so an empty one
        // falls back to the general text for the code.
        transportError = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    }
    // An oversized reply arrives here with both the flag and a write error set; judgeTransfer gets
    // both.
    return judgeTransfer(statusCode, std::move(transfer.body.bytes), transfer.body.tooLarge,
                         std::move(transportError), limits_);
}

}  // namespace engine
