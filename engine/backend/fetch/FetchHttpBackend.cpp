// The fetch transfers: started from here, carried by the page's script, answered through
// tolvan_fetch_finished.
#include "engine/backend/fetch/FetchHttpBackend.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace {

// The script answers through a plain C function that carries no object, so the receiving backend
// is found here. The one constructed last takes the place.
engine::FetchHttpBackend* gCurrent = nullptr;

}  // namespace

// Each transfer keeps its AbortController in Module.tolvanFetches until it is answered, so that
// shutdown can abandon it; an answer for a transfer no longer listed is dropped.
// clang-format off
EM_JS(void, tolvan_fetch_start, (int id, const char* urlText, const char* headerText,
                                 int connectMs, int totalMs, int maxBytes), {
    const url = UTF8ToString(urlText);
    const fetches = Module.tolvanFetches = Module.tolvanFetches || {};
    const controller = new AbortController();
    fetches[id] = controller;
    let why = "";
    const connectTimer = setTimeout(() => { why = "no reply within " + connectMs + " ms"; controller.abort(); }, connectMs);
    const totalTimer = setTimeout(() => { why = "transfer not done within " + totalMs + " ms"; controller.abort(); }, totalMs);
    const answer = (status, chunks, length, tooLarge, error) => {
        clearTimeout(connectTimer);
        clearTimeout(totalTimer);
        if (fetches[id] !== controller) {
            // The entry is deleted with the first answer, so a transfer reports to the C++ side at
            // most once.
            return;
        }
        delete fetches[id];
        const body = _malloc(length + 1);
        let at = body;
        for (const chunk of chunks) {
            // Chunks are laid end to end: lengths 3 and 5 go to offsets 0 and 3 and fill 8 bytes.
            // The length is passed along separately, so zero bytes in the body are kept.
            HEAPU8.set(chunk, at);
            at += chunk.length;
        }
        const errorBytes = lengthBytesUTF8(error) + 1;
        const errorText = _malloc(errorBytes);
        stringToUTF8(error, errorText, errorBytes);
        _tolvan_fetch_finished(id, status, body, length, tooLarge ? 1 : 0, errorText);
        _free(body);
        _free(errorText);
    };
    let protocol = "";
    try {
        // The URL constructor throws on text that is not an absolute address.
        protocol = new URL(url).protocol;
    } catch (e) {
        // This answer is given before tolvan_fetch_start returns, so the completion can run inside
        // start().
        answer(0, [], 0, false, "malformed address " + url);
        return;
    }
    if (protocol !== "http:" && protocol !== "https:") {
        answer(0, [], 0, false, "unsupported protocol " + protocol);
        return;
    }
    const headers = new Headers();
    for (const line of UTF8ToString(headerText).split("\n")) {
        const colon = line.indexOf(":");
        // Skips the empty line after the last newline as well as lines with no name before the
        // colon. Only the first colon splits, so a value may contain more of them.
        if (colon > 0) {
            headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
        }
    }
    (async () => {
        let status = 0;
        const chunks = [];
        let length = 0;
        try {
            const response = await fetch(url, {headers: headers, signal: controller.signal, cache: "no-store"});
            // The promise resolves once the headers are in, which ends the first time limit; the
            // total one goes on through the body.
            clearTimeout(connectTimer);
            status = response.status;
            const reader = response.body ? response.body.getReader() : null;
            while (reader) {
                const part = await reader.read();
                if (part.done) {
                    break;
                }
                // Checked before the part is stored: with a limit of 100 and 90 bytes held, a part
                // of 10 is kept and one of 11 ends the transfer. The parts already held are still
                // handed over.
                if (length + part.value.length > maxBytes) {
                    controller.abort();
                    answer(status, chunks, length, true, "");
                    return;
                }
                chunks.push(part.value);
                length += part.value.length;
            }
            answer(status, chunks, length, false, "");
        } catch (e) {
            // An abort by a timer rejects with a general message, so the text the timer left in
            // why is preferred. Status and chunks received before the failure are passed on too.
            answer(status, chunks, length, false, why || String(e && e.message ? e.message : e));
        }
    })();
});

EM_JS(void, tolvan_fetch_abandon_all, (), {
    const fetches = Module.tolvanFetches || {};
    Module.tolvanFetches = {};
    for (const id in fetches) {
        // Aborting makes the pending fetch or read reject later; the answer that follows finds no
        // entry in inFlight_.
        fetches[id].abort();
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tolvan_fetch_finished(int id, int status, const char* body,
                                                           int length, int tooLarge,
                                                           const char* error)
{
    if (engine::FetchHttpBackend* backend = engine::FetchHttpBackend::current()) {
        // The body is copied here because the script frees both buffers as soon as this call
        // returns.
        backend->finished(id, status, std::string(body, static_cast<std::size_t>(length)),
                          tooLarge != 0, error);
    }
}

namespace engine {

FetchHttpBackend::FetchHttpBackend() : FetchHttpBackend(HttpLimits{}) {}

FetchHttpBackend::FetchHttpBackend(HttpLimits limits) : limits_(limits)
{
    gCurrent = this;
}

FetchHttpBackend::~FetchHttpBackend()
{
    shutdown();
    // A backend constructed later may have taken the place already and must keep it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

FetchHttpBackend* FetchHttpBackend::current()
{
    return gCurrent;
}

void FetchHttpBackend::start(HttpRequest request, std::function<void(HttpResponse)> done)
{
    if (stopping_) {
        Log::warn("http", "%s dropped: the HTTP client is shut down", request.tag.c_str());
        return;
    }
    std::string headers;
    for (const std::string& header : request.headers) {
        // The script side splits this text at the newlines again, one header to a line.
        headers += header + '\n';
    }
    const int id = nextId_++;
    // Must be stored before the call below: a malformed address is answered during that call, and
    // finished() would otherwise find no entry and drop it.
    inFlight_.emplace(id, std::move(done));
    tolvan_fetch_start(
        id, request.url.c_str(), headers.c_str(), static_cast<int>(limits_.connectTimeoutMs),
        static_cast<int>(limits_.totalTimeoutMs), static_cast<int>(limits_.maxReplyBytes));
}

void FetchHttpBackend::shutdown()
{
    stopping_ = true;
    // Destroys the waiting completions without calling them.
    inFlight_.clear();
    tolvan_fetch_abandon_all();
}

void FetchHttpBackend::finished(int id, long statusCode, std::string body, bool tooLarge,
                                std::string error)
{
    const auto found = inFlight_.find(id);
    // Reached by late answers to transfers that shutdown() abandoned.
    if (found == inFlight_.end()) {
        return;
    }
    // Moved out and erased before the call, so the completion may call start() or shutdown(),
    // which change the map, without destroying the function that is running.
    std::function<void(HttpResponse)> done = std::move(found->second);
    inFlight_.erase(found);
    done(judgeTransfer(statusCode, std::move(body), tooLarge, std::move(error), limits_));
}

}  // namespace engine
