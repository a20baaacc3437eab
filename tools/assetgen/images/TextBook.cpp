// The long texts of the pictures (story, tutorial, items), read from texts.json.
#include "TextBook.h"

#include <cstdio>
#include <fstream>

namespace {

// Fills a TextBook from one JSON file in a single pass: parse, copy the sections into the members
// through lookups that throw, then compare the number of entries with fixed totals. readPage
// serves the chapters and the ending alike; a missing speaker becomes an empty string, while a
// missing text throws and ends the load in the catch block. The lists are appended to, so load
// expects a freshly built object, and after a false result the members may hold part of the data.
StoryPage readPage(const nlohmann::json& page)
{
    return {page.value("speaker", std::string()), page.at("text").get<std::string>()};
}

}  // namespace

bool TextBook::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "[assetgen] cannot open texts: %s\n", path.c_str());
        return false;
    }
    // With exceptions turned off here, bad syntax comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "[assetgen] texts are not valid JSON: %s\n", path.c_str());
        return false;
    }
    try {
        opening_ = doc.at("opening").get<std::vector<std::string>>();
        for (const auto& chapter : doc.at("chapters")) {
            chapterTitles_.push_back(chapter.at("title").get<std::string>());
            chapterMotifs_.push_back(chapter.at("motif").get<std::string>());
            std::vector<StoryPage> pages;
            for (const auto& page : chapter.at("pages")) {
                pages.push_back(readPage(page));
            }
            chapterPages_.push_back(std::move(pages));
        }
        for (const auto& page : doc.at("ending")) {
            ending_.push_back(readPage(page));
        }
        inscriptions_ = doc.at("inscriptions").get<std::vector<std::string>>();
        credits_ = doc.at("credits").get<std::string>();
        for (const auto& page : doc.at("tutorial")) {
            tutorial_.push_back({page.at("file").get<std::string>(),
                                 page.at("title").get<std::string>(),
                                 page.at("text").get<std::string>()});
        }
        for (const auto& item : doc.at("items")) {
            items_.push_back({item.at("name").get<std::string>(),
                              item.at("short").get<std::string>(),
                              item.at("effect").get<std::string>()});
        }
    } catch (const nlohmann::json::exception& error) {
        std::fprintf(stderr, "[assetgen] texts incomplete: %s\n", error.what());
        return false;
    }
    // The accessors use at(), so these totals let callers loop over chapters 1-30 and items 0-11
    // without an out-of-range throw.
    bool complete = opening_.size() == 4 && chapterPages_.size() == 30 && ending_.size() == 4 &&
                    inscriptions_.size() == 3 && tutorial_.size() == 13 && items_.size() == 12;
    for (const auto& pages : chapterPages_) {
        complete = complete && pages.size() == 4;
    }
    if (!complete) {
        std::fprintf(stderr, "[assetgen] texts incomplete: wrong number of entries\n");
    }
    return complete;
}
