// The host's share dialog, which carries a text and the path of a picture.
#pragma once

class NativeCodeLauncher {
public:
    // Grants the share reward, then opens the dialog.
    static void openTweetDialog(const char* text, const char* imagePath);
};

// The dialog call itself, exported under its plain name for the host's native side. It is one
// more host call: through JNI when a JVM loaded the library, through the host-call table
// elsewhere (desktop, tests).
extern "C" __attribute__((visibility("default"))) void openTweetDialogJNI(const char* text,
                                                                          const char* imagePath);
