// The host methods the game calls, answered by small stand-ins: advertisement
// placeholders, share into the pictures folder, review and other apps as printed lines, a
// local ranking board and gold purchases confirmed in a dialog (no real money).
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "engine/backend/null/NativeTableHostCalls.h"

namespace common {

class HostOverlay;
class RankingBoard;

class StandInServices {
public:
    // Gold each purchase tier credits, as the exchange window shows it.
    static int goldForTier(int tier);

    // Gets a shared picture's and its text's files once they are written (the picture's path
    // is empty for a text alone); returns what the player is told.
    using ShareHandOff =
        std::function<std::string(const std::string& picture, const std::string& text)>;

    // None is owned; all outlive the table that `install` fills. Lines for the player go to
    // `out`, each starting with "tolvan: ". `buildName` names this host in its dialogs.
    StandInServices(HostOverlay& overlay, RankingBoard& ranking, std::string picturesFolder,
                    std::ostream& out, std::string buildName = "Desktop build");

    // Where a shared picture goes after the pictures folder (the browser hands it to the
    // player as a download); without one the message names the files.
    void setShareHandOff(ShareHandOff handOff) { shareHandOff_ = std::move(handOff); }

    // Registers every method of the host contract, by name and signature.
    void install(engine::NativeTableHostCalls& table);

    // The handlers, also reachable directly for tests.
    void share(const std::string& text, const std::string& imagePath);
    void requestPurchase(int tier);
    void showRanking();
    void recordClearTime(int difficulty, int days);

private:
    void say(const std::string& line);

    HostOverlay& overlay_;
    RankingBoard& ranking_;
    std::string picturesFolder_;
    std::ostream& out_;
    std::string buildName_;
    ShareHandOff shareHandOff_;
};

}  // namespace common
