// Texture regions.
#include "engine/scene/SpriteFrame.h"

#include "engine/core/TextureCache.h"

namespace engine {

// Pairs a texture, which it keeps referenced, with a pixel rectangle; both ways of creating a
// frame end in init, which fails when the texture is null.
SpriteFrame* SpriteFrame::create(const std::string& file, Rect rect)
{
    return createWithTexture(TextureCache::sharedInstance().addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, Rect rect)
{
    return createObject<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, Rect rect)
{
    texture_ = texture;
    rect_ = rect;
    return texture != nullptr;
}

}  // namespace engine
