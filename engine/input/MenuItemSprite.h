// A menu item drawn by up to three images: normal, selected (while pressed) and disabled.
#pragma once

#include "engine/input/MenuItem.h"

namespace engine {

// The images become children placed at the item's lower-left corner; the item's size is the
// normal image's. Opacity and tint are handed on to the images.
// NOTE: pressed, an item whose selected image is missing or shows the normal picture again draws
// that image at 80 % of its tint, so every button shows its press.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() { addKind(NodeKind::MenuItemSprite); }
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    // Owned as children.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
