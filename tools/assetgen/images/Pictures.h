// The three groups of pictures; each adds its entries to the catalog.
#pragma once

#include "Catalog.h"
#include "TextBook.h"

// The inn and its living quarters: background, skies, doors, furniture, defences, markers.
void addInnPictures(Catalog& catalog);
#include <string>

// Windows, buttons, counters, digits, price lists, upgrade dialogs and the book windows. The
// unit list and the monster book show figures cut from the character sheets in sheetDir.
void addWindowPictures(Catalog& catalog, const TextBook& texts, const std::string& sheetDir);
// Title, opening, chapter pages, tutorial, banners, ending and the share picture; the title's
// monsters come from the character sheets in sheetDir.
void addStoryPictures(Catalog& catalog, const TextBook& texts, const std::string& sheetDir);
// The browser page's icons (not the game's assets): the inn under the moon, 192 and 512 px.
void addWebIcons(Catalog& catalog);
