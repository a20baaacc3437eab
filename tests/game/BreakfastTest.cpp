// The morning: the breakfast menu at the kettle, the bill, what a served breakfast adds to every
// party slot, and the game-over picture after a lost night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareFixture.h"
#include "game/inn/Breakfast.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/save/Setting.h"
#include "game/ui/Stage.h"

namespace {

using gametest::PrepareFixture;

constexpr std::int32_t kTraveller = 18;

class BreakfastTest : public PrepareFixture {
protected:
    // A morning with one party of `members` travellers in slot 0 at the satisfaction.
    GameLayer& continueIntoTheMorning(int members, std::int32_t satisfaction, std::int32_t gold)
    {
        setting().saveTutorialFlag(false);
        setting().formationParty(0);
        for (int m = 0; m < members; ++m) {
            setting().savePartyMember(0, m, kTraveller);
        }
        setting().savePartySatisfaction(0, satisfaction);
        setting().setGameStatus(kStatusBreakfast);
        setting().saveGold(gold);
        return continueGame();
    }

    BreakfastMenu& menu() { return *game().screen().breakfastMenu; }

    static engine::Vec2 centreOf(const engine::Node* node)
    {
        return node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    void serve()
    {
        tap(gametest::kKettle);
        ASSERT_TRUE(menu().isVisible());
        tap(centreOf(menu().getServeButton()));
    }
};

TEST_F(BreakfastTest, TheMorningOpensInTheLivingQuartersWithTheFamily)
{
    GameLayer& layer = continueIntoTheMorning(2, 50, 1000);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 808.0f));
    EXPECT_TRUE(layer.dayState().livingViewOpen);
    EXPECT_FALSE(layer.dayState().served);
    EXPECT_TRUE(layer.screen().wife->isVisible());
    EXPECT_EQ(layer.screen().wife->getPosition(), engine::Vec2(120.0f, -120.0f));
    EXPECT_TRUE(layer.screen().son->isVisible());
    EXPECT_EQ(layer.screen().son->getPosition(), engine::Vec2(440.0f, -520.0f));
    EXPECT_TRUE(layer.screen().kettleSteam->isVisible());
    EXPECT_TRUE(layer.screen().houseShade->isVisible());
    EXPECT_FALSE(layer.screen().livingShade->isVisible());
}

// The living grade decides the dishes; the value goes to every party slot, formed or not, with
// a tenth more for each item 3 held; satisfaction stops at 99.
TEST_F(BreakfastTest, AServedBreakfastRaisesEverySlot)
{
    struct Case {
        const char* name;
        std::int32_t livingGrade;
        std::int32_t item3;
        std::int32_t satisfaction;
        int value;
        std::int32_t satisfactionAfter;
        std::int32_t exponentAfter;  // from 50
    };
    const Case cases[] = {
        {"grade 0: nothing cooked", 0, 0, 40, 1, 41, 50},
        {"grade 4: every dish", 4, 0, 40, 9, 49, 53},
        {"grade 4 and three of item 3", 4, 3, 40, 9, 51, 54},
        {"capped at 99", 4, 0, 95, 9, 99, 53},
        // A count no play gives reads as 99: a bonus of 98, of which the exponent gets 39.
        {"item 3 past count", 4, 2147483647, 40, 9, 99, 89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setting().saveLivingInteriorGrade(c.livingGrade);
        setting().saveItemCount(3, c.item3);
        for (int slot = 0; slot < Setting::kPartyCount; ++slot) {
            setting().savePartyExponent(slot, 50);
            setting().savePartySatisfaction(slot, c.satisfaction);
        }
        continueIntoTheMorning(2, c.satisfaction, 1000);
        serve();
        EXPECT_EQ(game().breakfast().getCateringValue(), c.value);
        EXPECT_EQ(setting().gold(), 1000 - 2 * c.value) << "two travellers pay";
        for (int slot : {0, 5}) {
            EXPECT_EQ(setting().loadPartySatisfaction(slot), c.satisfactionAfter) << slot;
            EXPECT_EQ(setting().loadPartyExponent(slot), c.exponentAfter) << slot;
        }
        EXPECT_TRUE(game().dayState().served);
        tap(gametest::kKettle);
        EXPECT_FALSE(menu().isVisible()) << "one breakfast a morning";

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        Setting::reloadForTesting();
    }
}

TEST_F(BreakfastTest, ABillBeyondTheGoldTakesItAllAndServesInFull)
{
    setting().saveLivingInteriorGrade(4);
    continueIntoTheMorning(4, 10, 20);
    serve();
    EXPECT_EQ(setting().gold(), 0);
    EXPECT_EQ(setting().loadPartySatisfaction(0), 19);
}

TEST_F(BreakfastTest, WithNobodyOnTheRosterTheKettleStaysCold)
{
    setting().saveTutorialFlag(false);
    setting().setGameStatus(kStatusBreakfast);
    continueGame();
    EXPECT_TRUE(game().dayState().served);
    tap(gametest::kKettle);
    EXPECT_FALSE(menu().isVisible());
}

// After a lost night the game-over picture comes 4.6 s into the morning; until then nothing
// on the screen takes a tap, and then one tap anywhere closes it.
TEST_F(BreakfastTest, TheGameOverPictureWaitsAndThenClosesWithOneTap)
{
    setting().saveTutorialFlag(false);
    setting().formationParty(0);
    setting().savePartyMember(0, 0, kTraveller);
    startGame();
    game().screen().titlePicture->setVisible(false);
    game().dayState().battleLost = true;
    game().breakfast().startBreakfastFase();
    const MainScreen& screen = game().screen();
    forgetRecords();

    stepSeconds(4.4f);
    EXPECT_FALSE(screen.gameOverWindow->isVisible());
    tap(gametest::kKettle);
    EXPECT_FALSE(screen.breakfastMenu->isVisible()) << "the morning takes no tap yet";
    stepSeconds(0.3f);
    EXPECT_TRUE(screen.gameOverWindow->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});

    tap(gametest::kKettle);
    EXPECT_FALSE(screen.gameOverWindow->isVisible());
    EXPECT_FALSE(screen.breakfastMenu->isVisible()) << "the closing tap opens nothing";
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showInterstitialAd()"});
    tap(gametest::kKettle);
    EXPECT_TRUE(screen.breakfastMenu->isVisible()) << "the morning goes on";
}

}  // namespace
