// Helper program for the store tests: commits a rising counter until it is killed, writing each
// committed value (4 bytes) to stdout.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/backend/sqlite/SqliteSettingsStore.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    auto store = engine::SqliteSettingsStore::open(argv[1]);
    if (!store) {
        return 3;
    }
    std::int32_t counter = store->read("COUNTER").value_or(0);
    while (true) {
        ++counter;
        store->write("SLOT_" + std::to_string(counter % 350), counter);
        store->write("COUNTER", counter);
        if (!store->commit()) {
            return 4;
        }
        if (::write(STDOUT_FILENO, &counter, sizeof counter) != sizeof counter) {
            return 5;
        }
    }
}
