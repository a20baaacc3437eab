// Menu items from picture files.
#include "engine/input/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

// Builds a menu item from up to three picture files, one for each look. Both create overloads end
// in initWithFiles, which makes the sprites and passes them with the callback to initWithImages;
// if that fails, create returns null.
MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback)
{
    // The empty name stands for no disabled picture.
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback)
{
    MenuItemImage* item = createObject<MenuItemImage>();
    if (item == nullptr ||
        !item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback))) {
        return nullptr;
    }
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback)
{
    Sprite* normal = Sprite::create(normalFile);
    // An empty name skips loading and passes null for that look; the normal picture has no such
    // check and is always requested.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithImages(normal, selected, disabled, std::move(callback));
}

}  // namespace engine
