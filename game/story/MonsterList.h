// The monster book: the 36 monster kinds on three pages, covered until met in a battle.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/WindowLayout.h"

// Page p (1-3) holds kinds 12(p - 1) to 12p - 1. Open on some page -> a met kind's description
// (a full-screen closer, served before the book's buttons, takes the next tap anywhere) -> open
// -> closed by a page's close button. The page survives closing.
class MonsterList : public engine::Node {
public:
    static constexpr int kKindCount = Setting::kMonsterKindCount;
    static constexpr int kPageCount = 3;
    static constexpr int kKindsPerPage = 12;

    // Null when a picture is missing. Shows page 1, as the next openWindow leaves it otherwise.
    static MonsterList* create(Setting& setting);
    bool init(Setting& setting);

    // Hides every description; a kind's cover shows exactly while it has not been met. The
    // page stays as it was.
    void openWindow();
    // Nothing changes while the book is open.
    void updateWindow();

    // Kind buttons: the sender's tag is the kind; a kind not met does nothing.
    void tapDetail(engine::Ref* item);
    // The description closer.
    void tapCancel();
    // Page buttons: show that page alone.
    void tapPage1();
    void tapPage2();
    void tapPage3();
    void tapClose();
    // The blocker: swallows taps outside the buttons.
    void tapEntire();

    // 1-3.
    int getCurrentPage() const { return currentPage_; }
    // Page 1-3.
    engine::Sprite* getPage(int page) const;
    // Kind 0-35.
    engine::Sprite* getCoverMark(int kind) const;
    engine::Sprite* getDescription(int kind) const;
    engine::MenuItem* getDescriptionCloser() const;

private:
    void turnToPage(int page);
    void showPage(int page);

    WindowLayout layout_;
    int currentPage_ = 1;
    Setting* setting_ = nullptr;
};
