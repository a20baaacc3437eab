// The stage: "bg.png" from the living quarters up to the sky, and the shared-stage record.
#include "game/ui/Stage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kBackground = "bg.png";
// The background's lower-left corner: the living quarters' floor lies this far below the inn.
constexpr float kBackgroundY = -808.0f;

engine::RefPtr<Stage>& sharedStage()
{
    static engine::RefPtr<Stage> stage;
    return stage;
}

}  // namespace

Stage* Stage::create()
{
    return engine::createObject<Stage>();
}

Stage* Stage::sharedInstance()
{
    if (!sharedStage()) {
        create();
    }
    return sharedStage().get();
}

bool Stage::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (background == nullptr) {
        engine::Log::error("ui", "stage picture %s missing", kBackground);
        return false;
    }
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    background->setPosition(0.0f, kBackgroundY);
    addChild(background, 0);
    sharedStage() = this;
    return true;
}
