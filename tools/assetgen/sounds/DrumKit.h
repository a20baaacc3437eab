// Unpitched and tuned percussion for the tunes, one hit per symbol of a drum pattern.
#pragma once

class Rng;
class SoundBuffer;

class DrumKit {
public:
    // Symbols: k kick, s snare, h closed hat, o open hat, t low tom, m high tom, c cymbal,
    // b tambourine, x rim click, T timpani, d frame drum (tabor). False for an unknown symbol.
    static bool known(char symbol);

    static void hit(SoundBuffer& out, long frame, char symbol, double velocity, float pan,
                    Rng& rng);
};
