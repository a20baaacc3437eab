// The settings store's front; values are kept by the backend the host chose.
#include "engine/core/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"

namespace engine {

UserDefault& UserDefault::sharedInstance()
{
    static UserDefault instance;
    return instance;
}

void UserDefault::setStore(std::unique_ptr<SettingsStore> store)
{
    store_ = std::move(store);
}

SettingsStore& UserDefault::store()
{
    if (!store_) {
        store_ = std::make_unique<MemorySettingsStore>();
    }
    return *store_;
}

std::int32_t UserDefault::getIntegerForKey(const std::string& key, std::int32_t defaultValue)
{
    return store().read(key).value_or(defaultValue);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const auto value = store().read(key);
    return value ? *value != 0 : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, std::int32_t value)
{
    store().write(key, value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    store().write(key, value ? 1 : 0);
}

void UserDefault::flush()
{
    if (!store().commit()) {
        Log::error("store", "flush failed; the last change may not be saved");
    }
}

}  // namespace engine
