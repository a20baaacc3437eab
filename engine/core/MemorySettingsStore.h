// A settings store that lives in memory: the default until a host installs one, and for tests.
// Its one lock makes addDurably safe beside the main thread's reads and writes.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/core/UserDefault.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::int32_t> read(const std::string& key) override
    {
        const std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    void write(const std::string& key, std::int32_t value) override
    {
        const std::lock_guard lock(mutex_);
        values_[key] = value;
    }
    bool commit() override { return true; }
    std::string failure() const override { return {}; }
    std::vector<std::pair<std::string, std::int32_t>> entries() override
    {
        const std::lock_guard lock(mutex_);
        return {values_.begin(), values_.end()};
    }
    std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) override
    {
        const std::lock_guard lock(mutex_);
        std::int32_t& held = values_[key];
        held = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{held} + delta, INT32_MIN, INT32_MAX));
        return held;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::int32_t> values_;
};

}  // namespace engine
