// The recipes of the sound effects. Each is a few layers of the effect building blocks.
#include "EffectLibrary.h"

#include <cmath>

#include "EffectKit.h"
#include "Rng.h"
#include "SvFilter.h"

using namespace effectkit;

namespace {

// Common envelopes: a short held tone, a soft swell and a click-length burst.
const Adsr kHeld(0.005, 0.05, 0.8, 0.04);
// The release comes on top of the gate, so both must fit the effect's length: magicOther holds
// this for 0.7 s, and the 0.3 s release ends right at its 1.0 s.
const Adsr kSwell(0.15, 0.2, 0.8, 0.3);
// With zero sustain there is nothing to hold. A 4 ms gate cuts the 20 ms decay short, and with the
// 10 ms release the click lasts about 14 ms.
const Adsr kBurst(0.0005, 0.02, 0.0, 0.01);

// Partial ratios of a thin metal disc, for coins and clinks.
constexpr std::initializer_list<double> kCoin = {1.0, 2.76, 5.40};

// Click and body must start together, since an offset between them would turn one tap into two
// sounds.
void tap1(SoundBuffer& b, Rng& r)
{
    ping(b, 0.0, 2100.0, 55.0, 0.7, {1.0, 2.3});
    noise(b, r, 0.0, 0.004, Band::Mid, 4000.0, 3000.0, 1.0, 0.6, kBurst);
}

void tap2(SoundBuffer& b, Rng& r)
{
    thump(b, 0.0, 950.0, 520.0, 60.0, 35.0, 0.1, 0.8);
    noise(b, r, 0.0, 0.004, Band::Low, 2500.0, 1500.0, 0.8, 0.5, kBurst);
}

// The glide leads into two bell notes, G6 and C7; the first starts at 0.12 s, before the 0.14 s
// glide is over, so the layers join without a gap.
void window(SoundBuffer& b, Rng& r)
{
    sweep(b, 0.0, 0.14, 480.0, 1400.0, Wave::Triangle, 0.45, Adsr(0.01, 0.1, 0.6, 0.05));
    noise(b, r, 0.0, 0.15, Band::Mid, 800.0, 4000.0, 2.0, 0.25, Adsr(0.05, 0.05, 0.6, 0.05));
    ping(b, 0.12, 1568.0, 14.0, 0.35, {1.0, 2.0});
    ping(b, 0.19, 2093.0, 12.0, 0.35, {1.0, 2.0});
}

// The latch thud at 0.92 s overlaps the last 30 ms of the creak, which ends at 0.95 s. Move both
// when changing the creak's length.
void doorOpen(SoundBuffer& b, Rng& r)
{
    creak(b, r, 0.0, 0.95, 28.0, 110.0, 2.5);
    thump(b, 0.92, 115.0, 70.0, 25.0, 16.0, 0.3, 0.2);
    noise(b, r, 0.92, 0.02, Band::Low, 900.0, 400.0, 0.8, 0.15, Adsr(0.001, 0.04, 0.0, 0.04));
}

// The two main notes are B6 and E7, a rising fourth. The generator goes unnamed because nothing
// here is random, but the parameter stays so that the function fits the table's render pointer.
void coin(SoundBuffer& b, Rng&)
{
    ping(b, 0.0, 1976.0, 30.0, 0.5, {1.0, 2.0, 3.0});
    ping(b, 0.075, 2637.0, 6.0, 0.6, {1.0, 2.0, 3.0});
    ping(b, 0.2, 4186.0, 18.0, 0.12, kCoin);
    ping(b, 0.29, 3951.0, 18.0, 0.1, kCoin);
}

void buy(SoundBuffer& b, Rng& r)
{
    // All seven clinks are struck within the first 0.24 s, ahead of the chord at 0.3 s.
    for (int i = 0; i < 7; ++i) {
        ping(b, r.range(0.0, 0.24), r.range(2600.0, 4600.0), r.range(14.0, 22.0), 0.22, kCoin);
    }
    // MIDI 91, 95 and 98 are G, B and D, a major triad with its root loudest.
    ping(b, 0.3, midiHz(91), 4.0, 0.4, {1.0, 2.0, 3.0});
    ping(b, 0.3, midiHz(95), 4.0, 0.3, {1.0, 2.0});
    ping(b, 0.3, midiHz(98), 4.0, 0.25, {1.0, 2.0});
}

void boo(SoundBuffer& b, Rng&)
{
    // A muted trombone: each note's mute opens and closes once ("wah"), the last one wobbles.
    constexpr int kNotes[] = {55, 54, 53, 52};
    // Starts are 0.3 s apart and the first three notes last 0.27 s, which leaves 30 ms of silence
    // between notes. The last one ends at 1.35 s, inside the effect's 1.38 s.
    constexpr double kStart[] = {0.0, 0.3, 0.6, 0.9};
    constexpr double kLength[] = {0.27, 0.27, 0.27, 0.45};
    for (int i = 0; i < 4; ++i) {
        // Fresh oscillators and a fresh filter per note keep phase and ringing from carrying over.
        // The second saw starts at phase 0.4 and runs 0.6% sharp, so the pair beats slowly.
        Oscillator a(Wave::Saw);
        Oscillator c(Wave::Saw, 0.4);
        SvFilter mute;
        long start = static_cast<long>(kStart[i] * SoundBuffer::kRate);
        size_t frames = SoundBuffer::framesFor(kLength[i]);
        double hz = midiHz(kNotes[i]);
        for (size_t n = 0; n < frames; ++n) {
            double t = static_cast<double>(n) / SoundBuffer::kRate;
            double x = t / kLength[i];
            double wobble = i == 3 ? 1.0 + 0.02 * std::sin(2.0 * M_PI * 6.0 * t) : 1.0;
            // The sine runs from 0 up to 1 and back, moving the cutoff from 350 to 1750 Hz and
            // down again. On the last note the factor 1.6 finishes this at x = 0.625, about 0.28 s
            // in; the clamp then holds the mute closed while the wobble goes on.
            double wah = std::sin(M_PI * std::min(1.0, x * (i == 3 ? 1.6 : 1.0)));
            double cutoff = 350.0 + 1400.0 * wah;
            double s =
                mute.bandPass(a.next(hz * wobble) + c.next(hz * wobble * 1.006), cutoff, 3.0);
            // A 20 ms rise and a 40 ms fall bring the note to silence at both ends, which avoids
            // clicks where it starts and stops.
            double env = std::min(1.0, t / 0.02) * std::min(1.0, (kLength[i] - t) / 0.04);
            b.add(start + static_cast<long>(n), static_cast<float>(s * env * 0.6));
        }
    }
}

void attack1(SoundBuffer& b, Rng& r)
{
    whoosh(b, r, 0.0, 0.22, 900.0, 4200.0, 2.5, 1.0);
}

// The metallic ring enters at 0.26 s, while the 0.32 s swing is still dying away.
void attack2(SoundBuffer& b, Rng& r)
{
    whoosh(b, r, 0.0, 0.32, 380.0, 2200.0, 1.8, 1.0);
    ping(b, 0.26, 3300.0, 14.0, 0.25, {1.0, 2.76, 5.4, 8.9});
}

// The second swing starts at 0.2 s, exactly where the first ends, and is lower and longer.
void attack3(SoundBuffer& b, Rng& r)
{
    whoosh(b, r, 0.0, 0.2, 1200.0, 3600.0, 2.2, 0.9);
    whoosh(b, r, 0.2, 0.26, 700.0, 2800.0, 2.0, 1.0);
}

// The blow lands at 0.09 s, inside the 0.11 s swing, so thump and noise must keep the same start
// time to be heard as one impact.
void attack(SoundBuffer& b, Rng& r)
{
    whoosh(b, r, 0.0, 0.11, 1600.0, 5000.0, 2.0, 0.5);
    thump(b, 0.09, 190.0, 60.0, 30.0, 22.0, 0.25, 0.9);
    noise(b, r, 0.09, 0.02, Band::Low, 3000.0, 800.0, 0.7, 0.8, Adsr(0.001, 0.05, 0.0, 0.05));
}

// Impact comes at 0.17 s and the falling square tone follows at 0.28 s; with its 0.4 s gate and
// 0.1 s release it ends at 0.78 s, just inside 0.8 s.
void attackKill(SoundBuffer& b, Rng& r)
{
    whoosh(b, r, 0.0, 0.22, 600.0, 4500.0, 1.6, 0.8);
    thump(b, 0.17, 130.0, 40.0, 18.0, 9.0, 0.5, 1.0);
    noise(b, r, 0.17, 0.05, Band::Low, 2500.0, 300.0, 0.8, 0.9, Adsr(0.001, 0.15, 0.0, 0.1));
    sweep(b, 0.28, 0.4, 640.0, 110.0, Wave::Square, 0.18, Adsr(0.01, 0.1, 0.7, 0.1));
}

void cannon(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.015, Band::High, 2000.0, 2000.0, 0.7, 0.7, kBurst);
    thump(b, 0.0, 95.0, 32.0, 7.0, 3.2, 1.45, 1.0);
    noise(b, r, 0.0, 1.1, Band::Low, 1400.0, 120.0, 0.7, 1.3, Adsr(0.003, 0.6, 0.2, 0.3));
    for (int i = 0; i < 14; ++i) {
        // The power above 1 crowds the debris towards the start: a draw of 0.5 gives 0.12 + 0.8 *
        // 0.379, about 0.42 s, where an even spread would give 0.52 s.
        double at = 0.12 + 0.8 * std::pow(r.uniform(), 1.4);
        noise(b, r, at, 0.003, Band::Mid, 1800.0, 1800.0, 1.2, 0.25, kBurst);
    }
}

