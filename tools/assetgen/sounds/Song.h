// A tune as read from the tune data: voices, sections of steps, and the order they play in.
#pragma once

#include <string>
#include <vector>

#include "Instrument.h"

struct Song {
    enum class EventKind { Rest, Note, Degree, Chord, Drum };

    struct Event {
        int step = 0;   // first step, counted from the start of the line
        int steps = 1;  // length in steps
        EventKind kind = EventKind::Rest;
        int value = 0;  // MIDI note, chord degree (semitone offset index) or drum symbol
        bool accent = false;
        bool staccato = false;
    };

    struct Chord {
        int step = 0;
        int steps = 0;
        int root = 0;                // pitch class 0..11
        std::vector<int> intervals;  // semitones above the root
    };

    struct Voice {
        std::string name;
        bool drums = false;
        Timbre timbre = Timbre::Pluck;
        double gain = 0.5;
        float pan = 0.0f;
        int octave = 4;  // where chord degrees sit
    };

    struct Line {
        int voice = 0;
        int steps = 0;  // the line repeats every this many steps
        std::vector<Event> events;
    };

    struct Section {
        std::string name;
        int steps = 0;
        std::vector<Chord> chords;
        std::vector<Line> lines;
    };

    double bpm = 100.0;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    bool loop = true;
    double tailSeconds = 3.0;  // ring-out kept after a tune that plays once
    double reverbMix = 0.3;
    double reverbRoom = 0.5;
    std::vector<Voice> voices;
    std::vector<Section> sections;
    std::vector<int> order;  // indices into sections

    int stepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    double stepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
};
