// The hide action.
#include "engine/action/Hide.h"

namespace engine {

Hide* Hide::create()
{
    return createObject<Hide>();
}

void Hide::update(float)
{
    target_->setVisible(false);
}

}  // namespace engine
