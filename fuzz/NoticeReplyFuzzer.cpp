// The notice page's reply as the root layer handles it: any bytes as the body of a reply that
// succeeded, and the same bytes as a failure's error text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HttpClient.h"
#include "game/app/BaseScene.h"

namespace {

struct Root {
    Root()
    {
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        auto recording = std::make_unique<engine::RecordingHostCalls>();
        calls = recording.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(recording));
        // A bare root layer: the reply needs none of the game it normally carries.
        scene = new BaseScene;
    }
    BaseScene* scene;
    engine::RecordingHostCalls* calls;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Root root;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::HttpResponse reply;
    reply.succeeded = true;
    reply.statusCode = 200;
    reply.body = bytes;
    root.scene->onHttpRequestCompleted(reply);
    engine::HttpResponse failure;
    failure.errorText = bytes;
    root.scene->onHttpRequestCompleted(failure);
    root.calls->takeCalls();
    return 0;
}
