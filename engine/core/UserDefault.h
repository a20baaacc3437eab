// The key-value settings store: 32-bit integers and booleans with defaults, written through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A backend that keeps the values (SQLite on devices and desktop, memory in tests).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::int32_t> read(const std::string& key) = 0;
    // One statement; becomes durable at the next commit.
    virtual void write(const std::string& key, std::int32_t value) = 0;
    // Makes every write so far durable. False when the store could not commit.
    virtual bool commit() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, std::int32_t>> entries() = 0;
};

class UserDefault {
public:
    static UserDefault& sharedInstance();

    // Chosen once by the host at start-up; until then an in-memory store answers.
    void setStore(std::unique_ptr<SettingsStore> store);
    SettingsStore& store();

    std::int32_t getIntegerForKey(const std::string& key, std::int32_t defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setIntegerForKey(const std::string& key, std::int32_t value);
    void setBoolForKey(const std::string& key, bool value);
    void flush();

private:
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine
