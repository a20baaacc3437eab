// A small room reverb (parallel combs into series all-passes), run circularly for loops.
#pragma once

class SoundBuffer;

class Reverb {
public:
    // Adds the reverb of the buffer to itself. For a loop the buffer is run through twice and
    // only the second pass is kept, so the tail of the last bar rings on into the first.
    static void apply(SoundBuffer& buffer, double mix, double roomSize, bool loop);
};
