// The application base: the three lifecycle callbacks a game answers, and the platform code.
#pragma once

namespace engine {

class Application {
public:
    // Platform codes as the engine reports them.
    enum class Platform { Unknown = 0, Ios = 1, Android = 3, Ipad = 5, Linux = 6 };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process (null before one is created).
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: calls the launch callback once. False when it reports failure.
    bool run();

    // What the host is; chosen once by the host at start-up (Linux unless told).
    static void setTargetPlatform(Platform platform);
    static Platform getTargetPlatform();
};

}  // namespace engine
