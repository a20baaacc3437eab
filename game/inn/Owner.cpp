// The innkeeper's poses.
#include "game/inn/Owner.h"

// Starts the figure facing left and swaps whole pictures per pose; a missing picture keeps the
// last pose.
Owner* Owner::create()
{
    return engine::createObject<Owner>();
}

bool Owner::init()
{
    return initWithPicture("owner_01.png");
}

void Owner::leftStand()
{
    showPicture("owner_01.png");
}

void Owner::frontStand()
{
    showPicture("p_owner_3.png");
}

void Owner::rearStand()
{
    showPicture("p_owner_4.png");
}
