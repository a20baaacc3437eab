// The effect building blocks: oscillators, noise and resonators rendered straight into a buffer.
#include "EffectKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Rng.h"
#include "SoundBuffer.h"
#include "SvFilter.h"

namespace effectkit {

namespace {

long frameAt(double seconds)
{
    return static_cast<long>(std::lround(seconds * SoundBuffer::kRate));
}

// Moves by equal ratios instead of equal steps, which the ear hears as an even slide: halfway from
// 200 to 800 is 400, not 500. Both ends must be above zero. The clamp holds the end value once x
// passes 1, as it does during a release.
double glide(double from, double to, double x)
{
    return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

}  // namespace

// Equal temperament around note 69 at 440 Hz: note 81 gives 880 Hz and note 60 about 261.6 Hz.
double midiHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The pitch reaches f1 when the gate ends and stays there while the envelope releases, so the
// sound lasts gate plus release. The gate must be above zero because the glide divides by it.
void sweep(SoundBuffer& b, double at, double gate, double f0, double f1, Wave wave, double gain,
           const Adsr& env, double vibratoCents, double vibratoHz)
{
    Oscillator osc(wave);
    long start = frameAt(at);
    size_t frames = SoundBuffer::framesFor(env.totalSeconds(gate));
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        double f = glide(f0, f1, t / gate);
        if (vibratoCents > 0.0) {
            // Cents are a ratio, so the wobble is equally wide in pitch at any frequency: 50 cents
            // swings between about 1/1.029 and 1.029 times f.
            f *= std::pow(2.0, vibratoCents / 1200.0 * std::sin(2.0 * M_PI * vibratoHz * t));
        }
        b.add(start + static_cast<long>(n),
              static_cast<float>(osc.next(f) * gain * env.level(t, gate)));
    }
}

void noise(SoundBuffer& b, Rng& rng, double at, double gate, Band band, double fc0, double fc1,
           double q, double gain, const Adsr& env)
{
    SvFilter filter;
    long start = frameAt(at);
    size_t frames = SoundBuffer::framesFor(env.totalSeconds(gate));
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        SvFilter::Out o = filter.process(rng.bipolar(), glide(fc0, fc1, t / gate), q);
        // The filter yields all three responses from one step; the band only selects which one is
        // heard.
        double s = band == Band::Low ? o.low : band == Band::Mid ? o.band : o.high;
        b.add(start + static_cast<long>(n), static_cast<float>(s * gain * env.level(t, gate)));
    }
}

void whoosh(SoundBuffer& b, Rng& rng, double at, double seconds, double lowHz, double peakHz,
            double q, double gain)
{
    SvFilter filter;
    long start = frameAt(at);
    size_t frames = SoundBuffer::framesFor(seconds);
    for (size_t n = 0; n < frames; ++n) {
        double x = static_cast<double>(n) / frames;
        // The blade passes closest at a third of the swing: loudest and brightest there.
        double shape =
            x < 0.35 ? std::sin(x / 0.35 * M_PI_2) : std::cos((x - 0.35) / 0.65 * M_PI_2);
        double cutoff = glide(lowHz, peakHz, shape);
        double s = filter.bandPass(rng.bipolar(), cutoff, q);
        // Squaring makes loudness fall off faster than brightness: at shape 0.5 the gain is a
        // quarter.
        b.add(start + static_cast<long>(n), static_cast<float>(s * gain * shape * shape));
    }
}

