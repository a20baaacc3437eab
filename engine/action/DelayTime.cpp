// The waiting action.
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds)
{
    return createObject<DelayTime>(seconds);
}

}  // namespace engine
