// The win's rewards and the item drop, the walk home, the battle-end menu and its buttons, and
// the hand-over from the night to the next phase.
#include "game/battle/BattleEnd.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "game/app/GameApplication.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/RewardWindow.h"
#include "game/battle/Torii.h"
#include "game/host/AdViewManager.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/StageSelectWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/WaveWindow.h"

namespace {

// Indexed by the stage just won.
constexpr std::array<std::int32_t, BattleEnd::kLastStage + 1> kStageGoldReward = {
    0,   200, 300, 400, 300, 400,  500, 400,  500,  600,  500,  600,  700,  600,  700, 800,
    700, 800, 900, 800, 900, 1000, 900, 1000, 1100, 1000, 1100, 1200, 1100, 1200, 3000};
// Each one held adds a tenth to the stage's gold.
constexpr int kGoldItem = 8;
constexpr double kGoldPerItem = 0.1;
// Every third stage pays this much experience per third.
constexpr std::int32_t kThirdStageExp = 20;

// The drop: none up to this draw; then most drops are one of the eight common items, the rest
// one of the four rare ones. Nobody gets a fifth of an item from a drop.
constexpr float kNoDropDraw = 0.7f;
constexpr float kCommonShare = 8.0f;
constexpr float kCommonItems = 8.0f;
constexpr float kRareItems = 4.0f;
constexpr int kFirstRareItem = 8;
constexpr std::int32_t kMostHeldForDrop = 3;
constexpr float kItemBannerSeconds = 1.6f;

// The walk home: the doors stay shut 0.3 s for each member walking and three more.
constexpr float kWalkStepSeconds = 0.3f;
constexpr int kWalkExtraSteps = 3;

constexpr float kMenuFadeIn = 0.4f;
constexpr float kMenuDelay = 0.5f;
// The review badge beside the menu shows from this stage on, one later after a win, whose
// stage has already advanced.
constexpr std::int32_t kReviewBadgeStageAfterLoss = 10;
constexpr std::int32_t kReviewBadgeStageAfterWin = 11;

constexpr float kLostCurtainDelay = 0.4f;
constexpr float kSleepSeconds = 3.0f;
constexpr float kMorningFadeOut = 1.2f;
constexpr float kStoryFadeIn = 0.4f;
// The guided night always leaves its innkeeper with this much.
constexpr std::int32_t kTutorialGold = Setting::kStartingGold;

// The night skies the clean-up takes away: outer door shut, outer door opened.
constexpr int kSkyDoorShut = 1;
constexpr int kSkyDoorOpen = 2;

constexpr const char* kShareText =
    "この発想はなかった！宿屋経営×タワーディフェンス【Tolvan】 "
    "https://play.google.com/store/apps/details?id=com.pemzo.tolvan";
constexpr std::int32_t kShareReward = 50;
constexpr std::int32_t kReviewReward = 500;
// The review reward is offered from chapter 10 on.
constexpr std::int32_t kReviewRewardFirstStage = 10;

}  // namespace

std::int32_t BattleEnd::stageGoldReward(std::int32_t stage)
{
    if (stage < 0 || stage > kLastStage) {
        return 0;
    }
    return kStageGoldReward[static_cast<std::size_t>(stage)];
}

void BattleEnd::raiseBattleEndFlag()
{
    // Everything the win pays is kept together, so a restart after this moment keeps it all.
    const Setting::Transaction win;
    const std::int32_t stage = setting_.currentStage();
    checkBattleEndReward();
    setting_.saveFirstChallenge(true);
    setting_.addDay(1);
    const std::int32_t next = stage >= kLastStage ? kEveryStageDone : stage + 1;
    setting_.saveCurrentStage(next);
    if (next >= setting_.releaseStage()) {
        setting_.saveReleaseStage(next);
    }
}

