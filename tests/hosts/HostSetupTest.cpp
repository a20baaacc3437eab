// What the desktop hosts tell the player about a save that is not being kept: the words, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "hosts/common/HostSetup.h"

namespace {

using engine::SaveState;

// A store whose every commit fails, as a full disk or a read-only file makes them.
class FailingStore : public engine::MemorySettingsStore {
public:
    bool commit() override { return false; }
    std::string failure() const override { return "disk full"; }
};

struct NoticeCase {
    const char* name;
    SaveState installedAs;  // what the host knew when it installed the store
    bool commitsFail;
    std::vector<std::string> told;
};

TEST(HostSetupTest, TellsThePlayerOnceWhyTheGameIsNotSaving)
{
    const NoticeCase cases[] = {
        {"saving", SaveState::kSaving, false, {}},
        {"in use",
         SaveState::kInUse,
         false,
         {"Not saving: the save in /saves/ is in use by another copy of the game"}},
        {"cannot open",
         SaveState::kCannotOpen,
         false,
         {"Not saving: the save in /saves/ cannot be opened; it is left as it is"}},
        {"cannot write",
         SaveState::kSaving,
         true,
         {"Not saving: the save in /saves/ cannot be written"}},
    };
    engine::UserDefault& settings = engine::UserDefault::sharedInstance();
    engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setStore(c.commitsFail ? std::make_unique<FailingStore>()
                                        : std::make_unique<engine::MemorySettingsStore>(),
                          c.installedAs);
        std::vector<std::string> told;
        common::HostSetup::tellSaveProblems(
            "/saves/", [&told](const std::string& notice) { told.push_back(notice); });
        for (int gold : {10, 20}) {
            settings.setIntegerForKey("GOLD", gold);
            settings.flush();
        }
        EXPECT_EQ(told, c.told);

        // After shutdown nobody is told, whatever the next store does.
        common::HostSetup::shutdown();
        settings.setStore(std::make_unique<FailingStore>());
        settings.flush();
        EXPECT_EQ(told, c.told);
    }
    settings.setStore(std::make_unique<engine::MemorySettingsStore>());
    engine::Log::setSink(nullptr);
}

}  // namespace
