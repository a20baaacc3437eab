// A region of a texture: what one sprite shows.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is in image pixels, origin at the image's top left.
    static SpriteFrame* create(const std::string& file, Rect rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, Rect rect);
    bool init(Texture2D* texture, Rect rect);

    Texture2D* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine
