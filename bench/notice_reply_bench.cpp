// Times the notice reply's parse at its worst: a reply that fills the HTTP reply cap with the
// opening brackets of arrays nested one in another, which the parser meets on the main thread
// in the frame step that delivers the reply.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/HttpClient.h"
#include "engine/core/JsonReader.h"

int main()
{
    constexpr int kRuns = 200;
    const std::string reply(engine::HttpLimits{}.maxReplyBytes - 1, '[');
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const bool parsed = engine::JsonReader::parse(reply, &error).has_value();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (parsed) {
            std::printf("the reply parsed, which it must not\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("figure notice_deep_reply_ms %.4f ms\n", times[times.size() / 2]);
    std::printf("figure notice_deep_reply_max_ms %.4f ms\n", times.back());
    return 0;
}