void BattleEnd::checkBattleEndReward()
{
    const std::int32_t stage = setting_.currentStage();
    // In 64 bits, so that no stage a save may hold overflows the reward.
    const std::int64_t wide = stage;
    std::int64_t exp = stage == setting_.releaseStage() ? 4 * wide : 2 * wide;
    if (setting_.isFirstChallenge()) {
        exp += 2 * wide;
    }
    if (day_.mainDoorUnhurt) {
        exp += 2 * wide;
    }
    if (stage % 3 == 0) {
        exp += wide / 3 * kThirdStageExp;
    }
    const std::int32_t gold = static_cast<std::int32_t>(
        static_cast<double>(stageGoldReward(stage)) *
        (1.0 + kGoldPerItem * static_cast<double>(setting_.loadItemCount(kGoldItem))));
    setting_.addGold(gold);
    screen_.goldWindow->updateWindow();
    engine::Log::debug("reward exp %lld", static_cast<long long>(exp));
    engine::Log::debug("reward gold %d", gold);
    screen_.rewardWindow->openWindow(Setting::kMemberExpRange.sum(0, exp), gold);

    for (const auto& guest : screen_.battleCustomers) {
        const std::int32_t kind = guest->getKind();
        // Guests who never fight on their own earn nothing: the traveller, the merchant, nobody.
        if (kind == unitkind::kTraveller || kind == unitkind::kMerchant ||
            kind == Setting::kEmptyMember || !guest->hasFought()) {
            continue;
        }
        const int party = guest->getPartySlot();
        const int member = guest->getMemberSlot();
        setting_.addPartyMemberExp(party, member, exp);
        engine::Log::debug("currentExp + rewardExp %d", setting_.loadPartyMemberExp(party, member));
        // The rule allows one level a battle, whatever the experience.
        const std::int32_t level = setting_.loadMemberLevelFromTheExp(party, member);
        if (level > setting_.loadPartyMemberLevel(party, member)) {
            setting_.savePartyMemberLevel(party, member, level);
            guest->levelUp();
        }
    }
}

void BattleEnd::tapRewardWindow()
{
    checkBattleEndItem();
}

void BattleEnd::checkBattleEndItem()
{
    if (engine::Random::nextFloat() <= kNoDropDraw) {
        moveEndBattlePosition();
        return;
    }
    const bool common = 10.0f * engine::Random::nextFloat() < kCommonShare;
    const float pick = engine::Random::nextFloat();
    const int item = common ? static_cast<int>(kCommonItems * pick)
                            : static_cast<int>(kRareItems * pick) + kFirstRareItem;
    const std::int32_t held = setting_.loadItemCount(item);
    if (held > kMostHeldForDrop) {
        moveEndBattlePosition();
        return;
    }
    SoundManager::sharedInstance()->soundBoxOpen();
    setting_.addItemCount(item, 1);
    engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(
        screenparts::numberedPicture("w_get_%02d.png", item + 1));
    if (picture != nullptr) {
        screen_.itemGetBanner->setTexture(picture);
    }
    screen_.itemGetBanner->setVisible(true);
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kItemBannerSeconds),
                                 engine::CallFunc::create([this] { moveEndBattlePosition(); })));
}

void BattleEnd::moveEndBattlePosition()
{
    hidePlacedFighters();
    // A party already walking home has its door sequence running; the others walk now, and
    // the menu waits for the longest walk.
    int mostWalking = 0;
    bool anyWalked = false;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (guests_.isReturning(room)) {
            continue;
        }
        const std::optional<int> turns =
            guests_.turnBackRoom(room, GuestFighters::WalkHome::BattleEnd);
        if (turns.has_value()) {
            anyWalked = true;
            mostWalking = std::max(mostWalking, *turns);
        }
    }
    if (anyWalked) {
        SoundManager::sharedInstance()->soundRun();
    }
    const float wait = kWalkStepSeconds * static_cast<float>(mostWalking + kWalkExtraSteps);
    auto* music = engine::CallFunc::create([] { SoundManager::sharedInstance()->stopBGM(); });
    if (setting_.currentStage() < kEveryStageDone) {
        layer_.runAction(
            engine::Sequence::create(engine::DelayTime::create(wait), music,
                                     engine::CallFunc::create([this] { showSelectStageItem(); })));
        return;
    }
    screen_.stageClearBanner->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), music,
        engine::CallFunc::create([this] { tapBattleEnd(); }), engine::Hide::create()));
}

void BattleEnd::showSelectStageItem()
{
    screen_.stageClearBanner->setVisible(false);
    screen_.defeatBanner->setVisible(false);
    screen_.itemGetBanner->setVisible(false);
    screen_.battleEndCatcher->setVisible(false);
    AdViewManager::showLargeAd();
    screen_.fadeCurtain->runAction(
        engine::Sequence::create(engine::Show::create(), engine::FadeIn::create(kMenuFadeIn)));
    screen_.battleEndMenu->runAction(
        engine::Sequence::create(engine::DelayTime::create(kMenuDelay), engine::Show::create()));
    const std::int32_t badgeStage =
        day_.battleLost ? kReviewBadgeStageAfterLoss : kReviewBadgeStageAfterWin;
    screen_.reviewBadge->setVisible(!setting_.isWritedReview() &&
                                    setting_.currentStage() >= badgeStage);
    screen_.shareBadge->setVisible(true);
}

void BattleEnd::tapBattleEndMenu()
{
    SoundManager::sharedInstance()->soundTap1();
    showSelectStageItem();
}

