// Folders and file names the hosts make for the player's files: screenshots, shared pictures.
#pragma once

#include <string>

namespace common {

class FileNames {
public:
    // Creates the folder and its parents; false (logged) when that fails.
    static bool makeFolders(const std::string& folder);
    // "20240131-235959": local time, for file names.
    static std::string timeStamp();
    // `folder` + `stem` + `extension`, with "-2", "-3", ... before the extension when taken.
    static std::string freshFileName(const std::string& folder, const std::string& stem,
                                     const std::string& extension);
};

}  // namespace common
