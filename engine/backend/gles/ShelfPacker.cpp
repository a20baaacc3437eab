// Shelf packing: a rectangle goes on the fitting shelf that wastes the least height, or opens a
// shelf of its own height below the others.
#include "engine/backend/gles/ShelfPacker.h"

namespace engine {

std::optional<std::pair<int, int>> ShelfPacker::place(int width, int height)
{
    if (width <= 0 || height <= 0 || width > size_ || height > size_) {
        return std::nullopt;
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.used + width <= size_ &&
            (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A shelf much taller than the rectangle wastes what is above it: a new one, while there is
    // room for one.
    const bool wasteful = best != nullptr && best->height > 2 * height;
    if ((best == nullptr || wasteful) && nextY_ + height <= size_) {
        shelves_.push_back({nextY_, height, 0});
        nextY_ += height;
        best = &shelves_.back();
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    const std::pair<int, int> corner{best->used, best->y};
    best->used += width;
    return corner;
}

void ShelfPacker::clear()
{
    nextY_ = 0;
    shelves_.clear();
}

}  // namespace engine
