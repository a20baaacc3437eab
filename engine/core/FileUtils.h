// The asset search path and the writable folder.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& sharedInstance();

    // Folders searched in order for asset files.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // The first existing file of that name on the search path; the name itself when it is an
    // absolute path; empty when nothing is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // The folder the game may write to, ending with '/'; created when set.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
