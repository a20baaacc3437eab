// The host's share dialog, which carries a text and the path of a picture.
#pragma once

class NativeCodeLauncher {
public:
    static constexpr const char* kLogTag = "NativeCodeLauncher";

    // Grants the share reward, then opens the dialog.
    static void openTweetDialog(const char* text, const char* imagePath);
};

// The dialog call itself, exported under its plain name for the host's native side. With a
// JavaVM it goes straight through JNI; without one (desktop, tests) through the host-call table.
extern "C" __attribute__((visibility("default"))) void openTweetDialogJNI(const char* text,
                                                                          const char* imagePath);
