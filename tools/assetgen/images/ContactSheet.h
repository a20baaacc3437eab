// Lays every picture of the manifest out in one labelled grid, for reviewing the whole set.
#pragma once

#include <string>

class ContactSheet {
public:
    // Reads assetDir/manifest.tsv and writes the grid to outPath; false (logged) on failure.
    static bool write(const std::string& assetDir, const std::string& outPath);
};
