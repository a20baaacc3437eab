// The son's poses.
#include "game/inn/Son.h"

Son* Son::create()
{
    return engine::createObject<Son>();
}

bool Son::init()
{
    return initWithPicture("p_son_1.png");
}

void Son::frontStand()
{
    stopPictures();
    showPicture("p_son_1.png");
}

// Pictures 2 and 3 take turns, repeating until another pose calls stopPictures.
void Son::rearWalk()
{
    stopPictures();
    playPictures("p_son_2.png", "p_son_3.png", true);
}

void Son::arousalRearStand()
{
    stopPictures();
    showPicture("p_son_4.png");
}

// The walk begins with the picture arousalRearStand shows and repeats like rearWalk.
void Son::arousalRearWalk()
{
    stopPictures();
    playPictures("p_son_4.png", "p_son_5.png", true);
}
