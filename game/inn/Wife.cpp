// The wife's poses.
#include "game/inn/Wife.h"

Wife* Wife::create()
{
    return engine::createObject<Wife>();
}

bool Wife::init()
{
    return initWithPicture("p_wife_1.png");
}

void Wife::frontStand()
{
    showPicture("p_wife_1.png");
}

void Wife::rearStand()
{
    showPicture("p_wife_2.png");
}

// Starts from the picture rearStand shows, so the gesture grows out of the pose facing away.
void Wife::launchSummon()
{
    playPictures("p_wife_2.png", "p_wife_3.png", false);
}