void magicFire(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.75, Band::Low, 500.0, 1800.0, 0.9, 0.8, Adsr(0.08, 0.3, 0.7, 0.2));
    // Here the target pitch is above the start, so this thump rises from 70 to 140 Hz.
    thump(b, 0.0, 70.0, 140.0, 3.0, 3.0, 0.9, 0.35);
    // The crackle: sparse sharp pops of burning wood at random heights.
    for (int i = 0; i < 45; ++i) {
        double at = 0.9 * r.uniform();
        double hz = r.range(1500.0, 6000.0);
        // Equal start and end cutoffs keep the pitch of a pop fixed, so its height comes from the
        // random draw alone.
        noise(b, r, at, 0.002, Band::Mid, hz, hz, 1.5, r.range(0.3, 0.9), kBurst);
    }
}

void magicWater(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.5, Band::Low, 700.0, 300.0, 0.7, 0.25, Adsr(0.05, 0.3, 0.3, 0.2));
    for (int i = 0; i < 16; ++i) {
        // A bubble rings as its radius shrinks near the surface: a short rising chirp.
        double f0 = r.range(380.0, 1000.0);
        // The length is drawn once and used twice, as gate and as decay time, so a bubble has
        // faded out about when its gate closes. The latest possible one starts near 0.75 s and is
        // over by about 0.83 s of the 0.9 s.
        double len = r.range(0.035, 0.07);
        sweep(b, 0.75 * r.uniform(), len, f0, f0 * r.range(1.8, 2.6), Wave::Sine, r.range(0.3, 0.6),
              Adsr(0.002, len, 0.0, 0.01));
    }
}

