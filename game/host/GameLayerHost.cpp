// The main layer's buttons that lead to the host (share, review, ranking, other apps), their
// rewards, and the one-line forwards that action sequences call.
#include <string>

#include "engine/core/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/AdViewManager.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"

namespace {

// Turns button taps into a sound and a host call, and pays gold for two of them. A share tap saves
// a screenshot and goes through NativeCodeLauncher, which calls back into twitReward before the
// dialog opens; the review reward is paid in the tap itself. For both rewards battleLost_ decides
// whether the amount is added to the saved gold or to battleGold_. Ranking and other apps do
// nothing during the tutorial.
constexpr const char* kShareText =
    "この発想はなかった！宿屋経営×タワーディフェンス【Tolvan】 "
    "https://play.google.com/store/apps/details?id=com.pemzo.tolvan";
constexpr std::int32_t kShareReward = 50;
constexpr std::int32_t kReviewReward = 500;
// The review reward is offered from chapter 10 on.
constexpr std::int32_t kReviewRewardFirstStage = 10;

}  // namespace

void GameLayer::tapTweet()
{
    SoundManager::sharedInstance()->soundTap1();
    GameApplication::saveScreenShot();
    // The path is built from the same kScreenShotFile constant the application class provides, and
    // the picture has to be saved before the dialog is given its path.
    const std::string path =
        engine::FileUtils::sharedInstance().getWritablePath() + GameApplication::kScreenShotFile;
    NativeCodeLauncher::openTweetDialog(kShareText, path.c_str());
}

void GameLayer::twitReward()
{
    // The visible badge is the claim ticket: without it nothing is paid, and hiding it below makes
    // a second call return here.
    if (!shareBadge_ || !shareBadge_->isVisible()) {
        return;
    }
    Setting* setting = Setting::sharedInstance();
    setting->saveTwitFlag(true);
    // After a lost night the gold is held aside; the next day's fade writes it back.
    if (battleLost_) {
        battleGold_ += kShareReward;
    } else {
        setting->saveGold(setting->gold() + kShareReward);
    }
    if (goldWindow_) {
        goldWindow_->updateWindow();
    }
    shareBadge_->setVisible(false);
}

void GameLayer::tapReview()
{
    Setting* setting = Setting::sharedInstance();
    // Stage 9 pays nothing, stage 10 pays 500 once, since the flag is saved along with the
    // payment. The review page opens in either case.
    if (!setting->isWritedReview() && setting->currentStage() >= kReviewRewardFirstStage) {
        setting->saveReviewFlag(true);
        if (battleLost_) {
            battleGold_ += kReviewReward;
            setting->saveGold(battleGold_);
        } else {
            setting->saveGold(setting->gold() + kReviewReward);
        }
        if (goldWindow_) {
            goldWindow_->updateWindow();
        }
        if (reviewBadge_) {
            reviewBadge_->setVisible(false);
        }
    }
    SoundManager::sharedInstance()->soundTap1();
    RootViewManager::postReview();
}

void GameLayer::tapRanking()
{
    if (Setting::sharedInstance()->isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::showOnlineRanking();
}

void GameLayer::tapOtherApps()
{
    if (Setting::sharedInstance()->isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::loadOtherApps();
}

void GameLayer::showIconAd()
{
    AdViewManager::showIconAd();
}

void GameLayer::hideLargeAd()
{
    AdViewManager::hideLargeAd();
}

void GameLayer::showInterstitialAd()
{
    // The interstitial call belongs to RootViewManager; AdViewManager has only the icon and large
    // slots.
    RootViewManager::showInterstitialAd();
}
