// A settings store in memory that journals its writes and commits, so that tests can tell what
// was flushed and in which order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MemorySettingsStore.h"

class JournalStore : public engine::MemorySettingsStore {
public:
    void write(const std::string& key, std::int32_t value) override
    {
        journal.push_back(key + "=" + std::to_string(value));
        MemorySettingsStore::write(key, value);
    }
    bool commit() override
    {
        ++commits;
        journal.push_back("commit");
        if (onCommit) {
            onCommit();
        }
        return true;
    }
    std::optional<std::int32_t> read(const std::string& key) override
    {
        reads.push_back(key);
        return MemorySettingsStore::read(key);
    }

    int commits = 0;
    std::vector<std::string> journal;
    std::vector<std::string> reads;
    std::function<void()> onCommit;
};