void magicWind(SoundBuffer& b, Rng& r)
{
    // Each band needs its own filter because a filter carries state from sample to sample.
    SvFilter band;
    SvFilter band2;
    size_t frames = SoundBuffer::framesFor(1.15);
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        double x = t / 1.15;
        // Raising 5.5 to a sine makes the glide even in pitch: 300 Hz at both ends and 300 * 5.5 =
        // 1650 Hz in the middle.
        double centre = 300.0 * std::pow(5.5, std::sin(M_PI * x));
        // The half sine brings the loudness to zero at both ends, and the 3.1 Hz flutter scales it
        // between 0.6 and 1.0.
        double gust = std::sin(M_PI * x) * (0.8 + 0.2 * std::sin(2.0 * M_PI * 3.1 * t));
        // Separate noise draws feed the two bands, so the upper one, 1.9 times higher and half as
        // loud, does not simply copy the lower.
        double s = band.bandPass(r.bipolar(), centre, 3.5) +
                   0.5 * band2.bandPass(r.bipolar(), centre * 1.9, 5.0);
        b.add(static_cast<long>(n), static_cast<float>(s * gust));
    }
}

void magicIce(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.03, Band::High, 6000.0, 9000.0, 0.9, 0.4, Adsr(0.001, 0.04, 0.0, 0.03));
    // The order zigzags upwards, from E7 by way of C7 to C8, with notes 75 ms apart.
    constexpr int kChime[] = {100, 96, 103, 98, 105, 108};
    for (int i = 0; i < 6; ++i) {
        ping(b, 0.02 + 0.075 * i, midiHz(kChime[i]), 5.5, 0.4, {1.0, 2.0, 4.1});
    }
    sparkles(b, r, 0.05, 0.8, 18, 6000.0, 11000.0, 0.12);
}

