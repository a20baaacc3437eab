// What the build that packs the native library supplies: the engine backends of the process
// that loads it (the JVM host's, a phone's). The native entry points call it; the game does not
// know which backends it gets.
// NOTE: part of the app shell, its contract with the native host: the game declares it and
// hosts/jvm defines it, so besides AppShell.h it is the one game header a host includes.
#pragma once

#include <string>

class NativeHost {
public:
    // The engine shell's Java class whose static methods play the game's music and effects
    // (engine/backend/jni/JniAudio.h lists them).
    static constexpr const char* kSoundClass = "com/pemzo/tolvan/TolvanSound";

    // Before the first renderer init: the folder the game may write to (its save store lives
    // there) and the folder of the asset files; installs every backend besides the host calls.
    // Called on a Java thread: the sound class is looked up through its class loader.
    static void prepare(const std::string& writablePath, const std::string& assetPath);
};
