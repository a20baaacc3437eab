// The stand-ins' answers to the game's host calls.
#include "hosts/common/StandInServices.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <variant>

#include "engine/base/Log.h"
#include "game/app/AppShell.h"
#include "hosts/common/FileNames.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/RankingBoard.h"

namespace common {

namespace {

// A JNI signature: no arguments, nothing returned.
constexpr const char* kVoid = "()V";
// Two Java strings in, the text and then the picture's path; nothing returned.
constexpr const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

// The tier is the number in the game's call name and the one handed back to AppShell. It is not
// the button's position: the tiers run 1, 3, 5, 8.
struct Pack {
    int tier;
    int gold;
};

// In the order of the exchange window's four buttons.
constexpr Pack kPacks[] = {{1, 3000}, {3, 10000}, {5, 18000}, {8, 30000}};

// One row ties a call to the slot it changes and the state it sets; install() makes a handler of
// each row.
struct AdMethod {
    const char* method;
    HostOverlay::AdSlot slot;
    bool visible;
};

constexpr AdMethod kAdMethods[] = {
    {"showIconAd", HostOverlay::AdSlot::Icon, true},
    {"hideIconAd", HostOverlay::AdSlot::Icon, false},
    {"showLargeAd", HostOverlay::AdSlot::Large, true},
    {"hideLargeAd", HostOverlay::AdSlot::Large, false},
    {"showAd", HostOverlay::AdSlot::Banner, true},
    {"hideAd", HostOverlay::AdSlot::Banner, false},
    {"showOtherAd", HostOverlay::AdSlot::OtherBanner, true},
    {"hideOtherAd", HostOverlay::AdSlot::OtherBanner, false},
};

// Null both for a missing argument and for one that is not a string, so callers need a single
// check.
const std::string* stringArg(const std::vector<engine::HostArg>& args, std::size_t index)
{
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

}  // namespace

// Gives 0 for a tier that is not in the table; tier 5 gives 18000.
int StandInServices::goldForTier(int tier)
{
    for (const Pack& pack : kPacks) {
        if (pack.tier == tier) {
            return pack.gold;
        }
    }
    return 0;
}

// The overlay, the ranking and the output stream are kept as references and must outlive this
// object; the two strings are its own.
StandInServices::StandInServices(HostOverlay& overlay, RankingBoard& ranking,
                                 std::string picturesFolder, std::ostream& out,
                                 std::string buildName)
    : overlay_(overlay),
      ranking_(ranking),
      picturesFolder_(std::move(picturesFolder)),
      out_(out),
      buildName_(std::move(buildName))
{
}

void StandInServices::say(const std::string& line)
{
    // std::endl flushes, so each line is out before the next step runs.
    out_ << "tolvan: " << line << std::endl;
}

// Every handler captures `this`, so this object must stay alive as long as the table may still
// call them.
void StandInServices::install(engine::NativeTableHostCalls& table)
{
    for (const AdMethod& ad : kAdMethods) {
        // The row is captured by value, so each handler keeps its own slot and state.
        table.set(ad.method, kVoid,
                  [this, ad](const auto&) { overlay_.setAdVisible(ad.slot, ad.visible); });
    }
    table.set("showInterstitialAd", kVoid, [this](const auto&) { overlay_.showInterstitial(); });
    table.set("postReview", kVoid, [this](const auto&) {
        say("the review page would open here; thank you for playing");
        overlay_.showMessage("Review: thank you! (the store page opens on a phone)");
    });
    table.set("loadOtherApps", kVoid, [this](const auto&) {
        say("the maker's other apps would be listed here");
        overlay_.showMessage("Other apps: the maker's page opens on a phone");
    });
    table.set("showOnlineRanking", kVoid, [this](const auto&) { showRanking(); });
    // Goes through recordClearTime rather than straight to the board, so that a stored time is
    // also announced.
    RankingBoard::installRecorders(table, [this](RankingBoard::Difficulty difficulty, int days) {
        recordClearTime(difficulty, days);
    });
    for (const Pack& pack : kPacks) {
        // The name is built from the tier, not the position: the second pack answers to
        // "tapGoldTier3".
        const std::string method = "tapGoldTier" + std::to_string(pack.tier);
        table.set(method, kVoid, [this, tier = pack.tier](const auto&) { requestPurchase(tier); });
    }
    table.set("openTweetDialog", kShare, [this](const auto& args) {
        const std::string* text = stringArg(args, 0);
        const std::string* image = stringArg(args, 1);
        // Only a missing or mistyped argument drops the call. An empty picture path is still a
        // string and goes on to share().
        if (text != nullptr && image != nullptr) {
            share(*text, *image);
        }
    });
}

// Works in order: the folder, the picture's copy, the text file, then the report. The first
// failure is logged, shown to the player and ends the share; a picture already copied stays when
// the text cannot be written.
void StandInServices::share(const std::string& text, const std::string& imagePath)
{
    const auto fail = [&](const std::string& why) {
        engine::Log::error("share", "%s", why.c_str());
        overlay_.showMessage("Share failed: " + why);
    };
    if (!FileNames::makeFolders(picturesFolder_)) {
        fail("cannot create " + picturesFolder_);
        return;
    }
    const std::string stem = "tolvan-share-" + FileNames::timeStamp();
    // An empty picture path shares the text alone: the game could not write its picture.
    const bool withPicture = !imagePath.empty();
    // Stays empty when only text is shared, and reaches the hand-off that way.
    std::string picture;
    std::string textPath;
    if (withPicture) {
        // The extension includes its dot, as the ".jpg" fallback must too: the text file's name is
        // later made by cutting off exactly this many characters.
        std::string extension = std::filesystem::path(imagePath).extension().string();
        if (extension.empty()) {
            extension = ".jpg";
        }
        picture = FileNames::freshFileName(picturesFolder_, stem, extension);
        std::error_code error;
        // With an error_code, copy_file reports failure instead of throwing. It also fails, rather
        // than overwrites, when the target already exists.
        std::filesystem::copy_file(imagePath, picture, error);
        if (error) {
            fail("cannot copy " + imagePath + ": " + error.message());
            return;
        }
        // Taken from the picture's final name rather than from the stem, so the two files match
        // whatever name freshFileName chose: a name ending in ".png" loses four characters and
        // gains ".txt".
        textPath = picture.substr(0, picture.size() - extension.size()) + ".txt";
    } else {
        textPath = FileNames::freshFileName(picturesFolder_, stem, ".txt");
    }
    std::ofstream textFile(textPath, std::ios::trunc);
    textFile << text << '\n';
    // Pushes the buffered text out so that the test below sees a failed write.
    textFile.flush();
    if (!textFile) {
        fail("cannot write " + textPath);
        return;
    }
    if (withPicture) {
        say("shared: picture " + picture + ", text " + textPath);
    } else {
        say("shared: text " + textPath + " (no picture)");
    }
    // A host that set a hand-off receives both paths and supplies the message itself; otherwise
    // the message says where the files were saved.
    if (shareHandOff_) {
        overlay_.showMessage(shareHandOff_(picture, textPath));
    } else if (withPicture) {
        overlay_.showMessage("Shared! Picture and text saved as " + picture + " and .txt");
    } else {
        overlay_.showMessage("Shared! Text saved as " + textPath);
    }
}

// Only opens the dialog. The game hears the outcome later, from the button pressed: Buy reports
// the tier as completed, Cancel reports the cancellation.
void StandInServices::requestPurchase(int tier)
{
    int packNumber = 0;
    // Turns the tier into the number the player sees: tier 5 is the third entry, hence "Gold pack
    // 3" with 18000 gold. A tier outside the table would read "Gold pack 0" with 0 gold.
    for (std::size_t i = 0; i < std::size(kPacks); ++i) {
        if (kPacks[i].tier == tier) {
            packNumber = static_cast<int>(i) + 1;
        }
    }
    const int gold = goldForTier(tier);
    const std::string pack = "Gold pack " + std::to_string(packNumber);
    say("purchase asked: " + pack + " (tier " + std::to_string(tier) + "), " +
        std::to_string(gold) + " gold");
    overlay_.openDialog(pack,
                        {std::to_string(gold) + " gold", "", buildName_ + ": no money is charged."},
                        {{"Buy",
                          [this, tier, gold] {
                              say("purchase completed: " + std::to_string(gold) + " gold");
                              // AppShell gets the tier, not the amount; `gold` is captured only
                              // for the printed line.
                              AppShell::purchaseCompleted(tier);
                          }},
                         {"Cancel", [this] {
                              say("purchase cancelled");
                              AppShell::purchaseCancelled();
                          }}});
}

void StandInServices::showRanking()
{
    std::vector<std::string> lines;
    constexpr std::size_t kShown = 5;
    for (int d = 0; d < RankingBoard::DifficultyCount; ++d) {
        const auto difficulty = static_cast<RankingBoard::Difficulty>(d);
        // Already sorted with the fewest days first, so the first kShown entries are the best
        // ones.
        const std::vector<int> times = ranking_.times(difficulty);
        std::string line = std::string(RankingBoard::name(difficulty)) + ": ";
        if (times.empty()) {
            line += "no time yet";
        } else {
            for (std::size_t i = 0; i < times.size() && i < kShown; ++i) {
                // The comma goes before every time but the first: 12 and 15 give "normal: 12, 15
                // days".
                line += (i == 0 ? "" : ", ") + std::to_string(times[i]);
            }
            line += " days";
        }
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("Clear times on this computer, fewest days first.");
    say("ranking shown from " + ranking_.path());
    overlay_.openDialog("Ranking", std::move(lines), {{"Close", nullptr}});
}

// `difficulty` indexes the board's arrays unchecked, so it must be 0, 1 or 2, as installRecorders
// passes it.
void StandInServices::recordClearTime(int difficulty, int days)
{
    const auto which = static_cast<RankingBoard::Difficulty>(difficulty);
    // False means nothing was stored, so nothing is announced; the board itself logs a failed
    // write.
    if (ranking_.record(which, days)) {
        say("clear time recorded: " + std::to_string(days) + " days (" + RankingBoard::name(which) +
            ")");
        overlay_.showMessage("Clear time recorded: " + std::to_string(days) + " days");
    }
}

}  // namespace common
