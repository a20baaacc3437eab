// The story's start, the tutorial's end, the ending scroll and the way back to the title.
#include "game/story/Story.h"

#include "game/daycycle/PhaseVisibility.h"
#include "game/daycycle/Title.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/TutorialGuide.h"
#include "game/ui/DayWindow.h"

namespace {

// The tutorial window's last step: its lost battle has been told, the game proper begins.
constexpr int kTutorialEndStep = 11;

}  // namespace

void Story::startStoryFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusStory);
    screen_.dayWindow->updateWindow();
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kStory);
    day_.livingViewOpen = true;
    if (setting->isTutorial() && tutorial_.getTutorialStep() == kTutorialEndStep) {
        setting->saveTutorialFlag(false);
        day_.battleLost = false;
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting->saveRoomPriceIndex(room, Setting::kDefaultPriceIndex);
            setting->dissolutionParty(room);
            setting->saveRoomReserve(room, Setting::kNoParty);
        }
    }
}

// The ending's pictures it scrolls do not exist yet, so there is nothing to move.
void Story::endingScroll() {}

void Story::tapRestart()
{
    screen_.fadeCurtain->setVisible(false);
    screen_.titlePicture->setVisible(true);
    screen_.storyPanel->setVisible(false);
    title_.startTitleFase();
}
