// The value carrier handed to action callbacks and notifications.
#include "game/battle/Packet.h"

Packet* Packet::create()
{
    return engine::createObject<Packet>();
}

bool Packet::init()
{
    if (!Node::init()) {
        return false;
    }
    value_ = 0.0f;
    tapId_ = 0;
    return true;
}
