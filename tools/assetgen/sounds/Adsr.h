// An attack-decay-sustain-release envelope evaluated in closed form at any time of a note.
#pragma once

class Adsr {
public:
    // Times in seconds, sustain as a level 0..1.
    Adsr(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release)
    {
    }

    // Level at time t for a note held for gateSeconds; after the gate the level releases to 0.
    double level(double t, double gateSeconds) const;

    // How long the note sounds in all, release included.
    double totalSeconds(double gateSeconds) const { return gateSeconds + release_; }

private:
    double held(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};
