// The stage select window: the 30 chapters on three pages of ten, released ones selectable.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

class Setting;

// One page shows at a time. A chapter above the released stage ("RELEASE_STAGE") is covered by
// a lock sheet and cannot be selected; the cursor of the page holding the selected chapter
// marks its row. Each page carries row buttons (tag = chapter index 0-29), buttons to the two
// other pages and a close button; a full-screen blocker under the window swallows the rest.
// Hidden after creation, on page 1.
class StageSelectWindow : public engine::Node {
public:
    static constexpr int kPageCount = 3;
    static constexpr int kChaptersPerPage = 10;
    static constexpr int kChapterCount = kPageCount * kChaptersPerPage;

    // Null when a picture is missing.
    static StageSelectWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Refreshes the lock sheets and shows the page holding chapter 1-30 with its cursor.
    void openWindow(int chapter);
    // A row button: selects its chapter if released.
    void tapDetail(engine::Ref* sender);
    // Show page 1, 2 or 3; its first chapter is selected if released.
    void tapPage1();
    void tapPage2();
    void tapPage3();
    void tapClose();
    // "Go": the tap's sound; the day cycle then starts the selected chapter.
    void tapGo();
    // The blocker: swallows the tap.
    void tapEntire();

    // The chapter "go" would start, 1-30.
    int getSelectedChapter() const { return selectedChapter_; }
    // page 1-3 for these; null outside.
    engine::Sprite* getPage(int page) const;
    engine::Sprite* getCursor(int page) const;
    // chapter index 0-29 for these; null outside.
    engine::Sprite* getLockSheet(int index) const;
    engine::MenuItem* getRowButton(int index) const;
    // page 1-3, button 0-2 (left to right); null outside.
    engine::MenuItem* getPageButton(int page, int button) const;
    engine::MenuItem* getGoButton() const;
    engine::MenuItem* getBlocker() const;

private:
    void showPage(int page);
    void placeCursors(int index);
    void switchToPage(int page);
    void refreshLockSheets(int releaseStage);

    WindowLayout layout_;
    int selectedChapter_ = 1;
    Setting* setting_ = nullptr;
};
