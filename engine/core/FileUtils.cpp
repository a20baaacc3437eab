// Asset lookup and the writable folder.
#include "engine/core/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

FileUtils& FileUtils::sharedInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    searchPaths_ = std::move(paths);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return {};
    }
    // An absolute path skips the search folders and is only checked for existence.
    if (filename.front() == '/') {
        return isFileExist(filename) ? filename : std::string();
    }
    // Folders are tried in order and the first match wins, so an earlier folder overrides a later
    // one.
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder;
        // "assets" and "a.png" join as "assets/a.png"; an empty folder adds no slash, leaving the
        // name relative to the working directory.
        if (!candidate.empty() && candidate.back() != '/') {
            candidate += '/';
        }
        candidate += filename;
        if (isFileExist(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const
{
    // The error code overload answers false on failure instead of throwing. Directories do not
    // count as files.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = path;
    // The stored path ends in a slash, so a file name can be appended directly.
    if (!writablePath_.empty() && writablePath_.back() != '/') {
        writablePath_ += '/';
    }
    std::error_code error;
    // Missing parents are created too, and an existing folder is no error. On failure the path
    // stays set and the problem is only logged.
    std::filesystem::create_directories(writablePath_, error);
    if (error) {
        Log::error("files", "cannot create the writable folder %s: %s", writablePath_.c_str(),
                   error.message().c_str());
    }
}

}  // namespace engine
