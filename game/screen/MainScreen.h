// Every element of the main screen, built once when the main layer is made. Phases only show,
// hide, move and re-texture what is here.
//
// NOTE: the catchers and dialogs lie over one another by touch priority and, at equal priority,
// by the order their menus were made (the order they register when the screen enters the
// scene); build() makes them in that order, so the order of its steps is part of how the screen
// answers taps. The bands are in game/ui/TouchPriority.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/battle/Trap.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"

class BattleCharacter;
class BreakfastMenu;
class Bullet;
class Cannon;
class CustomerBoard;
class DayWindow;
class ExchangeWindow;
class Fingertip;
class GoldWindow;
class HawkerWindow;
class ItemWindow;
class MonsterList;
class Owner;
class RewardWindow;
class Room;
class Son;
class Stage;
class StageSelectWindow;
class Summon;
class Torii;
class TutorialWindow;
class UnitList;
class Wife;
class WaveWindow;

struct MainScreen {
    // Game levels as "GAME_LEVEL" saves them, and the title's buttons by level.
    static constexpr std::int32_t kLevelNormal = 0;
    static constexpr std::int32_t kLevelHard = 1;
    static constexpr std::int32_t kLevelChaos = 2;
    static constexpr int kLevelCount = 3;
    static constexpr int kGuestFighterCount = Setting::kRoomCount * Setting::kMemberCount;
    // Where the outer door at the top of the inn and the main door at its foot stand, on the
    // stage.
    static constexpr engine::Vec2 kOuterDoorPlace{320.0f, 840.0f};
    static constexpr engine::Vec2 kMainDoorPlace{320.0f, 40.0f};

    // The buttons of the living quarters, in the order of their menu.
    enum LivingItem : int {
        kLivingBook,
        kLivingKettle,
        kLivingTreasure1,
        kLivingTreasure2,
        kLivingTable,
        kLivingChildBed,
        kLivingDoubleBed,
        kLivingRankingDoor,
        kLivingOtherAppsDoor,
        kLivingItemCount,
    };

    template <class T>
    using Ptr = engine::RefPtr<T>;
    template <class T, std::size_t N>
    using Ptrs = std::array<engine::RefPtr<T>, N>;
    using Rooms = Ptrs<Room, Setting::kRoomCount>;

    MainScreen();
    ~MainScreen();

    // Builds every element on `layer` (the main layer), with `fighterPoolSize` fighters in each
    // of the defences' two pools; false when a picture is missing. It binds no tap: the day
    // cycle's tap table does, once the screen is built.
    bool build(engine::Node& layer, Setting& setting, int fighterPoolSize);
    // The one button of a full-screen catcher; null when the menu holds none.
    static engine::MenuItem* catcherItem(const Ptr<engine::Menu>& catcher);

    // The 32 guest fighters, 4 x room + member slot, waiting off-screen beside their floor.
    void generateBattleCustomer(Setting& setting);
    // A lodged room's door shows the colour of its party's leading member; other doors none.
    void changeDoorColor(const Setting& setting, int room);
    void eraseDoorColor();
    // Room 0-7's door plate blinks for ever, one toggle every 0.6 s.
    void flashDoor(int room);
    // Stops and hides one door plate, or all eight.
    void stopFlashDoor(int room);
    void stopFlashDoor();
    // The command bar as the day shows it: the torii button back to its first picture, every
    // tool untinted.
    void resetCommandBar();
    // A picture button shows another picture, pressed or not: the whole picture, or the
    // rectangle of it when one is given. A missing picture keeps the old one.
    static void setButtonPicture(engine::MenuItem* item, const std::string& file);
    static void setButtonPicture(engine::MenuItem* item, const std::string& file,
                                 engine::Rect rect);

    // The counters, the stage with the inn picture, the curtain and the battle's buttons.
    Ptr<GoldWindow> goldWindow;
    Ptr<DayWindow> dayWindow;
    Ptr<WaveWindow> waveWindow;
    Ptr<Stage> stage;
    Ptr<engine::Sprite> fadeCurtain;
    Ptr<engine::MenuItem> pauseButton;
    Ptr<engine::MenuItem> restartButton;

    // The title and its opening pages; level 0-2.
    Ptr<engine::Sprite> titlePicture;
    Ptr<engine::Sprite> storyPanel;
    Ptr<engine::MenuItem> continueButton;
    Ptr<engine::MenuItem> startButton;
    Ptrs<engine::MenuItem, kLevelCount> levelButtons;
    // Turns the opening pages; last in the title's menu, below every button.
    Ptr<engine::MenuItem> openingCatcher;
    Ptrs<engine::Sprite, kLevelCount> levelHighlights;

