// Note rendering for each timbre: simple subtractive, FM and plucked-string models.
#include "Instrument.h"

#include <array>
#include <cmath>
#include <vector>

#include "Adsr.h"
#include "Oscillator.h"
#include "Rng.h"
#include "SoundBuffer.h"
#include "SvFilter.h"

namespace {

// Turns a timbre name into a voice and mixes single notes into a sound buffer. Plucked notes leave
// play at once for a string model that feeds on its own past output. The others share one path: an
// envelope is picked, oscillators are set up, and a loop shapes one sample per frame and adds it
// to the buffer. Oscillators and filters live for one note, so notes share nothing but the buffer
// and the caller's random generator. A new timbre needs a name entry and a case in each of the
// three switches.
struct NamedTimbre {
    std::string_view name;
    Timbre timbre;
};

constexpr std::array<NamedTimbre, 10> kTimbreNames = {{
    {"pluck", Timbre::Pluck},
    {"flute", Timbre::Flute},
    {"chip", Timbre::Chip},
    {"brass", Timbre::Brass},
    {"strings", Timbre::Strings},
    {"bass", Timbre::Bass},
    {"sawbass", Timbre::SawBass},
    {"bell", Timbre::Bell},
    {"marimba", Timbre::Marimba},
    {"organ", Timbre::Organ},
}};

// Returns a factor for the frequency. Before the delay it is 1.0; then the depth grows over 0.3 s,
// and the sine is timed from the delay so the pitch leaves without a jump. A depth of 14 cents
// peaks at about 1.008.
double vibrato(double t, double delay, double depthCents, double rate)
{
    if (t < delay) {
        return 1.0;
    }
    double ramp = std::min(1.0, (t - delay) / 0.3);
    return std::pow(2.0, ramp * depthCents / 1200.0 * std::sin(2.0 * M_PI * rate * (t - delay)));
}

}  // namespace

// The match is exact, including case. On failure the caller's timbre is left as it was.
bool Instrument::fromName(std::string_view name, Timbre& timbre)
{
    for (const NamedTimbre& entry : kTimbreNames) {
        if (entry.name == name) {
            timbre = entry.timbre;
            return true;
        }
    }
    return false;
}

void Instrument::playPluck(SoundBuffer& out, long start, double hz, double gate, double velocity,
                           float pan, Rng& rng) const
{
    // Karplus-Strong: a noise burst circulating in a delay line one period long, averaged each
    // trip so the string darkens and dies away like gut on a lute.
    double period = SoundBuffer::kRate / hz;
    // Averaging two neighbouring samples delays the loop by a further half sample; without this
    // correction the string would sound flat, most of all on high notes.
    double delay = period - 0.5;
    // The string rings at most 0.25 s past the gate, and 3 s in all.
    size_t total = SoundBuffer::framesFor(std::min(gate + 0.25, 3.0));
    std::vector<float> y(total, 0.0f);
    SvFilter tone;
    size_t burst = static_cast<size_t>(period) + 1;
    double brightness = 1500.0 + 5000.0 * velocity;
    // A trip lasts 1/hz seconds, so this factor halves the level after max(0.35, 1.6 - hz/900)
    // seconds, on top of what the averaging removes. At 450 Hz that is 1.1 s or 495 trips; from
    // 1125 Hz up the 0.35 s floor holds.
    double damping = std::pow(0.5, 1.0 / (hz * std::max(0.35, 1.6 - hz / 900.0)));
    size_t gateEnd = SoundBuffer::framesFor(gate);
    for (size_t n = 0; n < total; ++n) {
        double excite = n < burst ? tone.lowPass(rng.bipolar(), brightness) : 0.0;
        double feedback = 0.0;
        double back = static_cast<double>(n) - delay;
        // At least one full sample back is needed because y[i - 1] is read below.
        if (back >= 1.0) {
            size_t i = static_cast<size_t>(back);
            double frac = back - i;
            // Interpolating between samples allows periods that are not whole numbers, and the
            // index check keeps the read to samples already written.
            double a = y[i] * (1.0 - frac) + y[i + 1 < n ? i + 1 : i] * frac;
            double b = y[i - 1] * (1.0 - frac) + y[i] * frac;
            feedback = 0.5 * (a + b) * damping;
        }
        // After the gate the player's finger stops the string.
        if (n > gateEnd) {
            // A sample passes here once per trip round the loop, so the extra loss builds up
            // faster on high notes.
            feedback *= 0.9985;
        }
        y[n] = static_cast<float>(excite + feedback);
    }
    size_t fade = SoundBuffer::framesFor(0.02);
    for (size_t n = 0; n < total; ++n) {
        // The last 20 ms fall in a straight line, because the string may still be sounding when
        // the buffer ends.
        double edge = n + fade > total ? static_cast<double>(total - n) / fade : 1.0;
        out.add(start + static_cast<long>(n), static_cast<float>(y[n] * velocity * 0.8 * edge),
                pan);
    }
}

