// Entry of the browser build: the page's address gives the flags (see index.html).
#include <iostream>

#include "hosts/common/HostOptions.h"
#include "hosts/web/WebGame.h"

int main(int argc, char** argv)
{
    common::HostOptions options;
    std::string error;
    if (!common::HostOptions::parse(argc, argv, options, error)) {
        std::cerr << "tolvan: " << error << std::endl;
        return 2;
    }
    return web::WebGame::run(options, std::cout, std::cerr);
}