void magicOther(SoundBuffer& b, Rng& r)
{
    // Close pairs beat: 660 against 663 Hz at 3 Hz, 1320 against 1324 Hz at 4 Hz. Since every
    // partial glides up by the same factor 1.5, the chord keeps its intervals while the beats
    // quicken to 4.5 and 6 Hz.
    constexpr double kPartials[] = {660.0, 663.0, 990.0, 1320.0, 1324.0};
    for (double hz : kPartials) {
        sweep(b, 0.0, 0.7, hz, hz * 1.5, Wave::Sine, 0.22, Adsr(0.2, 0.2, 0.8, 0.25), 60.0, 11.0);
    }
    noise(b, r, 0.0, 0.7, Band::Mid, 2000.0, 6000.0, 3.0, 0.12, kSwell);
}

void down(SoundBuffer& b, Rng&)
{
    // Both layers fall by the same ratio, 880/140 = 440/70, so they stay an octave apart all the
    // way down; vibrato is on the upper one alone.
    sweep(b, 0.0, 0.6, 880.0, 140.0, Wave::Square, 0.35, Adsr(0.005, 0.1, 0.8, 0.12), 45.0, 10.0);
    sweep(b, 0.0, 0.6, 440.0, 70.0, Wave::Triangle, 0.3, Adsr(0.005, 0.1, 0.8, 0.12));
}

void summon(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.5, Band::Mid, 300.0, 3000.0, 2.0, 0.35, Adsr(0.1, 0.2, 0.6, 0.3));
    // C, E and G over two octaves, from C6 up to G7. The last note starts at 0.4 s, after the
    // sparkles have begun at 0.3 s.
    constexpr int kArp[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) {
        ping(b, 0.08 * i, midiHz(kArp[i]), 6.0, 0.35, {1.0, 2.0, 3.0});
    }
    sparkles(b, r, 0.3, 0.9, 22, 3000.0, 7500.0, 0.15);
}

void summon1(SoundBuffer& b, Rng& r)
{
    // D6, F sharp 6 and A6, a short major arpeggio.
    constexpr int kArp[] = {86, 90, 93};
    for (int i = 0; i < 3; ++i) {
        ping(b, 0.06 * i, midiHz(kArp[i]), 8.0, 0.4, {1.0, 2.0});
    }
    sparkles(b, r, 0.15, 0.5, 8, 4000.0, 8000.0, 0.15);
}

// A pop, a rising glide from 0.03 s and sparkles from 0.25 s overlap in turn, so no gap opens
// between them.
void summon2(SoundBuffer& b, Rng& r)
{
    thump(b, 0.0, 420.0, 200.0, 40.0, 30.0, 0.15, 0.7);
    sweep(b, 0.03, 0.3, 300.0, 1800.0, Wave::Triangle, 0.35, Adsr(0.01, 0.1, 0.7, 0.1));
    sparkles(b, r, 0.25, 0.6, 12, 3500.0, 8000.0, 0.18);
}

