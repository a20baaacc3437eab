// Places rectangles in a square page, row by row: the atlas pages of the GL renderer.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace engine {

class ShelfPacker {
public:
    explicit ShelfPacker(int size) : size_(size) {}

    // The top left corner of a free `width` x `height` rectangle, now taken; nothing when the
    // page has no room for it.
    std::optional<std::pair<int, int>> place(int width, int height);
    // Every rectangle is free again.
    void clear();

private:
    struct Shelf {
        int y;
        int height;
        int used;  // pixels taken from the left
    };

    int size_;
    int nextY_ = 0;  // where the next shelf starts
    std::vector<Shelf> shelves_;
};

}  // namespace engine
