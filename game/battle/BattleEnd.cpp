// The battle-end menu's buttons that lead to the host, and their rewards.
#include "game/battle/BattleEnd.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"

namespace {

constexpr const char* kShareText =
    "この発想はなかった！宿屋経営×タワーディフェンス【Tolvan】 "
    "https://play.google.com/store/apps/details?id=com.pemzo.tolvan";
constexpr std::int32_t kShareReward = 50;
constexpr std::int32_t kReviewReward = 500;
// The review reward is offered from chapter 10 on.
constexpr std::int32_t kReviewRewardFirstStage = 10;

}  // namespace

void BattleEnd::tapTweet()
{
    SoundManager::sharedInstance()->soundTap1();
    std::string path;
    if (GameApplication::saveScreenShot()) {
        path = engine::FileUtils::sharedInstance().getWritablePath() +
               GameApplication::kScreenShotFile;
    } else {
        // An older picture may still lie at the path; sharing it would show another day.
        engine::Log::warn("share", "the share picture could not be written; sharing the text");
    }
    NativeCodeLauncher::openTweetDialog(kShareText, path.c_str());
}

void BattleEnd::twitReward()
{
    if (!screen_.shareBadge || !screen_.shareBadge->isVisible()) {
        return;
    }
    Setting* setting = Setting::sharedInstance();
    const Setting::Transaction reward;
    setting->saveTwitFlag(true);
    // After a lost night the gold is held aside; the next day's fade writes it back.
    if (day_.battleLost) {
        day_.battleGold += kShareReward;
    } else {
        setting->saveGold(setting->gold() + kShareReward);
    }
    if (screen_.goldWindow) {
        screen_.goldWindow->updateWindow();
    }
    screen_.shareBadge->setVisible(false);
}

void BattleEnd::tapReview()
{
    Setting* setting = Setting::sharedInstance();
    if (!setting->isWritedReview() && setting->currentStage() >= kReviewRewardFirstStage) {
        const Setting::Transaction reward;
        setting->saveReviewFlag(true);
        if (day_.battleLost) {
            day_.battleGold += kReviewReward;
            setting->saveGold(day_.battleGold);
        } else {
            setting->saveGold(setting->gold() + kReviewReward);
        }
        if (screen_.goldWindow) {
            screen_.goldWindow->updateWindow();
        }
        if (screen_.reviewBadge) {
            screen_.reviewBadge->setVisible(false);
        }
    }
    SoundManager::sharedInstance()->soundTap1();
    RootViewManager::postReview();
}
