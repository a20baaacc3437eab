// The list of every picture this generator draws: file name, size, what it shows, how to draw.
#include "Catalog.h"

#include <cstdio>
#include <set>

// Appends without checking anything; a repeated name or a bad size comes to light only when
// check() runs.
void Catalog::add(std::string name, int width, int height, std::string shows,
                  std::function<void(Painter&)> draw, std::vector<textproof::Cover> covers)
{
    pictures_.push_back(
        {std::move(name), width, height, std::move(shows), std::move(draw), std::move(covers)});
}

bool Catalog::check() const
{
    // The loop carries on after a fault, so one run names every offender.
    bool ok = true;
    std::set<std::string> seen;
    for (const PictureEntry& picture : pictures_) {
        // insert() returns false in second for a name already seen, so the first picture of a name
        // passes.
        if (!seen.insert(picture.name).second) {
            std::fprintf(stderr, "[assetgen] picture listed twice: %s\n", picture.name.c_str());
            ok = false;
        }
        if (picture.width <= 0 || picture.height <= 0) {
            std::fprintf(stderr, "[assetgen] picture without a size: %s\n", picture.name.c_str());
            ok = false;
        }
    }
    return ok;
}