void ping(SoundBuffer& b, double at, double hz, double decay, double gain,
          std::initializer_list<double> ratios)
{
    long start = frameAt(at);
    // After 7 / decay seconds the first partial is down to about 0.1 percent, so stopping there is
    // inaudible. A decay of 14 gives 0.5 s; slow decays are cut at 3 s.
    size_t frames = SoundBuffer::framesFor(std::min(7.0 / decay, 3.0));
    int index = 0;
    for (double ratio : ratios) {
        double f = hz * ratio;
        // Partials close to or above half the sample rate would fold back as false tones, so they
        // are skipped. The index still advances, so the others keep their own gain and decay: the
        // second partial gets gain / 1.9 and 1.6 times the decay.
        if (f < SoundBuffer::kRate * 0.45) {
            double partialGain = gain / (1.0 + index * 0.9);
            double partialDecay = decay * (1.0 + index * 0.6);
            for (size_t n = 0; n < frames; ++n) {
                double t = static_cast<double>(n) / SoundBuffer::kRate;
                double attack = std::min(1.0, t / 0.0015);
                double s = std::sin(2.0 * M_PI * f * t) * std::exp(-t * partialDecay) * attack;
                b.add(start + static_cast<long>(n), static_cast<float>(s * partialGain));
            }
        }
        ++index;
    }
}

void thump(SoundBuffer& b, double at, double f0, double f1, double pitchRate, double decay,
           double seconds, double gain)
{
    long start = frameAt(at);
    size_t frames = SoundBuffer::framesFor(seconds);
    double phase = 0.0;
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        phase += (f1 + (f0 - f1) * std::exp(-t * pitchRate)) / SoundBuffer::kRate;
        double attack = std::min(1.0, t / 0.002);
        // Fades the last 128 frames so that a thump cut off before it has decayed ends without a
        // click.
        double edge = std::min(1.0, static_cast<double>(frames - n) / 128.0);
        double s = std::sin(2.0 * M_PI * phase) * std::exp(-t * decay) * attack * edge;
        b.add(start + static_cast<long>(n), static_cast<float>(s * gain));
    }
}

void note(SoundBuffer& b, Rng& rng, double at, Timbre timbre, int midi, double gate, double gain)
{
    Instrument(timbre).play(b, frameAt(at), midiHz(midi), gate, gain, 0.0f, rng);
}

// Works in two passes: irregular single-frame clicks are laid out first, then run through three
// resonators that ring like wood.
void creak(SoundBuffer& b, Rng& rng, double at, double seconds, double rateLow, double rateHigh,
           double gain)
{
    size_t frames = SoundBuffer::framesFor(seconds);
    std::vector<double> clicks(frames, 0.0);
    double next = 0.0;
    while (next < seconds) {
        double x = next / seconds;
        size_t n = static_cast<size_t>(next * SoundBuffer::kRate);
        // Louder and faster in the middle of the swing, where the hinge binds hardest.
        clicks[n] = std::sin(M_PI * x) * (0.6 + 0.4 * rng.uniform());
        // The rate peaks a little past the middle and does not fall all the way back to rateLow.
        // It must stay above zero, since its inverse is the step to the next click.
        double rate = rateLow + (rateHigh - rateLow) * std::sin(M_PI * x * 0.9);
        // The random factor keeps the clicks from forming a steady tone: at 50 per second the gaps
        // vary from 16 to 24 ms.
        next += (1.0 / rate) * rng.range(0.8, 1.2);
    }
    SvFilter lowWood;
    SvFilter midWood;
    SvFilter highWood;
    long start = frameAt(at);
    for (size_t n = 0; n < frames; ++n) {
        double c = clicks[n];
        double s = 1.2 * lowWood.bandPass(c, 480.0, 9.0) + 0.9 * midWood.bandPass(c, 1150.0, 12.0) +
                   0.5 * highWood.bandPass(c, 2350.0, 8.0);
        b.add(start + static_cast<long>(n), static_cast<float>(s * gain));
    }
}

void sparkles(SoundBuffer& b, Rng& rng, double at, double seconds, int count, double lowHz,
              double highHz, double gain)
{
    for (int i = 0; i < count; ++i) {
        // The power crowds the sparkles towards the start: a draw of 0.25 lands at 0.125 of the
        // span. Later ones are also quieter, down to 0.4 of the gain, and the last may ring on
        // past the given seconds.
        double x = std::pow(rng.uniform(), 1.5);
        double hz = glide(lowHz, highHz, rng.uniform());
        ping(b, at + x * seconds, hz, rng.range(12.0, 25.0), gain * (1.0 - 0.6 * x), {1.0, 2.7});
    }
}

}  // namespace effectkit
