// The list of every picture this generator draws: file name, size, what it shows, how to draw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Painter.h"
#include "common/TextProof.h"

struct PictureEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string shows;  // one line for the contact sheet and for whoever wires the picture up
    std::function<void(Painter&)> draw;
    // The parts of the picture that the game covers with its buttons and labels (common/
    // GameButtons.h); no text may meet them.
    std::vector<textproof::Cover> covers;
};

class Catalog {
public:
    void add(std::string name, int width, int height, std::string shows,
             std::function<void(Painter&)> draw, std::vector<textproof::Cover> covers = {});
    const std::vector<PictureEntry>& pictures() const { return pictures_; }
    // True when every name is unique and every size positive; names each offender on stderr.
    bool check() const;

private:
    std::vector<PictureEntry> pictures_;
};
