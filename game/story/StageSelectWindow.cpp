// The stage select window's pages, lock sheets, cursors and page switching.
#include "game/story/StageSelectWindow.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ScreenParts.h"

namespace {

// The lower number is served first, so rows, page buttons and "go" get a tap before the
// full-screen blocker does.
constexpr int kWindowPriority = -132;
constexpr int kBlockerPriority = -131;

// Sheets, cursors and the row menu are layered inside a page picture. The "go" menu uses kMenuZ on
// the window itself, so it stays above whichever page shows.
constexpr int kPageZ = 0;
constexpr int kSheetZ = 2;
constexpr int kCursorZ = 4;
constexpr int kMenuZ = 8;

// Rows on a page picture, row 0 at the top.
constexpr float kTopRowY = 396.0f;
constexpr float kRowStep = 40.0f;
// The first page's sheets sit one point lower than the rows.
constexpr float kFirstPageSheetTopY = 395.0f;
constexpr float kSheetX = 240.0f;
constexpr float kRowButtonX = 200.0f;
constexpr float kRowButtonScaleX = 5.6f;
constexpr float kRowButtonScaleY = 0.6f;
constexpr float kCursorX = 20.0f;
// Holds from creation until openWindow, tapDetail or switchToPage moves the cursor to a row at
// kCursorX.
constexpr engine::Vec2 kCursorBeforeUse(10.0f, 396.0f);

// On every page, left to right: the two other pages in ascending order, then close.
constexpr engine::Vec2 kPageButtonPlaces[3] = {
    {250.0f, 444.0f}, {305.0f, 444.0f}, {360.0f, 444.0f}};
// Indexed by page 0-2, while the handlers' names count from 1.
constexpr void (StageSelectWindow::*kPageTaps[StageSelectWindow::kPageCount])() = {
    &StageSelectWindow::tapPage1, &StageSelectWindow::tapPage2, &StageSelectWindow::tapPage3};

constexpr engine::Vec2 kGoPlace(0.0f, -290.0f);

// Row 3 lies at 396 - 3 * 40 = 276 and the last, row 9, at 36.
float rowY(int row)
{
    return kTopRowY - kRowStep * static_cast<float>(row);
}

// Page 0-2 holding chapter index 0-29.
int pageOfIndex(int index)
{
    // Index 9 is still on page 0, 10 and 19 are on page 1, and 20 starts page 2.
    return index < 10 ? 0 : (index < 20 ? 1 : 2);
}

}  // namespace

StageSelectWindow* StageSelectWindow::create()
{
    return engine::createObject<StageSelectWindow>();
}

// Places the blocker first, then the three pages, then the "go" button, and gives up with false at
// the first missing picture.
bool StageSelectWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    blocker_ = screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    // "Go" leaves the night for the chosen chapter in the day cycle; the button takes its tap
    // there.
    goButton_ = screenparts::pictureButton("w_go.png", nullptr);
    if (blocker_ == nullptr || goButton_ == nullptr) {
        return false;
    }
    blocker_->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(blocker_.get()), kBlockerPriority, kPageZ,
                           true);

    for (int page = 0; page < kPageCount; ++page) {
        if (!buildPage(page)) {
            return false;
        }
    }
    goButton_->setPosition(kGoPlace);
    screenparts::placeMenu(this, engine::Menu::create(goButton_.get()), kWindowPriority, kMenuZ,
                           true);

    // Has to follow the page loop, because it dereferences all thirty sheets.
    refreshLockSheets(Setting::sharedInstance()->releaseStage());
    showPage(0);
    setVisible(false);
    return true;
}

// Builds page 0-2 with its cursor, ten sheets, ten row buttons and three page buttons, all filed
// under the page's own part of the arrays. Everything is a child of the page picture, so hiding
// the picture hides the lot.
bool StageSelectWindow::buildPage(int page)
{
    char file[32];
    std::snprintf(file, sizeof file, "w_chapter_%d.png", page + 1);
    pages_[page] = engine::Sprite::create(file);
    cursors_[page] = engine::Sprite::create("cursor.png");
    if (pages_[page] == nullptr || cursors_[page] == nullptr) {
        return false;
    }
    engine::Sprite* picture = pages_[page].get();
    addChild(picture, kPageZ);
    cursors_[page]->setPosition(kCursorBeforeUse);
    picture->addChild(cursors_[page].get(), kCursorZ);

    std::vector<engine::MenuItem*> buttons;
    for (int row = 0; row < kChaptersPerPage; ++row) {
        // Row 4 of page 2 is index 24, which is chapter 25.
        const int index = page * kChaptersPerPage + row;
        lockSheets_[index] = engine::Sprite::create("w_chapter_sheet.png");
        rowButtons_[index] = screenparts::pictureButton(
            "b_empty.png", [this](engine::Ref* sender) { tapDetail(sender); });
        if (lockSheets_[index] == nullptr || rowButtons_[index] == nullptr) {
            return false;
        }
        const float sheetY =
            page == 0 ? kFirstPageSheetTopY - kRowStep * static_cast<float>(row) : rowY(row);
        lockSheets_[index]->setPosition(kSheetX, sheetY);
        picture->addChild(lockSheets_[index].get(), kSheetZ);
        engine::MenuItem* rowButton = rowButtons_[index].get();
        // tapDetail reads the chapter index back from this tag.
        rowButton->setTag(index);
        rowButton->setPosition(kRowButtonX, rowY(row));
        rowButton->setScaleX(kRowButtonScaleX);
        rowButton->setScaleY(kRowButtonScaleY);
        buttons.push_back(rowButton);
    }

    // The slot advances only for another page: page 1 puts page 0 in slot 0 and page 2 in slot 1.
    // Slot 2 is left for close.
    int slot = 0;
    for (int other = 0; other < kPageCount; ++other) {
        if (other == page) {
            continue;
        }
        auto tap = kPageTaps[other];
        pageButtons_[page][slot] = screenparts::pictureButton(
            "b_empty.png", [this, tap](engine::Ref*) { (this->*tap)(); });
        ++slot;
    }
    pageButtons_[page][2] =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapClose(); });
    for (int k = 0; k < 3; ++k) {
        if (pageButtons_[page][k] == nullptr) {
            return false;
        }
        pageButtons_[page][k]->setPosition(kPageButtonPlaces[k]);
        buttons.push_back(pageButtons_[page][k].get());
    }
    screenparts::placeMenu(picture, engine::Menu::createWithArray(buttons), kWindowPriority, kMenuZ,
                           true);
    return true;
}

