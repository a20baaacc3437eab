// The shared picture handling of the innkeeper's family.
#include "game/inn/FamilyFigure.h"

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"

// Gives a figure a single child sprite and changes its look by swapping the texture or running a
// two-picture animation on it. initWithPicture must succeed first, since the other methods use the
// sprite unchecked.
bool FamilyFigure::initWithPicture(const char* file)
{
    if (!Node::init()) {
        return false;
    }
    sprite_ = engine::Sprite::create(file);
    if (!sprite_) {
        return false;
    }
    sprite_->setAnchorPoint({0.5f, 0.5f});
    addChild(sprite_, 0);
    return true;
}

// A picture that cannot be loaded leaves the current one in place.
void FamilyFigure::showPicture(const char* file)
{
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        sprite_->setTexture(texture);
    }
}

// One pass takes 2 x 0.4 = 0.8 seconds. An animation already running is not stopped here; call
// stopPictures first to replace it.
void FamilyFigure::playPictures(const char* first, const char* second, bool forever)
{
    engine::Animation* pictures = engine::Animation::create();
    pictures->setDelayPerUnit(kFrameDelay);
    for (const char* file : {first, second}) {
        pictures->addSpriteFrame(
            engine::SpriteFrame::create(file, engine::Rect(0.0f, 0.0f, kCellSize, kCellSize)));
    }
    engine::Animate* play = engine::Animate::create(pictures);
    if (play == nullptr) {
        return;  // neither picture could be loaded; the texture cache has said so
    }
    if (forever) {
        sprite_->runAction(engine::RepeatForever::create(play));
    } else {
        sprite_->runAction(play);
    }
}

// Stops the actions of the sprite only; those run on the figure node itself, such as a walk, go
// on.
void FamilyFigure::stopPictures()
{
    sprite_->stopAllActions();
}
