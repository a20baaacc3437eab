// Sprites and their quads.
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

// Gives sprites their picture and turns each one into a textured quad when the tree is drawn. The
// factories that take a picture end in initWithTexture, which stores the texture and has
// setTextureRect derive the content size from the rectangle. Drawing then uses both: the content
// size places the corners in target space, while the rectangle picks the part of the texture they
// show.
Rect wholeTexture(const Texture2D* texture)
{
    return {0.0f, 0.0f, static_cast<float>(texture->getPixelWidth()),
            static_cast<float>(texture->getPixelHeight())};
}

}  // namespace

Sprite* Sprite::create()
{
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = createObject<Sprite>();
    return sprite != nullptr && sprite->initWithFile(file) ? sprite : nullptr;
}

Sprite* Sprite::create(const std::string& file, Rect rect)
{
    Sprite* sprite = createObject<Sprite>();
    return sprite != nullptr && sprite->initWithFile(file, rect) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect)
{
    Sprite* sprite = createObject<Sprite>();
    return sprite != nullptr && sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    return createWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

bool Sprite::initWithTexture(Texture2D* texture, Rect rect)
{
    if (texture == nullptr) {
        return false;
    }
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::sharedInstance().addImage(file);
    return texture != nullptr && initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& file, Rect rect)
{
    // A failed load arrives here as null and initWithTexture refuses it; the overload above checks
    // first because wholeTexture reads the texture's size.
    return initWithTexture(TextureCache::sharedInstance().addImage(file), rect);
}

void Sprite::setTexture(Texture2D* texture)
{
    texture_ = texture;
    // Null takes the picture away but keeps the old rectangle and content size, so the node's box
    // stays while nothing is drawn.
    if (texture != nullptr) {
        setTextureRect(wholeTexture(texture));
    }
}

void Sprite::setTextureRect(Rect rect)
{
    rect_ = rect;
    // Only the content size is divided: with a factor of 2, a 128 x 64 pixel rectangle gives a 64
    // x 32 point box, while rect_ stays in pixels for the texture coordinates.
    const float scale = Director::sharedInstance().getContentScaleFactor();
    setContentSize({rect.size.width / scale, rect.size.height / scale});
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame != nullptr && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::draw(QuadList& out, const AffineTransform& t, const Rect& bounds)
{
    if (!texture_ || getOpacity() == 0) {
        return;
    }
    const Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    // Corners of the box (0, 0)-(w, h) after the full transform.
    const Vec2 bl{t.tx, t.ty};
    const Vec2 br{t.a * w + t.tx, t.b * w + t.ty};
    const Vec2 tl{t.c * h + t.tx, t.d * h + t.ty};
    const Vec2 tr{t.a * w + t.c * h + t.tx, t.b * w + t.d * h + t.ty};
    // Rotation or mirroring can make any corner the outermost one, so all four are compared.
    const float minX = std::min({bl.x, br.x, tl.x, tr.x});
    const float maxX = std::max({bl.x, br.x, tl.x, tr.x});
    const float minY = std::min({bl.y, br.y, tl.y, tr.y});
    const float maxY = std::max({bl.y, br.y, tl.y, tr.y});
    // Tested before the texture data is asked for, so a sprite out of view causes no decoding. A
    // box that just touches the edge is still drawn.
    if (maxX < bounds.minX() || minX > bounds.maxX() || maxY < bounds.minY() ||
        minY > bounds.maxY()) {
        return;
    }
    // The first draw decodes the picture; one that cannot be decoded shows nothing.
    const std::uintptr_t handle = texture_->getData().handle;
    if (texture_->hasFailed()) {
        return;
    }
    const float texW = static_cast<float>(texture_->getPixelWidth());
    const float texH = static_cast<float>(texture_->getPixelHeight());
    // In a 256 pixel wide texture, a region from x 32 to 96 gives u0 = 0.125 and u1 = 0.375;
    // flipX_ swaps the two and leaves the corners alone.
    float u0 = rect_.minX() / texW;
    float u1 = rect_.maxX() / texW;
    float v0 = rect_.minY() / texH;  // top edge of the region: image rows grow downwards
    float v1 = rect_.maxY() / texH;
    if (flipX_) {
        std::swap(u0, u1);
    }
    if (flipY_) {
        std::swap(v0, v1);
    }
    const Color3B tint = getColor();
    const Color4B color{tint.r, tint.g, tint.b, getOpacity()};
    // Appended only after the last early return, so the list never keeps a half-filled quad.
    Quad& q = out.emplace_back();
    q.texture = texture_.get();
    q.textureHandle = handle;
    q.topLeft = {tl, u0, v0, color};
    q.bottomLeft = {bl, u0, v1, color};
    q.topRight = {tr, u1, v0, color};
    q.bottomRight = {br, u1, v1, color};
}

}  // namespace engine
