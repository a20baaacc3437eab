// Folders made, and file names stamped with the time and kept apart from those taken.
#include "hosts/common/FileNames.h"

#include <filesystem>
#include <system_error>

#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"

namespace common {

// Makes folders and picks time-stamped or numbered names; the functions keep no state, and the
// disk itself decides which names are taken.
bool FileNames::makeFolders(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists sets no error, so repeated calls succeed.
    if (error) {
        engine::Log::error("desktop", "cannot create folder %s: %s", folder.c_str(),
                           error.message().c_str());
        return false;
    }
    return true;
}

std::string FileNames::timeStamp()
{
    return engine::LocalTime::now("%Y%m%d-%H%M%S");
}

std::string FileNames::freshFileName(const std::string& folder, const std::string& stem,
                                     const std::string& extension)
{
    // The parts are joined as they stand, so folder must end in its own separator.
    std::string path = folder + stem + extension;
    // With shot.png and shot-2.png on disk, n reaches 3 and shot-3.png is returned.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder + stem + "-" + std::to_string(n) + extension;
    }
    return path;
}

}  // namespace common
