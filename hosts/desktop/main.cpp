// Entry of `tolvan`: the window game, or with --headless the script runner.
#include <iostream>

#include "hosts/common/FileNames.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopPaths.h"
#include "hosts/desktop/HeadlessRunner.h"

// Parses the options, answers help or version and leaves, and otherwise hands over to one of three
// ways to run: headless, window or demo. The exit status is that of the chosen run, or 2 when the
// options cannot be parsed. Help is tested before version, so it wins when both are given.
int main(int argc, char** argv)
{
    common::HostOptions options;
    std::string error;
    if (!common::HostOptions::parse(argc, argv, options, error)) {
        std::cerr << "tolvan: " << error << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << common::HostOptions::helpText();
        return 0;
    }
    if (options.version) {
        std::cout << "tolvan " << TOLVAN_VERSION << std::endl;
        return 0;
    }
    if (options.headless) {
        return desktop::HeadlessRunner::runHeadless(options, std::cout, std::cerr);
    }
    if (desktop::DesktopGame::hasDisplay()) {
        const int status = desktop::DesktopGame::run(options, std::cout, std::cerr);
        // Even with a display reported, run can still answer kNoDisplay; only that status falls
        // through to the demo, and any other ends the program.
        if (status != desktop::DesktopGame::kNoDisplay) {
            return status;
        }
    }
    const std::string folder =
        desktop::DesktopPaths::picturesFolder() + "demo-" + common::FileNames::timeStamp() + "/";
    std::cout << "tolvan: no display to open a window on; playing a short headless demo "
                 "instead, its screenshots go to "
              << folder << std::endl;
    return desktop::HeadlessRunner::runDemo(options, folder, std::cout, std::cerr);
}
