// The stage select window's pages, lock sheets, cursors and page switching.
#include "game/story/StageSelectWindow.h"

#include "engine/base/Log.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = StageSelectWindow;

// These names tie each layout row to the lookups in the methods below. A part repeated with
// times(n) is fetched by a zero-based index, so sprite(kLockSheet, 12) is the sheet over chapter
// 13.
enum Part {
    kBlockerMenu,
    kBlocker,
    kPage,
    kCursor,
    kLockSheet,
    kPageMenu,
    kRowButton,
    kPageButton,
    kGoMenu,
    kGoButton,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kStoryWindow;
constexpr int kSheetZ = 2;
constexpr int kCursorZ = 4;
constexpr int kMenuZ = 8;
constexpr int kPages = StageSelectWindow::kPageCount;
static_assert(kPages == kSwitcherPages, "the page switcher turns three pages");
constexpr int kRows = StageSelectWindow::kChaptersPerPage;

// Rows on a page picture, row 0 at the top.
constexpr float kTopRowY = 396.0f;
constexpr float kRowStep = 40.0f;
constexpr float kCursorX = 20.0f;
// The first page's sheets sit one point lower than the rows.
constexpr Place kFirstPageSheets = line({240.0f, kTopRowY - 1.0f}, {0.0f, -kRowStep});
constexpr Place kSheets = grid({240.0f, kTopRowY}, {0.0f, -kRowStep}, kRows, {0.0f, 0.0f});
constexpr Place kRowButtons = grid({200.0f, kTopRowY}, {0.0f, -kRowStep}, kRows, {0.0f, 0.0f});

// The blocker lies under the pages. "Go" leaves the night for the chosen chapter in the day
// cycle; the button takes its tap there, which runs tapGo first.
// clang-format off
constexpr Row kLayout[] = {
    menu(kBlockerMenu,   kWindow,              kBand.blocker(),    0),
    blocker(kBlocker,    kBlockerMenu,         tap<&W::tapEntire>),
    picture(kPage,       kWindow,              "w_chapter_%d.png", {0, 0},   0).times(kPages),
    picture(kCursor,     eachOn(kPage),        "cursor.png",       {10, kTopRowY}, kCursorZ)
        .times(kPages),
    picture(kLockSheet,  on(kPage, 0),         "w_chapter_sheet.png", kFirstPageSheets, kSheetZ)
        .times(kRows),
    picture(kLockSheet,  eachOn(kPage, kRows, 1), "w_chapter_sheet.png", kSheets, kSheetZ)
        .times(kRows * (kPages - 1)),
    menu(kPageMenu,      eachOn(kPage),        kBand.buttons(),    kMenuZ).times(kPages),
    button(kRowButton,   eachOn(kPageMenu, kRows), "b_empty.png",  kRowButtons, tap<&W::tapDetail>)
        .scaled(5.6f, 0.6f).tagged().times(kRows * kPages),
    pageSwitcher<W>(kPageButton, kPageMenu),
    menu(kGoMenu,        kWindow,              kBand.buttons(),    kMenuZ),
    button(kGoButton,    kGoMenu,              "w_go.png",         {0, -290}),
};
// clang-format on

float rowY(int row)
{
    // Rows run downwards, so y falls by 40 a row: row 3 stands at 396 - 120 = 276.
    return kTopRowY - kRowStep * static_cast<float>(row);
}

// Page 0-2 holding chapter index 0-29.
int pageOfIndex(int index)
{
    // Takes the index, not the chapter number: index 10 is chapter 11, on the second page. The
    // bounds are written out for ten rows a page, so a change of kChaptersPerPage must be made
    // here and in openWindow too.
    return index < 10 ? 0 : (index < 20 ? 1 : 2);
}

}  // namespace

StageSelectWindow* StageSelectWindow::create(Setting& setting)
{
    return engine::createObject<StageSelectWindow>(setting);
}

// The layout is built first because refreshLockSheets and showPage fetch their sprites from it.
// The setting is kept by pointer and read again on later taps, so it must outlive the window.
bool StageSelectWindow::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    refreshLockSheets(setting_->releaseStage());
    showPage(0);
    setVisible(false);
    return true;
}

// Expects a chapter from 1 to 30, as 0 would give row -1. The released stage is read anew because
// it may have changed since init. Making the window itself visible is left to the caller.
void StageSelectWindow::openWindow(int chapter)
{
    const int releaseStage = setting_->releaseStage();
    for (int i = 0; i < kChapterCount; ++i) {
        engine::Log::debug("releaseStage %d", releaseStage);
    }
    refreshLockSheets(releaseStage);
    selectedChapter_ = chapter;
    // Chapters count from 1 and rows from 0: chapter 20 gives (20 - 1) % 10 = row 9. All three
    // cursors move to that row, though showPage then leaves one visible.
    placeCursors((chapter - 1) % kChaptersPerPage);
    showPage(chapter <= 10 ? 0 : (chapter <= 20 ? 1 : 2));
}

