// The top menu layer above the main layer; it holds nothing, so it never takes a touch.
#pragma once

#include "engine/scene/Node.h"

class GameMenu : public engine::Node {
public:
    static GameMenu* create();
    bool init() override;

    void openMenu();
};
