// The title phase of the main layer: shown at every start, whatever the saved status.
#include "engine/core/TextureCache.h"
#include "game/daycycle/GameLayer.h"
#include "game/sound/SoundManager.h"

void GameLayer::startTitleFase()
{
    SoundManager::sharedInstance()->startOpeningBGM();
    if (engine::Texture2D* title = engine::TextureCache::sharedInstance().addImage("title.png")) {
        titlePicture_->setTexture(title);
    }
    titlePicture_->setVisible(true);
}
