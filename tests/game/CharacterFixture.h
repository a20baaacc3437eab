// The headless game fixture with the few helpers the tests of the figures and the guest board
// share: a node put on stage, the picture a sprite shows, steps sampled in seconds.
#pragma once

#include <string>

#include "GameFixture.h"
#include "engine/scene/Sprite.h"

class CharacterFixture : public gametest::GameFixture {
protected:
    // Puts a freshly created node into the running scene, which keeps it alive and runs its
    // actions.
    template <class T>
    T* onStage(T* node)
    {
        EXPECT_NE(node, nullptr);
        if (node != nullptr) {
            scene().addChild(node);
        }
        return node;
    }

    static void steps(int frames) { stepFrames(frames); }
    static void seconds(float s) { stepSeconds(s); }

    // The file name of the picture a sprite shows.
    static std::string pictureOf(const engine::Sprite* sprite)
    {
        return sprite->getTexture() != nullptr ? sprite->getTexture()->getName() : "";
    }
};
