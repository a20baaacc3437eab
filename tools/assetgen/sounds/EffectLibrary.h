// Every short sound effect of the game: its file name, length and how it is synthesised.
#pragma once

#include <string_view>
#include <vector>

#include "SoundBuffer.h"

class Rng;

class EffectLibrary {
public:
    struct Effect {
        std::string_view file;
        double seconds;
        void (*render)(SoundBuffer&, Rng&);
    };

    static const std::vector<Effect>& all();

    // Renders one effect as mono, edges faded and peak at -1 dBFS.
    static SoundBuffer render(const Effect& effect);
};
