// Entry of the browser build: the page's address gives the flags (see index.html).
#include <iostream>

#include "hosts/desktop/DesktopOptions.h"
#include "hosts/web/WebGame.h"

int main(int argc, char** argv)
{
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::DesktopOptions::parse(argc, argv, options, error)) {
        std::cerr << "tolvan: " << error << std::endl;
        return 2;
    }
    return web::WebGame::run(options, std::cout, std::cerr);
}
