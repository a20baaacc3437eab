// What the innkeeper, his wife and their son have in common: one sprite whose picture is swapped
// for a pose or animated from two pictures.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class FamilyFigure : public engine::Node {
public:
    static constexpr float kFrameDelay = 0.4f;  // seconds per animated picture
    static constexpr float kCellSize = 80.0f;   // animations show the top-left cell of a picture

    engine::Sprite* getSprite() const { return sprite_.get(); }

protected:
    // Builds the sprite, centred on the node, from the first picture.
    bool initWithPicture(const char* file);
    // Swaps the whole picture; a running animation goes on.
    void showPicture(const char* file);
    // Plays the two pictures once, or for ever.
    void playPictures(const char* first, const char* second, bool forever);
    void stopPictures();

private:
    engine::RefPtr<engine::Sprite> sprite_;
};
