// A MenuItemSprite whose images are sprites made from picture files.
#pragma once

#include <string>

#include "engine/input/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be loaded; an empty selected or disabled file name
    // means no such image.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);
};

}  // namespace engine
