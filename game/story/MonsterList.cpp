// The monster book's pages, covers and descriptions.
#include "game/story/MonsterList.h"

#include <cassert>
#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ScreenParts.h"

namespace {

// The closer comes before the buttons of the pages because receivers of one priority are
// served in registration order and it registers after them.
constexpr int kCloserPriority = -133;
// A lower number is served first: a tap is offered to the buttons before the full-screen blocker,
// which gets what they leave.
constexpr int kButtonPriority = -132;
constexpr int kBlockerPriority = -131;

// The cover and button values order the children inside one page picture. The description, closer
// and blocker values order children of the book itself, above the pages at 0.
constexpr int kPageZ = 0;
constexpr int kCoverZ = 2;
constexpr int kKindButtonZ = 2;
constexpr int kPageButtonZ = 10;
constexpr int kDescriptionZ = 2;
constexpr int kCloserZ = 8;
constexpr int kBlockerZ = 8;

// On every page, left to right: the two other pages in ascending order, then close.
constexpr engine::Vec2 kPageButtons[3] = {{250.0f, 444.0f}, {305.0f, 444.0f}, {360.0f, 444.0f}};
constexpr float kKindButtonScale = 1.6f;

// Indexed from 0, so entry p turns to page p + 1.
constexpr void (MonsterList::*kPageTaps[MonsterList::kPageCount])() = {
    &MonsterList::tapPage1, &MonsterList::tapPage2, &MonsterList::tapPage3};

// Four kinds to a row from the top of their page.
engine::Vec2 kindPlace(int kind)
{
    // Kind 17 is number 5 on its page, so column 1 of row 1, at x = 64 + 90 = 154 and y = 350 -
    // 135 = 215.
    const int j = kind % MonsterList::kKindsPerPage;
    return {64.0f + 90.0f * static_cast<float>(j % 4), 350.0f - 135.0f * static_cast<float>(j / 4)};
}

}  // namespace

MonsterList* MonsterList::create()
{
    return engine::createObject<MonsterList>();
}

