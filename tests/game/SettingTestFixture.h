// A fresh in-memory settings store and a freshly loaded save record for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JournalStore.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "game/save/Setting.h"

class SettingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_unique<JournalStore>();
        store_ = store.get();
        engine::UserDefault::sharedInstance().setStore(std::move(store));
        // The lines are checked through the recording; a restart's lines would only clutter.
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);
        setting_ = Setting::reloadForTesting();
        ASSERT_NE(setting_, nullptr);
    }

    void TearDown() override
    {
        engine::AutoreleasePool::sharedInstance().drain();
        engine::Log::setRecording(false);
        engine::Log::setSink(nullptr);
    }

    // A new run of the application over the same store.
    Setting& restart()
    {
        setting_ = Setting::reloadForTesting();
        return *setting_;
    }

    // Forgets the journal and the log lines so far.
    void clearJournal()
    {
        store_->journal.clear();
        store_->reads.clear();
        store_->commits = 0;
        engine::Log::takeRecorded();
    }

    std::vector<std::string> linesWith(const std::string& text)
    {
        std::vector<std::string> found;
        for (const std::string& line : engine::Log::takeRecorded()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    Setting& setting() { return *setting_; }

    JournalStore* store_ = nullptr;
    Setting* setting_ = nullptr;
};