void Instrument::play(SoundBuffer& out, long start, double hz, double gate, double velocity,
                      float pan, Rng& rng) const
{
    if (timbre_ == Timbre::Pluck) {
        playPluck(out, start, hz, gate, velocity, pan, rng);
        return;
    }
    // A starting value that the switch replaces for every timbre reaching it, plucks having
    // returned above.
    Adsr env(0.01, 0.2, 0.7, 0.1);
    switch (timbre_) {
        case Timbre::Flute:
            env = Adsr(0.06, 0.2, 0.8, 0.12);
            break;
        case Timbre::Chip:
            env = Adsr(0.005, 0.15, 0.6, 0.06);
            break;
        case Timbre::Brass:
            env = Adsr(0.04, 0.25, 0.75, 0.12);
            break;
        case Timbre::Strings:
            env = Adsr(0.25, 0.4, 0.85, 0.45);
            break;
        case Timbre::Bass:
            env = Adsr(0.008, 0.3, 0.6, 0.08);
            break;
        case Timbre::SawBass:
            env = Adsr(0.005, 0.12, 0.55, 0.05);
            break;
        case Timbre::Bell:
            env = Adsr(0.002, 1.4, 0.0, 0.6);
            break;
        case Timbre::Marimba:
            env = Adsr(0.002, 0.5, 0.0, 0.2);
            break;
        case Timbre::Organ:
            env = Adsr(0.3, 0.5, 0.9, 0.6);
            break;
        case Timbre::Pluck:
            break;
    }
    // Struck timbres ring for their natural decay, not just as long as the step.
    bool struck = timbre_ == Timbre::Bell || timbre_ == Timbre::Marimba;
    // A bell step of 0.12 s still rings for 1.4 s, and the release follows that. The envelope must
    // be given this same ring below, or the frame count would not match it.
    double ring = struck ? std::max(gate, timbre_ == Timbre::Bell ? 1.4 : 0.5) : gate;
    size_t frames = SoundBuffer::framesFor(env.totalSeconds(ring));

    // Sines unless replaced below, so bell, marimba and organ need no case in this switch.
    Oscillator a(Wave::Sine);
    Oscillator b(Wave::Sine);
    Oscillator c(Wave::Sine);
    switch (timbre_) {
        case Timbre::Chip:
            a = Oscillator(Wave::Pulse25);
            break;
        case Timbre::Brass:
        case Timbre::SawBass:
            a = Oscillator(Wave::Saw);
            b = Oscillator(Wave::Saw, 0.3);
            break;
        case Timbre::Strings:
            // Random phases keep the three saws from starting in step. They use up three draws, so
            // a strings note changes the random values that later notes get.
            a = Oscillator(Wave::Saw, rng.uniform());
            b = Oscillator(Wave::Saw, rng.uniform());
            c = Oscillator(Wave::Saw, rng.uniform());
            break;
        case Timbre::Bass:
            a = Oscillator(Wave::Triangle);
            break;
        case Timbre::Flute:
            a = Oscillator(Wave::Triangle);
            break;
        default:
            break;
    }
    SvFilter filter;
    SvFilter breath;
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        double e = env.level(t, ring);
        double s = 0.0;
        switch (timbre_) {
            case Timbre::Flute: {
                double f = hz * vibrato(t, 0.18, 14.0, 5.2);
                s = 0.55 * b.next(f) + 0.35 * a.next(f) + 0.12 * c.next(2.0 * f);
                // The breath follows the envelope twice, here through 0.4 + e and again in the
                // final mix, so it swells more than the tone does.
                s += 0.06 * breath.bandPass(rng.bipolar(), f * 2.0, 1.5) * (0.4 + e);
                break;
            }
            case Timbre::Chip: {
                double f = hz * vibrato(t, 0.2, 18.0, 6.0);
                s = filter.lowPass(0.5 * a.next(f), 5000.0);
                break;
            }
            case Timbre::Brass: {
                // The filter opens from 1.5 times the pitch over 80 ms. At the sustain level of
                // 0.75 it settles at 1.5 + 6 * 0.9 = 6.9 times, so the brightness follows the note
                // up the scale.
                double cutoff = hz * (1.5 + 6.0 * std::min(1.0, t / 0.08) * (0.6 + 0.4 * e));
                s = filter.lowPass(0.35 * (a.next(hz) + b.next(hz * 1.004)), cutoff, 0.9);
                break;
            }
            case Timbre::Strings: {
                double f = hz * vibrato(t, 0.3, 8.0, 5.0);
                // The outer saws lie about 7 cents below and 9 cents above the middle one, enough
                // for a slow ensemble shimmer.
                s = 0.22 * (a.next(f * 0.996) + b.next(f) + c.next(f * 1.005));
                s = filter.lowPass(s, 2200.0 + hz, 0.6);
                break;
            }
            case Timbre::Bass: {
                s = filter.lowPass(0.8 * a.next(hz) + 0.25 * b.next(hz), 900.0);
                break;
            }
            case Timbre::SawBass: {
                // The cutoff drops from 2500 Hz towards 300 Hz and is near 840 Hz after 0.1 s,
                // giving a bright attack and a dull body.
                double cutoff = 300.0 + 2200.0 * std::exp(-t * 14.0);
                s = filter.lowPass(0.4 * (a.next(hz) + b.next(hz * 0.995)), cutoff, 1.4);
                break;
            }
            case Timbre::Bell: {
                // FM with a non-integer ratio gives the inharmonic glint of a small bell.
                double index = 2.2 * std::exp(-t * 4.0);
                double mod = b.next(hz * 3.5) * index;
                // The phase is worked out from t because the modulation has to be added inside the
                // sine. As the index decays, the tone mellows towards a plain sine.
                s = 0.5 * std::sin(2.0 * M_PI * (hz * t) + mod) +
                    0.12 * c.next(hz * 2.0) * std::exp(-t * 6.0);
                break;
            }
            case Timbre::Marimba: {
                // The upper partials die much sooner than the fundamental: the top one is down to
                // 5% after 50 ms, leaving the knock at the start.
                s = 0.6 * a.next(hz) + 0.25 * b.next(hz * 3.93) * std::exp(-t * 18.0);
                s += 0.1 * c.next(hz * 9.2) * std::exp(-t * 60.0);
                break;
            }
            case Timbre::Organ: {
                s = 0.45 * a.next(hz) + 0.25 * b.next(hz * 2.0) + 0.12 * c.next(hz * 3.0);
                break;
            }
            case Timbre::Pluck:
                break;
        }
        out.add(start + static_cast<long>(n), static_cast<float>(s * e * velocity), pan);
    }
}
