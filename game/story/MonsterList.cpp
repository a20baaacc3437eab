// The monster book's pages, covers and descriptions.
#include "game/story/MonsterList.h"

#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

// The closer comes before the buttons of the pages because receivers of one priority are
// served in registration order and it registers after them.
constexpr int kCloserPriority = -133;
constexpr int kButtonPriority = -132;
constexpr int kBlockerPriority = -131;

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
constexpr float kFullScreenScale = 20.0f;

constexpr void (MonsterList::*kPageTaps[MonsterList::kPageCount])() = {
    &MonsterList::tapPage1, &MonsterList::tapPage2, &MonsterList::tapPage3};

// Four kinds to a row from the top of their page.
engine::Vec2 kindPlace(int kind)
{
    const int j = kind % MonsterList::kKindsPerPage;
    return {64.0f + 90.0f * static_cast<float>(j % 4), 350.0f - 135.0f * static_cast<float>(j / 4)};
}

std::string numbered(const char* format, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

engine::MenuItem* makeButton(const char* picture, engine::MenuItem::Callback callback)
{
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    if (item == nullptr) {
        engine::Log::error("story", "monster book picture %s missing", picture);
    }
    return item;
}

engine::Sprite* makeSprite(const std::string& picture)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite == nullptr) {
        engine::Log::error("story", "monster book picture %s missing", picture.c_str());
    }
    return sprite;
}

void addMenu(engine::Node* parent, const std::vector<engine::MenuItem*>& items, int priority, int z)
{
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setTouchPriority(priority);
    parent->addChild(menu, z);
}

}  // namespace

MonsterList* MonsterList::create()
{
    return engine::createObject<MonsterList>();
}

bool MonsterList::init()
{
    if (!Node::init()) {
        return false;
    }
    for (int p = 0; p < kPageCount; ++p) {
        engine::Sprite* page = makeSprite(numbered("w_monster%d.png", p + 1));
        if (page == nullptr) {
            return false;
        }
        pages_[p] = page;
        addChild(page, kPageZ);

        std::vector<engine::MenuItem*> pageButtons;
        for (int other = 0; other < kPageCount; ++other) {
            if (other == p) {
                continue;
            }
            const auto tap = kPageTaps[other];
            pageButtons.push_back(
                makeButton("b_empty.png", [this, tap](engine::Ref*) { (this->*tap)(); }));
        }
        pageButtons.push_back(makeButton("b_empty.png", [this](engine::Ref*) { tapClose(); }));
        for (std::size_t slot = 0; slot < pageButtons.size(); ++slot) {
            if (pageButtons[slot] == nullptr) {
                return false;
            }
            pageButtons[slot]->setPosition(kPageButtons[slot]);
        }
        addMenu(page, pageButtons, kButtonPriority, kPageButtonZ);
    }

    std::array<std::vector<engine::MenuItem*>, kPageCount> kindButtons;
    for (int kind = 0; kind < kKindCount; ++kind) {
        const int p = kind / kKindsPerPage;
        coverMarks_[kind] = makeSprite(numbered("w_mon_s_%d.png", kind + 1));
        descriptions_[kind] = makeSprite(numbered("w_mon_%d.png", kind + 1));
        engine::MenuItem* button =
            makeButton("b_empty.png", [this](engine::Ref* sender) { tapDetail(sender); });
        if (coverMarks_[kind] == nullptr || descriptions_[kind] == nullptr || button == nullptr) {
            return false;
        }
        coverMarks_[kind]->setPosition(kindPlace(kind));
        pages_[p]->addChild(coverMarks_[kind].get(), kCoverZ);
        button->setTag(kind);
        button->setScale(kKindButtonScale);
        button->setPosition(kindPlace(kind));
        kindButtons[p].push_back(button);
        descriptions_[kind]->setVisible(false);
        addChild(descriptions_[kind].get(), kDescriptionZ);
    }
    for (int p = 0; p < kPageCount; ++p) {
        addMenu(pages_[p].get(), kindButtons[p], kButtonPriority, kKindButtonZ);
    }

    engine::MenuItem* blocker = makeButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    descriptionCloser_ = makeButton("b_entire.png", [this](engine::Ref*) { tapCancel(); });
    if (blocker == nullptr || descriptionCloser_ == nullptr) {
        return false;
    }
    blocker->setScale(kFullScreenScale);
    addMenu(this, {blocker}, kBlockerPriority, kBlockerZ);
    descriptionCloser_->setScale(kFullScreenScale);
    descriptionCloser_->setVisible(false);
    addMenu(this, {descriptionCloser_.get()}, kCloserPriority, kCloserZ);

    showPage(1);
    openWindow();
    return true;
}

void MonsterList::openWindow()
{
    const Setting* setting = Setting::sharedInstance();
    for (int kind = 0; kind < kKindCount; ++kind) {
        descriptions_[kind]->setVisible(false);
        coverMarks_[kind]->setVisible(!setting->loadCheckMonster(kind));
    }
}

void MonsterList::updateWindow() {}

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

void MonsterList::showPage(int page)
{
    currentPage_ = page;
    for (int p = 0; p < kPageCount; ++p) {
        pages_[p]->setVisible(p + 1 == page);
    }
}
