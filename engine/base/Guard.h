// The guard of a public engine call against misuse that a release build would survive.
#pragma once

#include "engine/base/Log.h"

// NOTE: when `misused` holds, logs one warning under the module tag and returns from the calling
// void function, in every build. Guards go before the call changes anything, so a refused call
// leaves everything as it was. Keep `assert` for the engine's own invariants, which no caller
// can break.
//     TOLVAN_FAIL_IF(child == this, "scene", "addChild: a node cannot be its own child");
#define TOLVAN_FAIL_IF(misused, tag, ...)          \
    do {                                           \
        if (misused) {                             \
            ::engine::Log::warn(tag, __VA_ARGS__); \
            return;                                \
        }                                          \
    } while (false)