void summon3(SoundBuffer& b, Rng&)
{
    // The two saws start 1.5 Hz apart and end 6 Hz apart, so their beating speeds up as they
    // climb. Vibrato rates of 7.0 and 7.3 Hz keep them from wavering in step.
    sweep(b, 0.0, 0.6, 200.0, 800.0, Wave::Saw, 0.18, kSwell, 80.0, 7.0);
    sweep(b, 0.0, 0.6, 201.5, 806.0, Wave::Saw, 0.18, kSwell, 80.0, 7.3);
    // A4, E5 and A5 form an open fifth with no third, struck at 0.5 s before the saws' gate closes
    // at 0.6 s.
    for (int midi : {69, 76, 81}) {
        ping(b, 0.5, midiHz(midi), 3.5, 0.3, {1.0, 3.5, 2.0});
    }
}

void summon4(SoundBuffer& b, Rng& r)
{
    for (int midi : {60, 64, 67, 72}) {
        note(b, r, 0.0, Timbre::Brass, midi, 0.85, 0.4);
    }
    // The 0.4 s attack makes this hiss grow behind the C major brass chord instead of striking
    // with it.
    noise(b, r, 0.0, 0.6, Band::High, 3000.0, 7000.0, 0.8, 0.15, Adsr(0.4, 0.2, 0.8, 0.3));
    sparkles(b, r, 0.1, 1.1, 26, 3000.0, 9000.0, 0.14);
}

// Two soft rustles: the second, at 0.22 s, is quieter and starts as the first is ending at 0.24 s.
void bed(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.12, Band::Low, 1100.0, 350.0, 0.6, 1.0, Adsr(0.03, 0.1, 0.3, 0.12));
    thump(b, 0.01, 110.0, 75.0, 20.0, 14.0, 0.3, 0.2);
    noise(b, r, 0.22, 0.06, Band::Low, 700.0, 300.0, 0.6, 0.45, Adsr(0.02, 0.06, 0.2, 0.1));
}

void eat(SoundBuffer& b, Rng& r)
{
    for (double bite : {0.0, 0.28, 0.56}) {
        // A crunch is a dense run of cracks whose loudness jumps every few milliseconds.
        SvFilter crisp;
        size_t frames = SoundBuffer::framesFor(0.13);
        double grain = 0.0;
        for (size_t n = 0; n < frames; ++n) {
            // Loudness is redrawn every 220 frames. The product of two draws averages about a
            // quarter, so most grains are quiet and a few stand out.
            if (n % 220 == 0) {
                grain = r.uniform() * r.uniform();
            }
            double t = static_cast<double>(n) / SoundBuffer::kRate;
            double env = std::min(1.0, t / 0.004) * std::exp(-t * 16.0);
            // About one sample in four gets a random value and the rest are zero, which makes
            // separate cracks rather than a steady hiss. The second draw happens just for those
            // samples, so changing 0.25 shifts all later random values.
            double crack = r.uniform() < 0.25 ? r.bipolar() : 0.0;
            double s = crisp.bandPass(crack, 2200.0, 0.8) * grain * env * 3.0;
            b.add(static_cast<long>((bite + t) * SoundBuffer::kRate), static_cast<float>(s));
        }
        thump(b, bite, 160.0, 110.0, 30.0, 30.0, 0.12, 0.08);
    }
}

// C, E and G run up 0.11 s apart and reach the high C at 3 * 0.11 = 0.33 s. The literal 0.33 below
// must follow any change of that step.
void clear(SoundBuffer& b, Rng& r)
{
    constexpr int kRun[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        note(b, r, 0.11 * i, Timbre::Brass, kRun[i], 0.08, 0.55);
        // The chip lead doubles the run an octave higher, but joins the brass at the same pitch on
        // the final note.
        note(b, r, 0.11 * i, Timbre::Chip, kRun[i] + 12, 0.08, 0.25);
    }
    note(b, r, 0.33, Timbre::Brass, 84, 0.85, 0.6);
    note(b, r, 0.33, Timbre::Chip, 84, 0.85, 0.25);
    for (int midi : {60, 64, 67}) {
        note(b, r, 0.33, Timbre::Brass, midi, 0.85, 0.35);
    }
    noise(b, r, 0.33, 0.05, Band::High, 5000.0, 5000.0, 0.7, 0.15, Adsr(0.001, 0.5, 0.0, 0.4));
}

