// The table of what each phase start shows and hides. Special cases (pictures, counters brought
// up to date, what depends on the save) stay in the phase starts beside their call to apply().
#include "game/screen/PhaseVisibility.h"

#include <array>

#include "engine/scene/Node.h"
#include "game/battle/Bullet.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/Owner.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
#include "game/screen/MainScreen.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

namespace phasevisibility {
namespace {

// Shows, hides or leaves alone the elements of the main screen when a phase starts, driven by one
// constant table. Each row pairs a setter, instantiated for one MainScreen member, with one mark
// per phase, and apply() picks the column of the starting phase and runs the setters down the
// table. Nothing is remembered between calls: a blank mark makes no call, so what such an element
// shows depends on the phases and taps before it. The screen must be built first, because the
// setters go straight through its pointers.
enum Shows : char {
    S,  // shown
    H,  // hidden
    _,  // left as it is
};

// kCount stands last in PhaseStart, so its value is the number of phases: kPrepare is 0, kStory is
// 6 and kCount is 7. A new phase must go before kCount, and every row then needs a mark for it at
// the same position. A mark left out at the end of a row would be zero, which is S, and would show
// the element.
constexpr int kColumnCount = static_cast<int>(PhaseStart::kCount);

// Overload for a member that is a single element. Calling setVisible needs the complete class, and
// MainScreen.h only forward-declares most of them, so a row for another type also needs that
// type's header included here.
template <class T>
void setShown(const engine::RefPtr<T>& element, bool shown)
{
    element->setVisible(shown);
}

// Overload for a member that is an array; its length is deduced, so toolItems and nightSkies need
// no size here. All entries get the same value, so a phase start that wants one of them different
// has to set it after apply().
template <class T, std::size_t N>
void setShown(const std::array<engine::RefPtr<T>, N>& elements, bool shown)
{
    for (const auto& element : elements) {
        element->setVisible(shown);
    }
}

// One element of the screen (or a row of them, as the night skies or the tool gauges)
// named by its member.
template <auto Member>
void setElementShown(MainScreen& screen, bool shown)
{
    // The member's type chooses the overload at compile time. Each member makes its own function,
    // yet all have the same signature, which lets their addresses share one table.
    setShown(screen.*Member, shown);
}

// One element of a row of them, as the evening sky among the night skies.
template <auto Member, std::size_t Index>
void setOneShown(MainScreen& screen, bool shown)
{
    (screen.*Member).at(Index)->setVisible(shown);
}

// A row of the table. Adding an element means adding one row; apply() needs no change.
struct Row {
    // A plain function pointer, because the members themselves have different types and pointers
    // to them could not be stored in one field.
    void (*setElement)(MainScreen&, bool);
    // Indexed by the value of PhaseStart, so the order of the marks must follow the order of that
    // enum.
    std::array<Shows, kColumnCount> column;
};

// clang-format off
constexpr Row kTable[] = {
    //                                                     Prep Rcpt Brkf Dept Form Batl Stry
    {&setElementShown<&MainScreen::goldWindow>,          {S,   S,   S,   S,   S,   S,   H}},
    {&setElementShown<&MainScreen::dayWindow>,           {S,   S,   S,   S,   S,   H,   H}},
    {&setElementShown<&MainScreen::waveWindow>,          {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::pauseButton>,         {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::restartButton>,       {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::outerDoor>,           {S,   _,   _,   _,   _,   S,   _}},
    {&setElementShown<&MainScreen::mainDoor>,            {S,   S,   S,   S,   S,   S,   S}},
    {&setElementShown<&MainScreen::toolsMenu>,           {S,   _,   _,   S,   S,   S,   _}},
    {&setElementShown<&MainScreen::toolItems>,           {S,   H,   H,   S,   S,   S,   S}},
    {&setElementShown<&MainScreen::toolGauges>,          {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::boardButton>,         {S,   H,   H,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::openButton>,          {S,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::torii>,               {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::mainDoorGauge>,       {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::mainDoorGaugeFrame>,  {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::outerDoorGauge>,      {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::outerDoorGaugeFrame>, {H,   H,   H,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::refuseButton>,        {H,   _,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::owner>,               {H,   S,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::trap>,                {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::son>,                 {H,   H,   _,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::wife>,                {H,   H,   _,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::upgradeWindow>,       {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::upgradeDetail>,       {H,   H,   H,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::yesNoMenu>,           {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::reinforceCatcher>,    {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::reinforceCloseCatcher>, {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::battleEndCatcher>,    {H,   _,   H,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::battleCatcher>,       {H,   _,   _,   H,   H,   S,   H}},
    {&setElementShown<&MainScreen::itemGetBanner>,       {H,   _,   H,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::storyCatcher>,        {H,   _,   H,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::storyMessage>,        {H,   _,   _,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::voicePicture>,        {H,   H,   H,   H,   H,   _,   H}},
    {&setOneShown<&MainScreen::nightSkies, 0>,           {H,   S,   H,   H,   H,   H,   H}},
    {&setOneShown<&MainScreen::nightSkies, 1>,           {H,   H,   H,   H,   H,   S,   H}},
    {&setOneShown<&MainScreen::nightSkies, 2>,           {H,   H,   H,   H,   H,   H,   H}},
    {&setElementShown<&MainScreen::kettleSteam>,         {H,   _,   S,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::closeButton>,         {_,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::customerBoard>,       {_,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::stageClearBanner>,    {_,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::defeatBanner>,        {_,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::bullet>,              {_,   _,   _,   _,   _,   H,   _}},
    {&setElementShown<&MainScreen::guestListButton>,     {_,   _,   _,   H,   H,   _,   H}},
    {&setElementShown<&MainScreen::summon>,              {_,   _,   _,   _,   _,   H,   _}},
};
// clang-format on

}  // namespace

// For kBattle the column is 5: goldWindow has S and is shown, dayWindow has H and is hidden,
// voicePicture has a blank and keeps its state. Some rows, such as restartButton and
// upgradeWindow, are H in all columns, so any phase start puts them away whatever opened them.
void apply(MainScreen& screen, PhaseStart start)
{
    // Must be a real phase: kCount would index one past the last mark, and the array access below
    // is unchecked.
    const int column = static_cast<int>(start);
    for (const Row& row : kTable) {
        // The blank has to be filtered out here, since a setter only takes shown or hidden;
        // without the test a blank would compare unequal to S and hide the element.
        if (row.column[column] != _) {
            row.setElement(screen, row.column[column] == S);
        }
    }
}

}  // namespace phasevisibility
