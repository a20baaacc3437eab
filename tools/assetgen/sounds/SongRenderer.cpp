// Walks the section order step by step and hands each event to its instrument or drum.
#include "SongRenderer.h"

#include <cmath>

#include "DrumKit.h"
#include "Instrument.h"
#include "Reverb.h"
#include "Rng.h"
#include "Song.h"

namespace {

// Renders a Song in two passes over its play order: one adds up the steps to size the buffer, the
// next mixes each event in at its frame. Chord degrees and whole chords are looked up in the chord
// sounding at that step, while fixed notes and drums need none. A single random stream runs
// through all events, so the order of the loops is part of the result. Reverb, fade and level then
// work on the finished mix, in that order.
double midiHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A chord covers its first step but not the one after its last, so at a change only the new chord
// matches. Returns null when none covers the step.
const Song::Chord* chordAt(const Song::Section& section, int step)
{
    for (const Song::Chord& chord : section.chords) {
        if (step >= chord.step && step < chord.step + chord.steps) {
            return &chord;
        }
    }
    return nullptr;
}

// A chord degree (1, 3, 5, 7, 8, 10, 12, -3, -5) as a MIDI note of the chord sounding then.
int degreeMidi(const Song::Chord& chord, int degree, int octave)
{
    int base = 12 * (octave + 1) + chord.root;
    const std::vector<int>& iv = chord.intervals;
    // An index past the last tone starts again an octave up: with intervals {0, 7}, index 2 gives
    // 0 + 12 = 12. On a C major chord in octave 4 the base is 60, so degree 5 gives 67 and -5
    // gives 55.
    auto tone = [&](size_t index) {
        return index < iv.size() ? iv[index] : iv[index % iv.size()] + 12;
    };
    switch (degree) {
        case 1:
            return base + tone(0);
        case 3:
            return base + tone(1);
        case 5:
            return base + tone(2);
        case 7:
            // A chord with no fourth tone plays the octave here.
            return base + (iv.size() > 3 ? iv[3] : 12);
        case 8:
            return base + 12;
        case 10:
            return base + tone(1) + 12;
        case 12:
            return base + tone(2) + 12;
        case -3:
            return base + tone(1) - 12;
        case -5:
            return base + tone(2) - 12;
        default:
            return base;
    }
}

}  // namespace

SoundBuffer SongRenderer::render(const Song& song, std::string_view seedName)
{
    Rng rng = Rng::fromName(seedName);
    int totalSteps = 0;
    for (int index : song.order) {
        totalSteps += song.sections[index].steps;
    }
    double stepSeconds = song.stepSeconds();
    // Each frame is worked out from the absolute step, so rounding does not build up. At 130 bpm
    // with four steps a beat, a step is about 5088.46 frames; adding up a rounded 5088 would be 30
    // frames early after 64 steps.
    auto frameOf = [&](long step) {
        return static_cast<long>(std::llround(step * stepSeconds * SoundBuffer::kRate));
    };
    size_t frames = static_cast<size_t>(frameOf(totalSteps));
    if (!song.loop) {
        frames += SoundBuffer::framesFor(song.tailSeconds);
    }
    SoundBuffer out(2, frames);
    // Must be set before any mixing, or notes ringing past the end would be dropped instead of
    // carried to the start.
    out.setWrap(song.loop);

    long sectionStart = 0;
    for (int index : song.order) {
        const Song::Section& section = song.sections[index];
        for (const Song::Line& line : section.lines) {
            const Song::Voice& voice = song.voices[line.voice];
            Instrument instrument(voice.timbre);
            for (int repeat = 0; repeat * line.steps < section.steps; ++repeat) {
                for (const Song::Event& e : line.events) {
                    int step = repeat * line.steps + e.step;
                    long frame = frameOf(sectionStart + step);
                    // The random draw happens for rests as well, so adding or removing any event
                    // shifts the draws of those after it. With gain 0.5, a plain note lands
                    // between 0.368 and 0.4.
                    double velocity = voice.gain * (e.accent ? 1.0 : 0.8) * rng.range(0.92, 1.0);
                    // The gate stops short of the full length to part neighbouring notes: 0.3 s
                    // becomes 0.276 s, or 0.135 s when staccato.
                    double gate = e.steps * stepSeconds * (e.staccato ? 0.45 : 0.92);
                    // The closing notes of a tune that plays once are held on into its ring-out.
                    if (!song.loop && sectionStart + step + e.steps == totalSteps) {
                        gate += song.tailSeconds * 0.6;
                    }
                    if (e.kind == Song::EventKind::Drum) {
                        DrumKit::hit(out, frame, static_cast<char>(e.value), velocity, voice.pan,
                                     rng);
                        continue;
                    }
                    // Looked up by the step within the section, repeats included, so a one-bar
                    // line follows the chord changes each time round.
                    const Song::Chord* chord = chordAt(section, step);
                    if (e.kind == Song::EventKind::Note) {
                        instrument.play(out, frame, midiHz(e.value), gate, velocity, voice.pan,
                                        rng);
                    } else if (e.kind == Song::EventKind::Degree && chord) {
                        int midi = degreeMidi(*chord, e.value, voice.octave);
                        instrument.play(out, frame, midiHz(midi), gate, velocity, voice.pan, rng);
                    } else if (e.kind == Song::EventKind::Chord && chord) {
                        // Spread the chord tones a little across the field so a pad sounds wide.
                        for (size_t i = 0; i < chord->intervals.size(); ++i) {
                            int midi = 12 * (voice.octave + 1) + chord->root + chord->intervals[i];
                            // A triad gets offsets of -0.3, 0 and +0.3 from the voice's pan.
                            float pan = voice.pan + 0.3f * (static_cast<float>(i) - 1.0f);
                            // Dividing by the root of the tone count keeps the chord's power near
                            // that of one note; three tones play at about 0.58 each.
                            instrument.play(out, frame, midiHz(midi), gate,
                                            velocity / std::sqrt(chord->intervals.size()), pan,
                                            rng);
                        }
                    }
                }
            }
        }
        sectionStart += section.steps;
    }
    Reverb::apply(out, song.reverbMix, song.reverbRoom, song.loop);
    // The fade-out spans the same frames that were added after the last bar, so the bars
    // themselves keep their level. A loop is not faded, as that would leave a dip at the join.
    if (!song.loop) {
        out.fadeEdges(0.005, song.tailSeconds);
    }
    // Comes last, since reverb and fade both change the peak.
    out.normalise(-1.0);
    return out;
}
