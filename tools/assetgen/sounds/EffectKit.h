// Building blocks the sound effects are put together from; times in seconds, pitches in Hz.
#pragma once

#include <initializer_list>

#include "Adsr.h"
#include "Instrument.h"
#include "Oscillator.h"

class Rng;
class SoundBuffer;

namespace effectkit {

enum class Band { Low, Mid, High };

// A tone gliding exponentially from f0 to f1 over its gate, shaped by env.
void sweep(SoundBuffer& b, double at, double gate, double f0, double f1, Wave wave, double gain,
           const Adsr& env, double vibratoCents = 0.0, double vibratoHz = 0.0);

// Filtered white noise whose cutoff glides exponentially from fc0 to fc1.
void noise(SoundBuffer& b, Rng& rng, double at, double gate, Band band, double fc0, double fc1,
           double q, double gain, const Adsr& env);

// Noise whose cutoff rises and falls once (a hump), for swings and gusts.
void whoosh(SoundBuffer& b, Rng& rng, double at, double seconds, double lowHz, double peakHz,
            double q, double gain);

// A struck metal or glass body: sine partials at the given ratios, each dying faster the higher.
void ping(SoundBuffer& b, double at, double hz, double decay, double gain,
          std::initializer_list<double> ratios);

// A drum-like body: sine falling from f0 to f1 with its own decay rate (1/s).
void thump(SoundBuffer& b, double at, double f0, double f1, double pitchRate, double decay,
           double seconds, double gain);

// One note of a tune instrument, for the jingles.
void note(SoundBuffer& b, Rng& rng, double at, Timbre timbre, int midi, double gate, double gain);

// Stick-slip friction: an uneven train of clicks through wooden body resonances (a creak).
void creak(SoundBuffer& b, Rng& rng, double at, double seconds, double rateLow, double rateHigh,
           double gain);

// Random tiny high pings scattered over a span, thinning out towards its end.
void sparkles(SoundBuffer& b, Rng& rng, double at, double seconds, int count, double lowHz,
              double highHz, double gain);

double midiHz(int midi);

}  // namespace effectkit
