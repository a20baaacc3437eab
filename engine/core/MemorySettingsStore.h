// A settings store that lives in memory: the default until a host installs one, and for tests.
#pragma once

#include <map>

#include "engine/core/UserDefault.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::int32_t> read(const std::string& key) override
    {
        auto it = values_.find(key);
        if (it == values_.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    void write(const std::string& key, std::int32_t value) override { values_[key] = value; }
    bool commit() override { return true; }
    std::string failure() const override { return {}; }
    std::vector<std::pair<std::string, std::int32_t>> entries() override
    {
        return {values_.begin(), values_.end()};
    }

private:
    std::map<std::string, std::int32_t> values_;
};

}  // namespace engine