// Takes the chapter, 1-30, as given, without the released check that tapDetail makes. It does not
// make the window itself visible; that stays with the caller.
void StageSelectWindow::openWindow(int chapter)
{
    const int releaseStage = Setting::sharedInstance()->releaseStage();
    for (int i = 0; i < kChapterCount; ++i) {
        engine::Log::debug("releaseStage %d", releaseStage);
    }
    refreshLockSheets(releaseStage);
    selectedChapter_ = chapter;
    // Subtracting 1 first keeps chapter 10 in row 9 of its page instead of row 0 of the next. All
    // three cursors move, and showPage then reveals one: chapter 23 gives row 2 on page index 2.
    placeCursors((chapter - 1) % kChaptersPerPage);
    showPage(chapter <= 10 ? 0 : (chapter <= 20 ? 1 : 2));
}

void StageSelectWindow::tapDetail(engine::Ref* sender)
{
    const int index = static_cast<engine::Node*>(sender)->getTag();
    // Indices start at 0 and the released stage counts chapters, so at stage 5 the indices 0-4
    // pass and index 5, chapter 6, is refused before any sound or change.
    if (index >= Setting::sharedInstance()->releaseStage()) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    selectedChapter_ = index + 1;
    const int page = pageOfIndex(index);
    // Hides the cursors of the other pages too, so an earlier choice there leaves no mark behind.
    for (int k = 0; k < kPageCount; ++k) {
        cursors_[k]->setVisible(k == page);
    }
    cursors_[page]->setPosition(kCursorX, rowY(index % kChaptersPerPage));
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
    setVisible(false);
}

void StageSelectWindow::tapEntire() {}

// Turning a page also changes the selection: going back to the first page selects chapter 1, not
// the row chosen there before. If the page's first chapter is not released, the page shows without
// a cursor and the earlier selection stays. At stage 15, the third page asks for chapter 21, so
// nothing new is selected.
void StageSelectWindow::switchToPage(int page)
{
    SoundManager::sharedInstance()->soundTap1();
    for (int k = 0; k < kPageCount; ++k) {
        pages_[k]->setVisible(k == page);
        cursors_[k]->setVisible(false);
    }
    const int firstChapter = page * kChaptersPerPage + 1;
    if (Setting::sharedInstance()->releaseStage() >= firstChapter) {
        cursors_[page]->setPosition(kCursorX, kTopRowY);
        cursors_[page]->setVisible(true);
        selectedChapter_ = firstChapter;
    }
}

// Page 0-2. Unlike switchToPage it is silent, keeps the selection and shows the page's cursor
// where it stands.
void StageSelectWindow::showPage(int page)
{
    for (int k = 0; k < kPageCount; ++k) {
        pages_[k]->setVisible(k == page);
        cursors_[k]->setVisible(k == page);
    }
}

// Expects a row, 0-9, not a chapter index.
void StageSelectWindow::placeCursors(int row)
{
    for (const auto& cursor : cursors_) {
        cursor->setPosition(kCursorX, rowY(row));
    }
}

// At stage 12 the sheets 0-11 are hidden and 12-29 cover their rows; at 0 every row is covered.
void StageSelectWindow::refreshLockSheets(int releaseStage)
{
    for (int i = 0; i < kChapterCount; ++i) {
        lockSheets_[i]->setVisible(i >= releaseStage);
    }
}

engine::Sprite* StageSelectWindow::getPage(int page) const
{
    // The range is checked before 1 is subtracted, so page 0 never becomes index -1.
    return page >= 1 && page <= kPageCount ? pages_[page - 1].get() : nullptr;
}

engine::Sprite* StageSelectWindow::getCursor(int page) const
{
    return page >= 1 && page <= kPageCount ? cursors_[page - 1].get() : nullptr;
}

engine::Sprite* StageSelectWindow::getLockSheet(int index) const
{
    return index >= 0 && index < kChapterCount ? lockSheets_[index].get() : nullptr;
}

engine::MenuItem* StageSelectWindow::getRowButton(int index) const
{
    return index >= 0 && index < kChapterCount ? rowButtons_[index].get() : nullptr;
}

engine::MenuItem* StageSelectWindow::getPageButton(int page, int button) const
{
    // Button 2 is close on each page; 0 and 1 lead to the other pages in ascending order.
    if (page < 1 || page > kPageCount || button < 0 || button > 2) {
        return nullptr;
    }
    return pageButtons_[page - 1][button].get();
}
