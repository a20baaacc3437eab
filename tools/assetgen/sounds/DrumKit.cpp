// Percussion models: pitched sine bodies with falling pitch, and filtered noise for skins and
// metal.
#include "DrumKit.h"

#include <cmath>
#include <string_view>

#include "Rng.h"
#include "SoundBuffer.h"
#include "SvFilter.h"

namespace {

// Keep this in step with the switch in hit(): a symbol added only here passes known() but stays
// silent, and one added only there is reported as unknown.
constexpr std::string_view kSymbols = "kshotmcbxTd";

// A drum body: a sine whose pitch falls from hi to lo, plus a noise skin.
void body(SoundBuffer& out, long start, double hi, double lo, double pitchRate, double decay,
          double noise, double noiseHz, double seconds, double velocity, float pan, Rng& rng)
{
    size_t frames = SoundBuffer::framesFor(seconds);
    SvFilter skin;
    double phase = 0.0;
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        // The pitch falls exponentially towards lo. For the kick, 150 to 48 Hz at rate 30, it is
        // about 85.5 Hz after 1/30 s.
        double f = lo + (hi - lo) * std::exp(-t * pitchRate);
        // Phase is summed in cycles, frame by frame, because the pitch moves; multiplying the
        // current pitch by t would bend the sweep.
        phase += f / SoundBuffer::kRate;
        double tone = std::sin(2.0 * M_PI * phase) * std::exp(-t * decay);
        // The noise dies 2.5 times as fast as the tone, so it colours the strike and leaves the
        // pitched body ringing.
        double hiss = skin.bandPass(rng.bipolar(), noiseHz, 0.8) * std::exp(-t * decay * 2.5);
        // The last 63 frames ramp down to 1/64, since the decay alone does not reach silence: the
        // kick is still at about 1.7 percent after 0.45 s, and cutting it there would click.
        // Adding 64 to n avoids an unsigned subtraction that would wrap for very short sounds.
        double edge = n + 64 > frames ? static_cast<double>(frames - n) / 64.0 : 1.0;
        out.add(start + static_cast<long>(n),
                static_cast<float>((tone + noise * hiss) * velocity * edge), pan);
    }
}

// Metal: high-passed noise with a decay, optionally with jingles for the tambourine.
void metal(SoundBuffer& out, long start, double decay, double cutoff, double seconds,
           double velocity, float pan, Rng& rng, bool jingles)
{
    size_t frames = SoundBuffer::framesFor(seconds);
    SvFilter hp;
    SvFilter ring;
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        double s = hp.highPass(rng.bipolar(), cutoff, 0.9);
        if (jingles) {
            // Little bursts as the zils hit each other again.
            double shake = 0.6 + 0.4 * std::sin(2.0 * M_PI * 28.0 * t);
            // The band-pass narrows the already high-passed noise around 7200 Hz, and shake swings
            // its level between 0.2 and 1.0, 28 times a second.
            s = ring.bandPass(s, 7200.0, 2.5) * 2.0 * shake;
        }
        double edge = n + 64 > frames ? static_cast<double>(frames - n) / 64.0 : 1.0;
        out.add(start + static_cast<long>(n),
                static_cast<float>(s * std::exp(-t * decay) * velocity * edge), pan);
    }
}

}  // namespace

bool DrumKit::known(char symbol)
{
    return kSymbols.find(symbol) != std::string_view::npos;
}

// Adds the hit on top of what the buffer already holds. The noise takes one random number per
// frame, so adding, removing or reordering hits changes the noise of later ones that share the
// generator.
void DrumKit::hit(SoundBuffer& out, long frame, char symbol, double v, float pan, Rng& rng)
{
    switch (symbol) {
        case 'k':
            // The kick ignores the caller's pan and always passes 0.
            body(out, frame, 150.0, 48.0, 30.0, 9.0, 0.15, 900.0, 0.45, v * 1.0, 0.0f, rng);
            break;
        case 's':
            body(out, frame, 260.0, 180.0, 40.0, 18.0, 1.4, 2500.0, 0.25, v * 0.6, pan, rng);
            break;
        case 'h':
            metal(out, frame, 45.0, 7000.0, 0.08, v * 0.22, pan, rng, false);
            break;
        case 'o':
            metal(out, frame, 9.0, 6000.0, 0.35, v * 0.18, pan, rng, false);
            break;
        case 't':
            body(out, frame, 140.0, 95.0, 12.0, 7.0, 0.3, 600.0, 0.5, v * 0.7, pan, rng);
            break;
        case 'm':
            body(out, frame, 220.0, 160.0, 12.0, 8.0, 0.3, 900.0, 0.4, v * 0.6, pan, rng);
            break;
        case 'c':
            metal(out, frame, 2.5, 4000.0, 1.6, v * 0.25, pan, rng, false);
            break;
        case 'b':
            metal(out, frame, 14.0, 5000.0, 0.25, v * 0.3, pan, rng, true);
            break;
        case 'x':
            body(out, frame, 1800.0, 1700.0, 1.0, 60.0, 0.5, 3500.0, 0.06, v * 0.35, pan, rng);
            break;
        case 'T':
            body(out, frame, 110.0, 82.0, 6.0, 3.5, 0.5, 400.0, 1.2, v * 1.0, pan, rng);
            break;
        case 'd':
            body(out, frame, 190.0, 150.0, 20.0, 12.0, 0.8, 1200.0, 0.3, v * 0.6, pan, rng);
            break;
        // An unknown symbol adds nothing and reports nothing, so patterns need checking with
        // known() beforehand.
        default:
            break;
    }
}
