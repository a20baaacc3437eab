// The one start-up path: what the phone's native entry points and the desktop hosts call.
// A host installs its engine backends (renderer, audio, store, HTTP, host calls, asset and
// writable folders) first, then calls these on its main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class AppShell {
public:
    // Where the notice page is fetched from (a host setting); before rendererInit.
    static void setNoticeUrl(std::string url);

    // The drawing surface exists, `width` x `height` pixels. The first call creates the
    // application and runs it (which builds the whole game); a later call means the GL context
    // was lost and recreated: the renderer forgets the old context's objects, textures reload,
    // "event_come_to_foreground" is posted, nothing is rebuilt.
    static void rendererInit(int width, int height);
    // The surface changed size (desktop window resized); the design area is fitted again.
    static void surfaceChanged(int width, int height);
    // One frame step of `dt` seconds (the host clamps real frame time; headless passes 1/60).
    static void drawFrame(float dt);

    // Touches in surface pixels, origin at the top left.
    static void touchBegan(int id, float x, float y);
    static void touchMoved(int id, float x, float y);
    static void touchEnded(int id, float x, float y);
    static void touchCancelled(int id, float x, float y);

    // Going to the background also has every commit so far synced to the disk.
    static void enterBackground();
    static void enterForeground();

    // The host's purchase completions; safe from any thread: a completion is counted in the
    // save before the call returns, and credited on the main thread in the next frame step (or
    // at the next start, when the process ends first). `tier` is 1, 3, 5 or 8.
    static void purchaseCompleted(int tier);
    static void purchaseCancelled();

    // The value the game plays with under a saved key ("GOLD"), from its save record, not the
    // store (which keeps the old value when a commit fails); nothing for a key it does not hold.
    // For a host that watches the game as a player would (the bot).
    static std::optional<std::int32_t> savedValue(std::string_view key);

    // True once rendererInit has started the application and it runs the game's scene.
    static bool isStarted();
    // Why the first rendererInit could not start the game, for the host to show: the first
    // picture the texture cache could not give ("picture not found: title.png"), else a general
    // line. Empty while the game runs or before rendererInit.
    static const std::string& startFailure();
};
