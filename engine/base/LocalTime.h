// The local time as text, for stamps in file names and log lines.
#pragma once

#include <string>

namespace engine {

class LocalTime {
public:
    // Now, in the machine's time zone, as std::strftime writes it with `format`
    // ("%Y%m%d-%H%M%S" gives "20240131-235959").
    static std::string now(const char* format);
};

}  // namespace engine