void StageSelectWindow::tapDetail(engine::Ref* sender)
{
    const int index = static_cast<engine::Node*>(sender)->getTag();
    // The released stage is a chapter number and the tag an index, hence >=: with stage 5, indexes
    // 0 to 4 pass, while index 5, chapter 6, returns without a sound.
    if (index >= setting_->releaseStage()) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    selectedChapter_ = index + 1;
    const int page = pageOfIndex(index);
    for (int k = 0; k < kPageCount; ++k) {
        layout_.sprite(kCursor, k)->setVisible(k == page);
    }
    layout_.sprite(kCursor, page)->setPosition(kCursorX, rowY(index % kChaptersPerPage));
}

void StageSelectWindow::tapPage1()
{
    switchToPage(0);
}
void StageSelectWindow::tapPage2()
{
    switchToPage(1);
}
void StageSelectWindow::tapPage3()
{
    switchToPage(2);
}

void StageSelectWindow::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    // selectedChapter_ is left as it is, so getSelectedChapter still answers after closing.
    setVisible(false);
}

void StageSelectWindow::tapGo()
{
    SoundManager::sharedInstance()->soundTap1();
}

void StageSelectWindow::tapEntire() {}

// Unlike showPage, this can change the selection. The cursors are hidden first, and the new page
// gets one just when its first chapter is released. With stage 12, turning to the third page finds
// chapter 21 locked, so no cursor shows and the earlier selection stands.
void StageSelectWindow::switchToPage(int page)
{
    SoundManager::sharedInstance()->soundTap1();
    for (int k = 0; k < kPageCount; ++k) {
        layout_.sprite(kPage, k)->setVisible(k == page);
        layout_.sprite(kCursor, k)->setVisible(false);
    }
    const int firstChapter = page * kChaptersPerPage + 1;
    if (setting_->releaseStage() >= firstChapter) {
        layout_.sprite(kCursor, page)->setPosition(kCursorX, kTopRowY);
        layout_.sprite(kCursor, page)->setVisible(true);
        selectedChapter_ = firstChapter;
    }
}

// Shows the cursor with its page without asking whether anything there is released, and leaves the
// selection alone, so openWindow sets both the row and selectedChapter_ before calling it.
void StageSelectWindow::showPage(int page)
{
    for (int k = 0; k < kPageCount; ++k) {
        layout_.sprite(kPage, k)->setVisible(k == page);
        layout_.sprite(kCursor, k)->setVisible(k == page);
    }
}

void StageSelectWindow::placeCursors(int row)
{
    for (int k = 0; k < kPageCount; ++k) {
        layout_.sprite(kCursor, k)->setPosition(kCursorX, rowY(row));
    }
}

// Sheet i covers chapter i + 1: with stage 3, sheets 0 to 2 are hidden and 3 to 29 show. A stage
// of 30 or more hides them all.
void StageSelectWindow::refreshLockSheets(int releaseStage)
{
    for (int i = 0; i < kChapterCount; ++i) {
        layout_.sprite(kLockSheet, i)->setVisible(i >= releaseStage);
    }
}

engine::Sprite* StageSelectWindow::getPage(int page) const
{
    return page >= 1 && page <= kPageCount ? layout_.sprite(kPage, page - 1) : nullptr;
}

engine::Sprite* StageSelectWindow::getCursor(int page) const
{
    return page >= 1 && page <= kPageCount ? layout_.sprite(kCursor, page - 1) : nullptr;
}

engine::Sprite* StageSelectWindow::getLockSheet(int index) const
{
    return index >= 0 && index < kChapterCount ? layout_.sprite(kLockSheet, index) : nullptr;
}

engine::MenuItem* StageSelectWindow::getRowButton(int index) const
{
    return index >= 0 && index < kChapterCount ? layout_.button(kRowButton, index) : nullptr;
}

engine::MenuItem* StageSelectWindow::getPageButton(int page, int button) const
{
    if (page < 1 || page > kPageCount || button < 0 || button > 2) {
        return nullptr;
    }
    // The buttons form one flat list, three to a page: page 2, button 1 is (2 - 1) * 3 + 1 = 4.
    return layout_.button(kPageButton, (page - 1) * 3 + button);
}

engine::MenuItem* StageSelectWindow::getGoButton() const
{
    return layout_.button(kGoButton);
}

engine::MenuItem* StageSelectWindow::getBlocker() const
{
    return layout_.button(kBlocker);
}
