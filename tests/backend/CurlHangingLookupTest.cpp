// The libcurl backend while a name lookup hangs: shutdown (quitting the game) must not wait for
// it. The lookup is this program's own getaddrinfo, which libcurl's resolver thread calls
// instead of the C library's: names under ".hang.invalid" block until the test lets them go,
// every other name is looked up as usual.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/backend/curl/CurlHttpBackend.h"

namespace {

struct HangingLookups {
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;
    bool released = false;
};

HangingLookups& hanging()
{
    static HangingLookups h;
    return h;
}

bool endsWith(const char* text, const char* suffix)
{
    const std::size_t length = std::strlen(text);
    const std::size_t tail = std::strlen(suffix);
    return length >= tail && std::strcmp(text + length - tail, suffix) == 0;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result)
{
    if (node != nullptr && endsWith(node, ".hang.invalid")) {
        HangingLookups& h = hanging();
        std::unique_lock lock(h.mutex);
        ++h.entered;
        h.changed.notify_all();
        h.changed.wait(lock, [&] { return h.released; });
        return EAI_NONAME;
    }
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, result);
}

namespace engine {
namespace {

TEST(CurlHangingLookupTest, ShutdownDoesNotWaitForANameLookupThatHangs)
{
    HangingLookups& h = hanging();
    auto backend = std::make_unique<CurlHttpBackend>();
    std::atomic<int> completions{0};
    HttpRequest request;
    request.url = "http://notice.hang.invalid/notice";
    backend->start(request, [&](HttpResponse) { ++completions; });
    {
        std::unique_lock lock(h.mutex);
        ASSERT_TRUE(h.changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return h.entered > 0;
        })) << "libcurl never looked the name up through this program's getaddrinfo";
    }

    // The lookup is let go only if shutdown has not come back long after it should have, so
    // that a shutdown which waits for it still ends the test, as a failure.
    std::atomic<bool> shutDown{false};
    bool shutDownBeforeRelease = false;
    std::thread watchdog([&] {
        std::unique_lock lock(h.mutex);
        h.changed.wait_for(lock, std::chrono::seconds(30), [&] { return shutDown.load(); });
        shutDownBeforeRelease = shutDown.load();
        h.released = true;
        h.changed.notify_all();
    });
    backend->shutdown();
    {
        std::lock_guard lock(h.mutex);
        shutDown = true;
        h.changed.notify_all();
    }
    watchdog.join();
    EXPECT_TRUE(shutDownBeforeRelease) << "shutdown waited for the hanging name lookup";
    backend.reset();
    EXPECT_EQ(completions.load(), 0);
}

}  // namespace
}  // namespace engine
