// The share dialog: the reward first, then the host call.
#include "game/host/NativeCodeLauncher.h"

#include <string>

#include "engine/core/HostCalls.h"
#include "game/battle/BattleEnd.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/RootViewManager.h"

// Grants the share reward and opens the host's share dialog. The reward does not depend on what
// the player does there, since the host call returns nothing.
void NativeCodeLauncher::openTweetDialog(const char* text, const char* imagePath)
{
    GameLayer::sharedInstance()->battleEnd().twitReward();
    openTweetDialogJNI(text, imagePath);
}

extern "C" void openTweetDialogJNI(const char* text, const char* imagePath)
{
    // Both pointers must be non-null, because strings are built from them here.
    engine::HostCalls::sharedInstance().callStaticVoid(
        {RootViewManager::kHostClass,
         "openTweetDialog",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string(text), std::string(imagePath)}});
}
