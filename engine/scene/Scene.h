// The root of a drawn tree. The director can run any node as its scene; this one is the usual
// full-screen container.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
