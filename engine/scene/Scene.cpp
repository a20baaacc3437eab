// Scenes.
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

// Creates a scene as large as the director's window size, placed by its lower-left corner but
// scaled and rotated about its centre.
Scene* Scene::create()
{
    return createObject<Scene>();
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedInstance().getWinSize());
    return Node::init();
}

}  // namespace engine