void gameover(SoundBuffer& b, Rng& r)
{
    constexpr int kTune[] = {67, 65, 63, 62};
    for (int i = 0; i < 4; ++i) {
        note(b, r, 0.24 * i, Timbre::Flute, kTune[i], 0.2, 0.6);
    }
    // The tune steps down G, F, E flat, D and reaches C here, at 4 * 0.24 = 0.96 s.
    note(b, r, 0.96, Timbre::Flute, 60, 0.38, 0.6);
    // This C minor chord enters at 0.9 s, ahead of the last tune note, because the strings take
    // 0.25 s to swell.
    for (int midi : {48, 55, 60, 63}) {
        note(b, r, 0.9, Timbre::Strings, midi, 0.35, 0.3);
    }
    note(b, r, 0.0, Timbre::Bass, 36, 0.9, 0.5);
}

// Bell and marimba play an octave apart, first on C and then a fifth higher on G.
void friendJingle(SoundBuffer& b, Rng& r)
{
    note(b, r, 0.0, Timbre::Bell, 84, 0.12, 0.5);
    note(b, r, 0.0, Timbre::Marimba, 72, 0.12, 0.4);
    note(b, r, 0.16, Timbre::Bell, 91, 0.3, 0.5);
    note(b, r, 0.16, Timbre::Marimba, 79, 0.3, 0.4);
    sparkles(b, r, 0.18, 0.35, 6, 4000.0, 8000.0, 0.08);
}

void sleep(SoundBuffer& b, Rng& r)
{
    constexpr int kTune[] = {76, 79, 76, 74, 72};
    constexpr double kAt[] = {0.0, 0.22, 0.44, 0.66, 0.88};
    for (int i = 0; i < 5; ++i) {
        note(b, r, kAt[i], Timbre::Bell, kTune[i], 0.2, 0.45);
    }
    // A quiet C major drone lies under the whole tune, which comes to rest on C.
    for (int midi : {48, 55, 64}) {
        note(b, r, 0.0, Timbre::Organ, midi, 1.0, 0.12);
    }
}

// C5 to G5, a rising fifth; out plays the same two pitches in reverse.
void in(SoundBuffer& b, Rng&)
{
    sweep(b, 0.0, 0.08, 523.0, 523.0, Wave::Triangle, 0.6, kHeld);
    sweep(b, 0.11, 0.1, 784.0, 784.0, Wave::Triangle, 0.6, kHeld);
}

void out(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.18, Band::Mid, 2500.0, 500.0, 1.5, 0.3, Adsr(0.01, 0.1, 0.5, 0.05));
    // Both notes sag by about a semitone, 784 to 740 and 523 to 494 Hz, which sets them apart from
    // the level tones of in.
    sweep(b, 0.0, 0.08, 784.0, 740.0, Wave::Square, 0.25, kHeld);
    sweep(b, 0.11, 0.1, 523.0, 494.0, Wave::Square, 0.25, kHeld);
}

void put(SoundBuffer& b, Rng& r)
{
    thump(b, 0.0, 260.0, 150.0, 40.0, 28.0, 0.2, 0.8);
    ping(b, 0.0, 590.0, 35.0, 0.25, {1.0, 3.9});
    noise(b, r, 0.0, 0.008, Band::Low, 2500.0, 1200.0, 0.7, 0.5, kBurst);
}

void refresh(SoundBuffer& b, Rng& r)
{
    // A 40 ms gate plus 20 ms release fills the 60 ms spacing exactly, so one flick ends as the
    // next begins.
    for (double at : {0.0, 0.06, 0.12}) {
        noise(b, r, at, 0.04, Band::Mid, 3200.0, 2200.0, 1.2, 0.5, Adsr(0.005, 0.03, 0.2, 0.02));
    }
    sweep(b, 0.15, 0.2, 600.0, 1800.0, Wave::Sine, 0.35, Adsr(0.02, 0.1, 0.7, 0.05));
    // MIDI 93 is 1760 Hz, close to the 1800 Hz where the glide stops, so the ping sounds like its
    // arrival.
    ping(b, 0.36, midiHz(93), 6.0, 0.45, {1.0, 2.0, 3.0});
}

