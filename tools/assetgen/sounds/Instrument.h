// The pitched voices the tunes and jingles are played on, each one note at a time.
#pragma once

#include <string_view>

class Rng;
class SoundBuffer;

enum class Timbre {
    Pluck,    // lute / harp: a plucked string
    Flute,    // recorder-like, breathy with late vibrato
    Chip,     // narrow pulse lead
    Brass,    // saw through an opening filter
    Strings,  // detuned saws, slow bow
    Bass,     // round triangle bass
    SawBass,  // buzzing bass for the battle tunes
    Bell,     // FM bell / music box
    Marimba,  // wooden bar
    Organ,    // soft drone of three harmonics
};

class Instrument {
public:
    explicit Instrument(Timbre timbre) : timbre_(timbre) {}

    // Looks a timbre up by its name in the tune data; false when the name is unknown.
    static bool fromName(std::string_view name, Timbre& timbre);

    // Renders one note starting at startFrame, held for gateSeconds, release tail included.
    void play(SoundBuffer& out, long startFrame, double hz, double gateSeconds, double velocity,
              float pan, Rng& rng) const;

private:
    void playPluck(SoundBuffer& out, long start, double hz, double gate, double velocity, float pan,
                   Rng& rng) const;

    Timbre timbre_;
};
