/*
 * Formats the current local time through a fixed 64-byte buffer; a result that does not fit
 * becomes empty.
 */
#include "engine/base/LocalTime.h"

#include <ctime>

namespace engine {

std::string LocalTime::now(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

}  // namespace engine