void BattleEnd::tapNextDay()
{
    SoundManager::sharedInstance()->soundTap1();
    screen_.battleEndMenu->setVisible(false);
    tapBattleEnd();
}

void BattleEnd::tapStageSelect()
{
    SoundManager::sharedInstance()->soundWindow();
    screen_.battleEndMenu->setVisible(false);
    screen_.stageSelectWindow->setVisible(true);
    screen_.stageSelectWindow->openWindow(setting_.currentStage());
}

void BattleEnd::closeStageSelect()
{
    screen_.stageSelectWindow->tapClose();
    screen_.battleEndMenu->setVisible(true);
}

void BattleEnd::selectStage(std::int32_t chapter)
{
    screen_.stageSelectWindow->setVisible(false);
    screen_.battleEndMenu->setVisible(false);
    setting_.saveCurrentStage(chapter);
    tapBattleEnd();
}

void BattleEnd::tapBattleEnd()
{
    engine::Sprite* curtain = screen_.fadeCurtain.get();
    auto* cleanUp = engine::CallFunc::create([this] { cleanUpBattleSetting(); });
    auto* sleep = engine::CallFunc::create([] { SoundManager::sharedInstance()->soundSleep(); });
    auto* scene = engine::CallFunc::create([this] { changeBattleEndScene(); });
    if (day_.battleLost) {
        // What the lost night cost is given back, with the bonuses the menu paid meanwhile.
        setting_.saveGold(day_.battleGold);
        screen_.goldWindow->updateWindow();
        curtain->runAction(engine::Sequence::create(
            engine::DelayTime::create(kLostCurtainDelay), engine::Show::create(), cleanUp,
            engine::CallFunc::create([this] { flow_.toBreakfast(); }), sleep,
            engine::CallFunc::create([] { AdViewManager::hideLargeAd(); }),
            engine::DelayTime::create(kSleepSeconds), engine::FadeOut::create(kMorningFadeOut),
            engine::CallFunc::create([] { SoundManager::sharedInstance()->startBGM1(); }),
            engine::CallFunc::create([] { AdViewManager::showIconAd(); })));
        return;
    }
    if (setting_.currentStage() < kEveryStageDone) {
        curtain->runAction(engine::Sequence::create(
            engine::Show::create(), cleanUp, sleep, scene, engine::DelayTime::create(kSleepSeconds),
            engine::FadeOut::create(kMorningFadeOut),
            engine::CallFunc::create([] { AdViewManager::hideLargeAd(); }),
            engine::CallFunc::create([this] { flow_.toPartyFormation(); })));
        return;
    }
    screen_.itemGetBanner->setVisible(false);
    curtain->runAction(engine::Sequence::create(
        engine::Show::create(), engine::FadeIn::create(kStoryFadeIn), cleanUp, scene,
        engine::CallFunc::create([this] { flow_.toStory(); })));
}

void BattleEnd::cleanUpBattleSetting()
{
    if (setting_.isTutorial()) {
        setting_.saveGold(kTutorialGold);
        screen_.goldWindow->updateWindow();
    }
    screen_.resetCommandBar();
    for (const auto& gauge : screen_.toolGauges) {
        gauge->setVisible(false);
    }
    screen_.torii->setVisible(false);
    screen_.waveWindow->setVisible(false);
    flow_.clearBattlefield();
    hidePlacedFighters();
}

void BattleEnd::hidePlacedFighters()
{
    for (const auto* pool : {&screen_.fighterPoolA, &screen_.fighterPoolB}) {
        for (const auto& fighter : *pool) {
            fighter->setVisible(false);
        }
    }
}

void BattleEnd::changeBattleEndScene()
{
    screen_.nightSkies[kSkyDoorShut]->setVisible(false);
    screen_.nightSkies[kSkyDoorOpen]->setVisible(false);
}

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
    const Setting::Transaction reward;
    setting_.saveTwitFlag(true);
    // After a lost night the gold is held aside; the next day's fade writes it back.
    if (day_.battleLost) {
        day_.battleGold = Setting::kGoldRange.sum(day_.battleGold, kShareReward);
    } else {
        setting_.addGold(kShareReward);
    }
    if (screen_.goldWindow) {
        screen_.goldWindow->updateWindow();
    }
    screen_.shareBadge->setVisible(false);
}

void BattleEnd::tapReview()
{
    if (!setting_.isWritedReview() && setting_.currentStage() >= kReviewRewardFirstStage) {
        const Setting::Transaction reward;
        setting_.saveReviewFlag(true);
        if (day_.battleLost) {
            day_.battleGold = Setting::kGoldRange.sum(day_.battleGold, kReviewReward);
            setting_.saveGold(day_.battleGold);
        } else {
            setting_.addGold(kReviewReward);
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