void room(SoundBuffer& b, Rng& r)
{
    thump(b, 0.0, 120.0, 80.0, 25.0, 22.0, 0.2, 0.4);
    note(b, r, 0.02, Timbre::Marimba, 67, 0.12, 0.7);
    note(b, r, 0.17, Timbre::Marimba, 72, 0.25, 0.7);
}

void run(SoundBuffer& b, Rng& r)
{
    for (int i = 0; i < 6; ++i) {
        double at = 0.1 * i;
        // Odd steps are at 0.7 of full strength, which gives the left and right foot of a run.
        double g = i % 2 ? 0.7 : 1.0;
        thump(b, at, 130.0, 80.0, 40.0, 38.0, 0.09, 0.6 * g);
        noise(b, r, at, 0.015, Band::Low, 1200.0, 500.0, 0.7, 0.5 * g,
              Adsr(0.001, 0.03, 0.0, 0.02));
    }
}

void son(SoundBuffer& b, Rng&)
{
    // A child's "hey!": a buzzy voice through two moving vowel formants.
    Oscillator voice(Wave::Saw);
    SvFilter first;
    SvFilter second;
    size_t frames = SoundBuffer::framesFor(0.32);
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        double x = t / 0.32;
        // Pitch rises from 380 to 560 Hz at about 0.11 s, is back at 380 Hz by 0.23 s, and the
        // clamp holds it there.
        double pitch = 380.0 + 180.0 * std::sin(M_PI * std::min(1.0, x * 1.4));
        // The formants move apart, from 750 and 1700 Hz to 450 and 2300 Hz, and this turns one
        // vowel into another.
        double f1 = 750.0 - 300.0 * x;
        double f2 = 1700.0 + 600.0 * x;
        // One sample feeds both filters; calling next twice would advance the phase twice and
        // raise the pitch an octave.
        double src = voice.next(pitch);
        double s = first.bandPass(src, f1, 5.0) + 0.7 * second.bandPass(src, f2, 6.0);
        double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.32 - t) / 0.08);
        b.add(static_cast<long>(n), static_cast<float>(s * env));
    }
}

void torii(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.01, Band::Low, 1500.0, 800.0, 0.8, 0.5, kBurst);
    // A temple bell: a low hum, a strike tone and a few inharmonic partials that beat slowly.
    ping(b, 0.0, 196.0, 1.6, 0.6, {0.5, 1.0, 1.19, 1.56, 2.0, 2.66});
    // A second, slightly sharp bell: 197.2 against 196 Hz beats at 1.2 Hz, and the partials at
    // ratio 2.0 beat at 2.4 Hz.
    ping(b, 0.0, 197.2, 1.6, 0.4, {1.0, 1.19, 2.0});
}

void trap(SoundBuffer& b, Rng& r)
{
    noise(b, r, 0.0, 0.005, Band::High, 3000.0, 3000.0, 0.7, 1.0, kBurst);
    ping(b, 0.0, 1800.0, 20.0, 0.35, {1.0, 2.76, 5.4});
    Oscillator spring(Wave::Sine);
    size_t frames = SoundBuffer::framesFor(0.5);
    for (size_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SoundBuffer::kRate;
        // The pitch shakes 18 times a second, at first by up to 30%; after 0.25 s the swing has
        // shrunk to about 20 Hz either way.
        double f = 300.0 * (1.0 + 0.3 * std::sin(2.0 * M_PI * 18.0 * t) * std::exp(-6.0 * t));
        double s = spring.next(f) * std::exp(-t * 8.0) * std::min(1.0, t / 0.003) * 0.5;
        b.add(static_cast<long>(n), static_cast<float>(s));
    }
}

