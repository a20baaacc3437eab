// A node that shows a rectangle of a texture; its content size is the rectangle's size.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Texture rectangles are in image pixels with the origin at the image's top left (as sprite
// sheets are described). The anchor point starts at the centre. The quad's colour is the tint
// with the opacity as alpha; a fully transparent sprite emits no quad.
class Sprite : public Node {
public:
    // No texture: draws nothing until given one.
    static Sprite* create();
    // The whole picture; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite() { addKind(NodeKind::Sprite); }
    bool init() override;
    bool initWithTexture(Texture2D* texture, Rect rect);
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, Rect rect);

    // Shows the whole new picture (the rectangle becomes the picture); call setTextureRect
    // afterwards to show a part of it.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Cuts another rectangle of the current texture; the content size follows.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }
    // Texture and rectangle of the frame.
    void setDisplayFrame(SpriteFrame* frame);
    // True when the sprite shows exactly that frame's texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Mirrors the picture inside the sprite's box (the transform is unchanged).
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

protected:
    void draw(QuadList& out, const AffineTransform& transform, const Rect& bounds) override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