    // Windows and messages on the main layer. Fingertip 0 and 1 are pointing hands 1 and 2.
    Ptr<TutorialWindow> tutorialWindow;
    Ptrs<Fingertip, 2> fingertips;
    Ptr<BreakfastMenu> breakfastMenu;
    Ptr<ItemWindow> itemWindow;
    Ptr<MonsterList> monsterList;
    Ptr<UnitList> unitList;
    Ptr<ExchangeWindow> exchangeWindow;
    Ptr<HawkerWindow> hawkerWindow;
    Ptr<StageSelectWindow> stageSelectWindow;
    Ptr<RewardWindow> rewardWindow;
    Ptr<engine::Sprite> friendMessage;
    Ptr<engine::Sprite> quitMessage;
    Ptr<engine::Sprite> gameOverWindow;
    Ptr<engine::Sprite> storyMessage;
    Ptr<engine::Sprite> stageClearBanner;
    Ptr<engine::Sprite> defeatBanner;
    Ptr<engine::Sprite> itemGetBanner;
    Ptr<engine::Sprite> shortageMessage;
    // Full-screen catchers, each alone in its menu; shown and hidden through the menu.
    Ptr<engine::Menu> storyCatcher;
    Ptr<engine::Menu> emptyCatcher;
    Ptr<engine::Menu> gameOverCatcher;
    Ptr<engine::Menu> battleEndCatcher;
    Ptr<engine::Menu> battleCatcher;
    // The battle-end menu; the badges beside share and review mark their rewards.
    Ptr<engine::Menu> battleEndMenu;
    Ptr<engine::MenuItem> shareBadge;
    Ptr<engine::MenuItem> reviewBadge;
    Ptr<engine::MenuItem> stageSelectButton;
    Ptr<engine::MenuItem> reviewButton;
    Ptr<engine::MenuItem> tweetButton;
    Ptr<engine::MenuItem> nextDayButton;

    // The upgrade dialog of the living grade and the defences.
    Ptr<engine::Sprite> upgradeWindow;
    Ptr<engine::Sprite> upgradeDetail;
    Ptr<engine::Menu> yesNoMenu;
    Ptr<engine::MenuItem> upgradeYes;
    Ptr<engine::MenuItem> upgradeNo;
    Ptr<engine::Menu> reinforceCatcher;       // swallows taps while the dialog asks
    Ptr<engine::Menu> reinforceCloseCatcher;  // closes it after an answer

    // The inn picture, on the stage.
    Ptr<Torii> torii;
    Ptr<Owner> owner;
    Ptr<Wife> wife;
    Ptr<Son> son;
    Ptr<engine::Sprite> voicePicture;
    Ptr<engine::MenuItem> guestListButton;
    Ptr<engine::MenuItem> boardButton;
    Ptr<engine::MenuItem> openButton;
    Ptr<engine::MenuItem> closeButton;
    Ptr<engine::Sprite> houseShade;
    Ptr<engine::Sprite> livingShade;
    Ptrs<engine::Sprite, 3> nightSkies;
    Ptr<engine::Menu> toolsMenu;
    // By tool kind.
    Ptrs<engine::MenuItem, kToolKindCount> toolItems;
    Ptrs<engine::Sprite, kToolKindCount> toolGauges;
    Ptr<engine::MenuItem> outerDoor;
    Ptr<engine::MenuItem> mainDoor;
    // By room 0-7.
    Ptrs<engine::MenuItem, Setting::kRoomCount> doorItems;
    Ptrs<engine::Sprite, Setting::kRoomCount> doorPlates;
    Ptrs<engine::Sprite, Setting::kRoomCount> doorColorMarks;
    Ptr<engine::Menu> chipMenu;
    Ptrs<engine::MenuItem, Setting::kRoomCount> chipItems;
    Rooms rooms;
    // Each room's own door, inside its room view.
    Ptrs<engine::MenuItem, Setting::kRoomCount> roomDoors;
    // Guest fighter and assist point 4 x room + member slot.
    std::vector<Ptr<BattleCharacter>> battleCustomers;
    Ptrs<BattleCharacter, Setting::kMemberCount> arrivingParty;
    Ptr<CustomerBoard> customerBoard;
    Ptr<engine::MenuItem> refuseButton;
    Ptr<BattleCharacter> visitor;
    Ptr<CustomerBoard> battleCustomBoard;
    Ptr<Cannon> cannon;
    Ptr<Bullet> bullet;
    Ptr<Summon> summon;
    Ptr<Trap> trap;
    std::vector<Ptr<BattleCharacter>> fighterPoolA;
    std::vector<Ptr<BattleCharacter>> fighterPoolB;
    Ptr<engine::Menu> trapPositionMenu;
    Ptrs<engine::MenuItem, Trap::kPositionCount> trapPositions;
    // Hit-point bars of the two doors: the bar over its frame.
    Ptr<engine::Sprite> mainDoorGauge;
    Ptr<engine::Sprite> mainDoorGaugeFrame;
    Ptr<engine::Sprite> outerDoorGauge;
    Ptr<engine::Sprite> outerDoorGaugeFrame;
    Ptr<engine::Menu> assistPointMenu;
    Ptrs<engine::MenuItem, kGuestFighterCount> assistPoints;

    // The living quarters below the inn.
    Ptr<engine::Sprite> livingFloor;
    Ptr<engine::Sprite> kettleSteam;
    Ptrs<engine::MenuItemSprite, kLivingItemCount> livingItems;

private:
    // The parts of build, in the order they are made.
    bool buildWindows(engine::Node& layer, Setting& setting);
    bool buildTitleGroup(engine::Node& layer);
    bool buildTopCatchers(engine::Node& layer);
    bool buildInnFigures(engine::Node& layer, Setting& setting);
    bool buildInnSigns(engine::Node& layer);
    bool buildUpgradeDialog(engine::Node& layer);
    bool buildLivingQuarters();
    bool buildDoors();
    bool buildRooms(engine::Node& layer, Setting& setting);
    bool buildReceptionFigures(Setting& setting);
    bool buildDefences(Setting& setting, int fighterPoolSize);
    bool buildBattleMarkers(engine::Node& layer);
    bool buildBattleEnd(engine::Node& layer, Setting& setting);
};