void boxOpen(SoundBuffer& b, Rng& r)
{
    creak(b, r, 0.0, 0.35, 60.0, 160.0, 2.0);
    // The lid's knock falls in the last 10 ms of the creak, and the E major arpeggio waits until
    // 0.42 s.
    thump(b, 0.34, 150.0, 100.0, 25.0, 25.0, 0.2, 0.4);
    constexpr int kArp[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) {
        ping(b, 0.42 + 0.07 * i, midiHz(kArp[i]), 5.0, 0.3, {1.0, 2.0, 3.0});
    }
}

// A5 followed by the E a fifth above, with no random part.
void change(SoundBuffer& b, Rng&)
{
    sweep(b, 0.0, 0.05, 880.0, 880.0, Wave::Square, 0.3, kHeld);
    sweep(b, 0.07, 0.06, 1320.0, 1320.0, Wave::Square, 0.3, kHeld);
}

}  // namespace

// The table is built on the first call and shared afterwards. Lengths must leave room for release
// tails. A file name also seeds the effect's random numbers, so renaming an entry can change its
// sound. Note that magic_window.wav comes from magicWind, while window.wav comes from window.
const std::vector<EffectLibrary::Effect>& EffectLibrary::all()
{
    static const std::vector<Effect> kEffects = {
        {"attack_1.wav", 0.25, attack1},
        {"attack_2.wav", 0.45, attack2},
        {"attack_3.wav", 0.5, attack3},
        {"attack_kill.wav", 0.8, attackKill},
        {"attack.wav", 0.36, attack},
        {"bed.wav", 0.45, bed},
        {"boo.wav", 1.38, boo},
        {"box_open.wav", 1.1, boxOpen},
        {"buy.wav", 1.0, buy},
        {"cannon.wav", 1.5, cannon},
        {"change.wav", 0.18, change},
        {"clear.mp3", 1.5, clear},
        {"coin.wav", 0.7, coin},
        {"door_open.wav", 1.25, doorOpen},
        {"eat.wav", 0.75, eat},
        {"friend.mp3", 0.8, friendJingle},
        {"gameover.wav", 1.5, gameover},
        {"in.wav", 0.26, in},
        {"down.wav", 0.75, down},
        {"magic_fire.wav", 1.0, magicFire},
        {"magic_other.wav", 1.0, magicOther},
        {"magic_water.wav", 0.9, magicWater},
        {"magic_window.wav", 1.15, magicWind},
        {"magic_ice.wav", 1.1, magicIce},
        {"out.wav", 0.26, out},
        {"put.wav", 0.22, put},
        {"refresh.wav", 0.75, refresh},
        {"room.wav", 0.6, room},
        {"run.wav", 0.62, run},
        {"sleep.mp3", 1.5, sleep},
        {"son.wav", 0.34, son},
        {"summon.wav", 1.3, summon},
        {"summon_01.wav", 0.8, summon1},
        {"summon_02.wav", 0.9, summon2},
        {"summon_03.wav", 1.2, summon3},
        {"summon_04.wav", 1.4, summon4},
        {"tap_1.wav", 0.07, tap1},
        {"tap_2.wav", 0.1, tap2},
        {"torii.wav", 1.5, torii},
        {"trap.wav", 0.55, trap},
        {"window.wav", 0.4, window},
    };
    return kEffects;
}

SoundBuffer EffectLibrary::render(const Effect& effect)
{
    SoundBuffer buffer(1, SoundBuffer::framesFor(effect.seconds));
    // A generator per effect, seeded by name, means that adding or reordering entries leaves the
    // other effects' noise alone.
    Rng rng = Rng::fromName(effect.file);
    effect.render(buffer, rng);
    // The cap at a fifth of the length protects short sounds: a 0.07 s tap gets 14 ms, while
    // anything from 0.15 s up gets the full 30 ms.
    buffer.fadeEdges(0.001, std::min(0.03, effect.seconds * 0.2));
    // Normalising comes last so the peak is measured after the fades. Gains in a recipe therefore
    // set the balance between its layers, not the final loudness.
    buffer.normalise(-1.0);
    return buffer;
}
