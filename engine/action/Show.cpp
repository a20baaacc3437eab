// The show action.
#include "engine/action/Show.h"

namespace engine {

Show* Show::create()
{
    return createObject<Show>();
}

void Show::update(float)
{
    target_->setVisible(true);
}

}  // namespace engine
