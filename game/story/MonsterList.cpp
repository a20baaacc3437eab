// The monster book's pages, covers and descriptions.
#include "game/story/MonsterList.h"

#include <cassert>

#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = MonsterList;

// Builds and runs a book of monsters: pages of kinds, a cover over each kind not yet recorded in
// the save, and a description for each. The parts listed here name the rows of the layout table,
// and the getters find a picture or button by its part and index. init() builds the layout and
// then sets pages and covers from it, so nothing else may run before it. A tap on a recorded kind
// opens its description together with a closer, and a tap on the closer puts both away.
enum Part {
    kPage,
    kPageMenu,
    kPageButton,
    kCoverMark,
    kDescription,
    kKindMenu,
    kKindButton,
    kBlockerMenu,
    kBlocker,
    kCloserMenu,
    kDescriptionCloser,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kStoryWindow;
constexpr int kCoverZ = 2;
constexpr int kKindButtonZ = 2;
// Above the covers and kind buttons, which share the same page at 2.
constexpr int kPageButtonZ = 10;
// Counts among the window's own children, where the pages are at 0, so a description lies over
// whichever page is open.
constexpr int kDescriptionZ = 2;
constexpr int kBlockerZ = 8;
constexpr int kCloserZ = 8;
constexpr int kKinds = MonsterList::kKindCount;
constexpr int kPages = MonsterList::kPageCount;
static_assert(kPages == kSwitcherPages, "the page switcher turns three pages");
// Covers and kind buttons are spread over the pages by this same count and the same places, which
// keeps each cover on its own button.
constexpr int kPerPage = MonsterList::kKindsPerPage;

// Four kinds to a row from the top of their page.
constexpr Place kKindPlaces = grid({64.0f, 350.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f}, 3);

// The closer is served before the buttons of the pages because receivers of one priority are
// served in registration order and it registers after them.
// clang-format off
constexpr Row kLayout[] = {
    picture(kPage,        kWindow,          "w_monster%d.png", {0, 0},    0).times(kPages),
    menu(kPageMenu,       eachOn(kPage),    kBand.buttons(),   kPageButtonZ).times(kPages),
    pageSwitcher<W>(kPageButton, kPageMenu),
    picture(kCoverMark,   eachOn(kPage, kPerPage), "w_mon_s_%d.png", kKindPlaces, kCoverZ)
        .times(kKinds),
    picture(kDescription, kWindow,          "w_mon_%d.png",    {0, 0},    kDescriptionZ)
        .times(kKinds).hidden(),
    menu(kKindMenu,       eachOn(kPage),    kBand.buttons(),   kKindButtonZ).times(kPages),
    button(kKindButton,   eachOn(kKindMenu, kPerPage), "b_empty.png", kKindPlaces,
           tap<&W::tapDetail>).scaled(1.6f).tagged().times(kKinds),
    menu(kBlockerMenu,    kWindow,          kBand.blocker(),   kBlockerZ),
    blocker(kBlocker,     kBlockerMenu,     tap<&W::tapEntire>),
    menu(kCloserMenu,     kWindow,          kBand.overButtons(), kCloserZ),
    blocker(kDescriptionCloser, kCloserMenu, tap<&W::tapCancel>).hidden(),
};
// clang-format on

}  // namespace

// The book keeps the address of the setting, so the setting must outlive it.
MonsterList* MonsterList::create(Setting& setting)
{
    return engine::createObject<MonsterList>(setting);
}

bool MonsterList::init(Setting& setting)
{
    setting_ = &setting;
    // The order matters: the layout hangs its parts on this node, and a failed build returns
    // before showPage() looks up pages.
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    showPage(1);
    openWindow();
    return true;
}

// Call this when the book is shown again, so that kinds recorded since then lose their covers. It
// neither makes the window visible nor turns the page.
void MonsterList::openWindow()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        getDescription(kind)->setVisible(false);
        // The save's answer is inverted: true means the kind is recorded and its cover goes.
        getCoverMark(kind)->setVisible(!setting_->loadCheckMonster(kind));
    }
}

void MonsterList::updateWindow() {}

// One handler serves all kind buttons and tells them apart by tag, which the layout sets to the
// button's index.
void MonsterList::tapDetail(engine::Ref* item)
{
    const int kind = static_cast<engine::Node*>(item)->getTag();
    assert(kind >= 0 && kind < kKindCount && "kind buttons are tagged with their kind");
    // A covered kind gives no sound and no description.
    if (!setting_->loadCheckMonster(kind)) {
        return;
    }
    getDescriptionCloser()->setVisible(true);
    SoundManager::sharedInstance()->soundWindow();
    getDescription(kind)->setVisible(true);
}

void MonsterList::tapCancel()
{
    SoundManager::sharedInstance()->soundTap2();
    getDescriptionCloser()->setVisible(false);
    // The closer does not know which description is open, so all are hidden.
    for (int kind = 0; kind < kKindCount; ++kind) {
        getDescription(kind)->setVisible(false);
    }
}

void MonsterList::tapPage1()
{
    turnToPage(1);
}
void MonsterList::tapPage2()
{
    turnToPage(2);
}
void MonsterList::tapPage3()
{
    turnToPage(3);
}

// Only hides the window; the page stays as it was, so the book reopens there.
void MonsterList::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

// Empty on purpose: the blocker needs a handler, and a tap that reaches it changes nothing.
void MonsterList::tapEntire() {}

// The sound is kept out of showPage() so that init() can set the first page silently.
void MonsterList::turnToPage(int page)
{
    SoundManager::sharedInstance()->soundTap1();
    showPage(page);
}

// Pages count from 1. For page 2 the loop hides the first, shows the second and hides the third;
// covers and kind buttons hang on their page and go with it.
void MonsterList::showPage(int page)
{
    currentPage_ = page;
    for (int p = 0; p < kPageCount; ++p) {
        getPage(p + 1)->setVisible(p + 1 == page);
    }
}

// Takes a page number from 1, while the layout counts from 0.
engine::Sprite* MonsterList::getPage(int page) const
{
    return layout_.sprite(kPage, page - 1);
}

engine::Sprite* MonsterList::getCoverMark(int kind) const
{
    return layout_.sprite(kCoverMark, kind);
}

engine::Sprite* MonsterList::getDescription(int kind) const
{
    return layout_.sprite(kDescription, kind);
}

engine::MenuItem* MonsterList::getDescriptionCloser() const
{
    return layout_.button(kDescriptionCloser);
}