// Builds the pages first because covers and kind buttons are attached to them, then the kinds,
// then the blocker and the closer. A missing picture ends it at once with false. The first page
// and the covers are set last, when every sprite they touch exists.
bool MonsterList::init()
{
    if (!Node::init()) {
        return false;
    }
    for (int p = 0; p < kPageCount; ++p) {
        engine::Sprite* page =
            engine::Sprite::create(screenparts::numberedPicture("w_monster%d.png", p + 1));
        if (page == nullptr) {
            return false;
        }
        pages_[p] = page;
        addChild(page, kPageZ);

        std::vector<engine::MenuItem*> pageButtons;
        // The page's own number is skipped: page 2 gets buttons to pages 1 and 3, then close,
        // which matches the slots of kPageButtons.
        for (int other = 0; other < kPageCount; ++other) {
            if (other == p) {
                continue;
            }
            // Captured by value, since the button calls it long after this loop pass has ended.
            const auto tap = kPageTaps[other];
            pageButtons.push_back(screenparts::pictureButton(
                "b_empty.png", [this, tap](engine::Ref*) { (this->*tap)(); }));
        }
        pageButtons.push_back(
            screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapClose(); }));
        for (std::size_t slot = 0; slot < pageButtons.size(); ++slot) {
            if (pageButtons[slot] == nullptr) {
                return false;
            }
            pageButtons[slot]->setPosition(kPageButtons[slot]);
        }
        screenparts::placeMenu(page, engine::Menu::createWithArray(pageButtons), kButtonPriority,
                               kPageButtonZ, true);
    }

    // Buttons are gathered by page so that each page gets a single menu holding its twelve kinds.
    std::array<std::vector<engine::MenuItem*>, kPageCount> kindButtons;
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Kind 17 falls on page index 1 and uses w_mon_s_18.png and w_mon_18.png, as the picture
        // numbers start at 1.
        const int p = kind / kKindsPerPage;
        coverMarks_[kind] =
            engine::Sprite::create(screenparts::numberedPicture("w_mon_s_%d.png", kind + 1));
        descriptions_[kind] =
            engine::Sprite::create(screenparts::numberedPicture("w_mon_%d.png", kind + 1));
        engine::MenuItem* button = screenparts::pictureButton(
            "b_empty.png", [this](engine::Ref* sender) { tapDetail(sender); });
        if (coverMarks_[kind] == nullptr || descriptions_[kind] == nullptr || button == nullptr) {
            return false;
        }
        coverMarks_[kind]->setPosition(kindPlace(kind));
        // A cover belongs to its page and disappears with it; a description belongs to the book
        // and is drawn over whichever page shows.
        pages_[p]->addChild(coverMarks_[kind].get(), kCoverZ);
        button->setTag(kind);
        button->setScale(kKindButtonScale);
        button->setPosition(kindPlace(kind));
        kindButtons[p].push_back(button);
        descriptions_[kind]->setVisible(false);
        addChild(descriptions_[kind].get(), kDescriptionZ);
    }
    for (int p = 0; p < kPageCount; ++p) {
        screenparts::placeMenu(pages_[p].get(), engine::Menu::createWithArray(kindButtons[p]),
                               kButtonPriority, kKindButtonZ, true);
    }

    engine::MenuItem* blocker =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    descriptionCloser_ =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapCancel(); });
    if (blocker == nullptr || descriptionCloser_ == nullptr) {
        return false;
    }
    blocker->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(blocker), kBlockerPriority, kBlockerZ, true);
    descriptionCloser_->setScale(screenparts::kFullScreenScale);
    descriptionCloser_->setVisible(false);
    screenparts::placeMenu(this, engine::Menu::create(descriptionCloser_.get()), kCloserPriority,
                           kCloserZ, true);

    // showPage rather than turnToPage, so creation makes no sound. openWindow does not choose a
    // page, so one must be set here.
    showPage(1);
    openWindow();
    return true;
}

// Reads the met flags again on each call, so kinds met since the last opening lose their covers.
// The book's own visibility is left alone: after tapClose it has to be shown separately.
void MonsterList::openWindow()
{
    const Setting* setting = Setting::sharedInstance();
    for (int kind = 0; kind < kKindCount; ++kind) {
        descriptions_[kind]->setVisible(false);
        coverMarks_[kind]->setVisible(!setting->loadCheckMonster(kind));
    }
}

void MonsterList::updateWindow() {}

// The cast is unchecked, so the sender must be a node, and the assert vanishes under NDEBUG, so a
// tag of 0-35 is a precondition. A kind not met returns before the closer, the sound or a
// description is touched.
void MonsterList::tapDetail(engine::Ref* item)
{
    const int kind = static_cast<engine::Node*>(item)->getTag();
    assert(kind >= 0 && kind < kKindCount && "kind buttons are tagged with their kind");
    if (!Setting::sharedInstance()->loadCheckMonster(kind)) {
        return;
    }
    descriptionCloser_->setVisible(true);
    SoundManager::sharedInstance()->soundWindow();
    descriptions_[kind]->setVisible(true);
}

// Which description is open is not stored anywhere, so all of them are hidden.
void MonsterList::tapCancel()
{
    SoundManager::sharedInstance()->soundTap2();
    descriptionCloser_->setVisible(false);
    for (const engine::RefPtr<engine::Sprite>& description : descriptions_) {
        description->setVisible(false);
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

void MonsterList::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

void MonsterList::tapEntire() {}

void MonsterList::turnToPage(int page)
{
    SoundManager::sharedInstance()->soundTap1();
    showPage(page);
}

// Takes 1-3 while the array is indexed from 0, hence p + 1. Any other number would hide all three
// pages.
void MonsterList::showPage(int page)
{
    currentPage_ = page;
    for (int p = 0; p < kPageCount; ++p) {
        pages_[p]->setVisible(p + 1 == page);
    }
}
