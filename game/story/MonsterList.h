// The monster book: the 36 monster kinds on three pages, covered until met in a battle.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// Page p (1-3) holds kinds 12(p - 1) to 12p - 1. Open on some page -> a met kind's description
// (a full-screen closer, served before the book's buttons, takes the next tap anywhere) -> open
// -> closed by a page's close button. The page survives closing.
class MonsterList : public engine::Node {
public:
    static constexpr int kKindCount = 36;
    static constexpr int kPageCount = 3;
    static constexpr int kKindsPerPage = 12;

    // Null when a picture is missing. Shows page 1, as the next openWindow leaves it otherwise.
    static MonsterList* create();
    bool init() override;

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
    engine::Sprite* getPage(int page) const { return pages_.at(page - 1).get(); }
    // Kind 0-35.
    engine::Sprite* getCoverMark(int kind) const { return coverMarks_.at(kind).get(); }
    engine::Sprite* getDescription(int kind) const { return descriptions_.at(kind).get(); }
    engine::MenuItem* getDescriptionCloser() const { return descriptionCloser_.get(); }

private:
    void turnToPage(int page);
    void showPage(int page);

    std::array<engine::RefPtr<engine::Sprite>, kPageCount> pages_;
    std::array<engine::RefPtr<engine::Sprite>, kKindCount> coverMarks_;
    std::array<engine::RefPtr<engine::Sprite>, kKindCount> descriptions_;
    engine::RefPtr<engine::MenuItem> descriptionCloser_;
    int currentPage_ = 1;
};
