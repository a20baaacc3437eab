// The host methods the game calls, answered by small desktop versions: advertisement
// placeholders, share into the pictures folder, review and other apps as printed lines, a
// local ranking board and gold purchases confirmed in a dialog (no real money).
#pragma once

#include <ostream>
#include <string>

#include "engine/backend/null/NativeTableHostCalls.h"

namespace desktop {

class HostOverlay;
class RankingBoard;

class DesktopHostServices {
public:
    // Gold each purchase tier credits, as the exchange window shows it.
    static int goldForTier(int tier);

    // None is owned; all outlive the table that `install` fills. Lines for the player go to
    // `out`, each starting with "tolvan: ".
    DesktopHostServices(HostOverlay& overlay, RankingBoard& ranking, std::string picturesFolder,
                        std::ostream& out);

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
};

}  // namespace desktop
