// The long texts of the pictures (story, tutorial, items), read from texts.json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct StoryPage {
    std::string speaker;  // empty for narration
    std::string text;
};

struct TutorialPage {
    std::string file;
    std::string title;
    std::string text;
};

struct ItemText {
    std::string name;
    std::string shortName;  // fits under an 84 px tile
    std::string effect;
};

class TextBook {
public:
    // Reads the file; false (with one log line) when it is missing or malformed.
    bool load(const std::string& path);

    const std::vector<std::string>& openingPages() const { return opening_; }
    // Chapter 1-30: its title, the motif of its illustration and four pages.
    const std::string& chapterTitle(int chapter) const { return chapterTitles_.at(chapter - 1); }
    const std::string& chapterMotif(int chapter) const { return chapterMotifs_.at(chapter - 1); }
    const StoryPage& chapterPage(int chapter, int page) const
    {
        return chapterPages_.at(chapter - 1).at(page - 1);
    }
    const std::vector<StoryPage>& endingPages() const { return ending_; }
    const std::vector<std::string>& inscriptions() const { return inscriptions_; }
    const std::string& credits() const { return credits_; }
    // One entry per tutorial picture, each naming its file.
    const std::vector<TutorialPage>& tutorialPages() const { return tutorial_; }
    const ItemText& item(int index) const { return items_.at(index); }

private:
    std::vector<std::string> opening_;
    std::vector<std::string> chapterTitles_;
    std::vector<std::string> chapterMotifs_;
    std::vector<std::vector<StoryPage>> chapterPages_;
    std::vector<StoryPage> ending_;
    std::vector<std::string> inscriptions_;
    std::string credits_;
    std::vector<TutorialPage> tutorial_;
    std::vector<ItemText> items_;
};
