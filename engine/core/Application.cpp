// The application singleton and the platform code the host chose.
#include "engine/core/Application.h"

#include <cassert>

namespace engine {

namespace {

Application* sharedApp = nullptr;
// Independent of the application object, so a host can set it before creating one.
Application::Platform targetPlatform = Application::Platform::Linux;

}  // namespace

Application::Application()
{
    // The base constructor registers the object, so sharedApplication() already answers while the
    // derived constructor runs.
    assert(sharedApp == nullptr && "only one application per process");
    sharedApp = this;
}

Application::~Application()
{
    // Only the registered object clears the pointer, so that destroying another one would leave it
    // in place.
    if (sharedApp == this) {
        sharedApp = nullptr;
    }
}

Application* Application::sharedApplication()
{
    return sharedApp;
}

bool Application::run()
{
    return applicationDidFinishLaunching();
}

void Application::setTargetPlatform(Platform platform)
{
    targetPlatform = platform;
}

Application::Platform Application::getTargetPlatform()
{
    return targetPlatform;
}

}  // namespace engine
