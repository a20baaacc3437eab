// The share dialog over JNI, kept apart so that only this part of the game sees jni.h.
#pragma once

class JniTweetDialog {
public:
    static constexpr const char* kMethod = "openTweetDialog";
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

    // Calls the host's "openTweetDialog" through the JavaVM. False, doing nothing, when the
    // process has no JavaVM; true otherwise, also when a step failed (it is logged then).
    static bool open(const char* text, const char* imagePath);
};
