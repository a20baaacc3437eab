// Parser for the tune notation: header lines, voices, sections of note/degree/drum lines, order.
#include "SongParser.h"

#include <array>
#include <charconv>
#include <sstream>
#include <vector>

#include "DrumKit.h"

namespace {

// Turns tune text into a Song in one pass. Parser::run gathers the words of a line and its
// indented continuations into one statement, and flush passes it to handle, which chooses the code
// by the first word. Results go straight into the shared song_, where the last section added is
// the one that chords and voice lines fill. So order matters: the meter precedes the lengths that
// use it, voices precede their lines, a chords line precedes the other lines of its section, and
// sections precede the play line. A failure stores its message in error_ and returns false up the
// chain.
struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
};

// A suffix has to match in full, so the order of entries does not matter and "m7" is never taken
// for "m". No interval list may be empty, because the renderer takes an index modulo its length.
const std::array<Quality, 9> kQualities = {{
    {"", {0, 4, 7}},
    {"m", {0, 3, 7}},
    {"7", {0, 4, 7, 10}},
    {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}},
    {"dim", {0, 3, 6}},
    {"sus4", {0, 5, 7}},
    {"sus2", {0, 2, 7}},
    {"5", {0, 7}},
}};

std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

// "#" starts a comment only at the start of a word, since it is also the sharp in "F#4".
std::string_view stripComment(std::string_view line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// from_chars stops at the first character it cannot use, so the end check refuses leftovers: "12"
// passes and "12x" does not. A leading minus is accepted, which lets the degree "-3" through.
bool parseInt(std::string_view s, int& value)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& value)
{
    std::istringstream in(s);
    in >> value;
    // The whole string has to be used up, so "0.5x" is refused for what follows the number.
    return !in.fail() && in.eof();
}

// Semitone of a letter with an optional sharp/flat above C (so Cb is -1); consumes what it reads.
bool parsePitchClass(std::string_view& s, int& pc)
{
    // Indexed from A, not C: 'G' - 'A' is 6, which gives 7 semitones. With a sign, "F#" becomes 5
    // + 1 = 6 and "Bb" becomes 11 - 1 = 10.
    static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') {
        return false;
    }
    pc = kLetters[s[0] - 'A'];
    s.remove_prefix(1);
    if (!s.empty() && (s[0] == '#' || s[0] == 'b')) {
        pc += s[0] == '#' ? 1 : -1;
        s.remove_prefix(1);
    }
    return true;
}

// Holds references to the caller's song and error, so both must outlive it. Values are stored as
// they are read, so a failed parse leaves the song partly filled.
class Parser {
public:
    Parser(Song& song, std::string& error) : song_(song), error_(error) {}

    bool run(std::string_view text)
    {
        // An indented line carries on the statement above it, so long tunes can wrap.
        std::vector<std::string> statement;
        int statementLine = 0;
        int number = 0;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            // With no newline left, end becomes the text size and pos moves one past it, which
            // ends the loop.
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            // Counted before blank and comment lines are skipped, so reported numbers match the
            // text.
            ++number;
            line = stripComment(line);
            std::vector<std::string> w = words(line);
            if (w.empty()) {
                continue;
            }
            // The line held at least one word, so line[0] exists. Indentation before the first
            // statement has nothing to continue and simply starts one.
            bool continues = line[0] == ' ' || line[0] == '\t';
            if (continues && !statement.empty()) {
                statement.insert(statement.end(), w.begin(), w.end());
                continue;
            }
            // Only an unindented line shows that the statement above it is complete, so that one
            // is handled now.
            if (!flush(statement, statementLine)) {
                return false;
            }
            statement = std::move(w);
            statementLine = number;
        }
        // The last statement has no later line to close it, so it is flushed here before the final
        // check.
        return flush(statement, statementLine) && finish();
    }

private:
    // An empty statement counts as success, which covers the first call. The number reported is
    // where the statement began, even if the mistake sits on a continuation line.
    bool flush(std::vector<std::string>& statement, int line)
    {
        if (statement.empty() || handle(statement)) {
            statement.clear();
            return true;
        }
        error_ = "line " + std::to_string(line) + ": " + error_;
        return false;
    }

    // Returns false so callers can write "return fail(...)". A later call replaces the earlier
    // message.
    bool fail(const std::string& what)
    {
        error_ = what;
        return false;
    }

    // Header words are tested before voice names. A header with the wrong number of words falls
    // through: before the first section it is reported as an unknown header, after it the word is
    // looked up as a voice.
    bool handle(const std::vector<std::string>& w)
    {
        const std::string& key = w[0];
        if (key == "tempo" && w.size() == 2) {
            return parseDouble(w[1], song_.bpm) && song_.bpm > 0 ? true : fail("bad tempo");
        }
        if (key == "meter" && w.size() == 3) {
            // Both must be positive, since bar checks take a remainder by their product and the
            // step length divides by the steps per beat.
            bool ok = parseInt(w[1], song_.beatsPerBar) && parseInt(w[2], song_.stepsPerBeat);
            return ok && song_.beatsPerBar > 0 && song_.stepsPerBeat > 0 ? true : fail("bad meter");
        }
        if (key == "loop" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
            song_.loop = w[1] == "yes";
            return true;
        }
        if (key == "tail" && w.size() == 2) {
            return parseDouble(w[1], song_.tailSeconds) ? true : fail("bad tail");
        }
        if (key == "reverb" && w.size() == 3) {
            bool ok = parseDouble(w[1], song_.reverbMix) && parseDouble(w[2], song_.reverbRoom);
            return ok ? true : fail("bad reverb");
        }
        if (key == "voice") {
            return voice(w);
        }
        if (key == "section" && w.size() == 2) {
            if (findSection(w[1]) >= 0) {
                return fail("section " + w[1] + " given twice");
            }
            song_.sections.push_back({});
            song_.sections.back().name = w[1];
            return true;
        }
        // Names become indices at once, so a section must stand above the play line that uses it.
        // Further play lines append, and a name may recur to repeat its section.
        if (key == "play") {
            for (size_t i = 1; i < w.size(); ++i) {
                int index = findSection(w[i]);
                if (index < 0) {
                    return fail("play names unknown section " + w[i]);
                }
                song_.order.push_back(index);
            }
            return true;
        }
        if (song_.sections.empty()) {
            return fail("unknown header " + key);
        }
        if (key == "chords") {
            return chords(w);
        }
        int voiceIndex = findVoice(key);
        if (voiceIndex < 0) {
            return fail("unknown voice " + key);
        }
        return song_.voices[voiceIndex].drums ? drumLine(voiceIndex, w) : pitchLine(voiceIndex, w);
    }

    // After the name and timbre come name=value settings in any order; if one is repeated, the
    // last wins. The voice is added only when all of them have passed, and lines then refer to it
    // by its index.
    bool voice(const std::vector<std::string>& w)
    {
        if (w.size() < 3 || findVoice(w[1]) >= 0) {
            return fail("voice needs a new name and a timbre");
        }
        Song::Voice v;
        v.name = w[1];
        v.drums = w[2] == "drums";
        if (!v.drums && !Instrument::fromName(w[2], v.timbre)) {
            return fail("unknown timbre " + w[2]);
        }
        for (size_t i = 3; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            std::string name = w[i].substr(0, eq);
            std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            double number = 0.0;
            if (!parseDouble(value, number)) {
                return fail("bad voice setting " + w[i]);
            }
            if (name == "gain") {
                v.gain = number;
            } else if (name == "pan") {
                v.pan = static_cast<float>(number);
            } else if (name == "oct") {
                // The fraction is dropped, so oct=4.7 means octave 4.
                v.octave = static_cast<int>(number);
            } else {
                return fail("unknown voice setting " + name);
            }
        }
        song_.voices.push_back(v);
        return true;
    }

    // "NAME:4" is four steps, "NAME:2q" two beats, "NAME:1b" one bar; no suffix is one step.
    bool splitLength(std::string_view token, std::string_view& head, int& steps)
    {
        size_t colon = token.find(':');
        // The head is a view into the token, so the string behind it must live as long as the head
        // is used.
        head = token.substr(0, colon);
        steps = 1;
        if (colon == std::string_view::npos) {
            return true;
        }
        std::string_view count = token.substr(colon + 1);
        int unit = 1;
        // With four beats of four steps, "2q" gives 2 * 4 = 8 steps and "3b" gives 3 * 16 = 48.
        // The meter in force at this point is used; a later one does not change lengths already
        // stored.
        if (!count.empty() && (count.back() == 'q' || count.back() == 'b')) {
            unit = count.back() == 'q' ? song_.stepsPerBeat : song_.stepsPerBar();
            count.remove_suffix(1);
        }
        if (!parseInt(count, steps) || steps <= 0) {
            return fail("bad length in " + std::string(token));
        }
        steps *= unit;
        return true;
    }

    // Bar signs take no time and only check the count so far: with 16 steps to the bar, 32 passes
    // and 20 fails.
    bool barCheck(int steps)
    {
        return steps % song_.stepsPerBar() == 0 ? true : fail("bar line off the beat grid");
    }

    // Lays the chords end to end from step 0, so they cover the section without gaps. Their total
    // becomes the section length that addLine measures other lines against.
    bool chords(const std::vector<std::string>& w)
    {
        Song::Section& section = song_.sections.back();
        int step = 0;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "|") {
                if (!barCheck(step)) {
                    return false;
                }
                continue;
            }
            std::string_view head;
            int steps = 0;
            if (!splitLength(w[i], head, steps)) {
                return false;
            }
            Song::Chord chord;
            if (!parsePitchClass(head, chord.root)) {
                return fail("bad chord " + w[i]);
            }
            // Brings spellings that cross the octave back into 0..11: Cb goes from -1 to 11, and
            // B# from 12 to 0.
            chord.root = (chord.root + 12) % 12;
            const Quality* quality = nullptr;
            // The root has already been consumed, so for "F#m7" only "m7" is left to compare.
            for (const Quality& q : kQualities) {
                if (q.suffix == head) {
                    quality = &q;
                }
            }
            if (!quality) {
                return fail("unknown chord quality in " + w[i]);
            }
            chord.intervals = quality->intervals;
            chord.step = step;
            chord.steps = steps;
            section.chords.push_back(chord);
            step += steps;
        }
        // Zero needs its own test because it would pass the bar check.
        if (step == 0 || !barCheck(step)) {
            return fail("chords must fill whole bars");
        }
        section.steps = step;
        return true;
    }

    bool pitchLine(int voiceIndex, const std::vector<std::string>& w)
    {
        Song::Line line;
        line.voice = voiceIndex;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "|") {
                if (!barCheck(line.steps)) {
                    return false;
                }
                continue;
            }
            std::string_view token = w[i];
            Song::Event e;
            // Accent and staccato marks stand after the length, in either order, as in "C4:2!'".
            // They are peeled off first so that splitLength sees only the name and count.
            while (!token.empty() && (token.back() == '!' || token.back() == '\'')) {
                (token.back() == '!' ? e.accent : e.staccato) = true;
                token.remove_suffix(1);
            }
            std::string_view head;
            if (!splitLength(token, head, e.steps)) {
                return false;
            }
            if (!pitchEvent(head, e)) {
                return fail("bad note " + w[i]);
            }
            // line.steps is the running position, so events follow without gaps and its final
            // value is the length after which the line repeats. Rests are stored too.
            e.step = line.steps;
            line.steps += e.steps;
            line.events.push_back(e);
        }
        return addLine(line);
    }

    // Lower-case "r" and "c" must be the whole head, a digit or minus means a chord degree, and a
    // capital letter means a fixed note. Degrees outside the list, such as 2, are refused; the
    // list matches the cases in the renderer's degreeMidi.
    bool pitchEvent(std::string_view head, Song::Event& e)
    {
        if (head == "r") {
            e.kind = Song::EventKind::Rest;
            return true;
        }
        if (head == "c") {
            e.kind = Song::EventKind::Chord;
            return true;
        }
        if (!head.empty() && (head[0] == '-' || (head[0] >= '0' && head[0] <= '9'))) {
            e.kind = Song::EventKind::Degree;
            static constexpr std::array<int, 9> kDegrees = {1, 3, 5, 7, 8, 10, 12, -3, -5};
            if (!parseInt(head, e.value)) {
                return false;
            }
            for (int d : kDegrees) {
                if (d == e.value) {
                    return true;
                }
            }
            return false;
        }
        int pc = 0;
        if (!parsePitchClass(head, pc)) {
            return false;
        }
        // The octave belongs to the letter, so Cb4 is the B just below middle C.
        int octave = 0;
        // Only the octave may remain after the letter and sign, so a bare "C" is refused.
        if (!parseInt(head, octave) || octave < 0 || octave > 8) {
            return false;
        }
        e.kind = Song::EventKind::Note;
        // C4 gives 12 * 5 + 0 = 60 and A4 gives 69.
        e.value = 12 * (octave + 1) + pc;
        return true;
    }

    // Here each character counts, not each word, so spaces are only for reading. A hit or a dot
    // moves on one step, while '|' and '!' take no time.
    bool drumLine(int voiceIndex, const std::vector<std::string>& w)
    {
        Song::Line line;
        line.voice = voiceIndex;
        for (size_t i = 1; i < w.size(); ++i) {
            for (char ch : w[i]) {
                if (ch == '|') {
                    if (!barCheck(line.steps)) {
                        return false;
                    }
                } else if (ch == '!') {
                    // The accent must directly follow its hit. After a hit and a dot, steps is 2
                    // but the hit is at 0, not 1, so the mark is refused.
                    if (line.events.empty() || line.events.back().step != line.steps - 1) {
                        return fail("accent without a hit");
                    }
                    line.events.back().accent = true;
                } else if (ch == '.') {
                    ++line.steps;
                } else if (DrumKit::known(ch)) {
                    Song::Event e;
                    e.kind = Song::EventKind::Drum;
                    e.value = ch;
                    e.step = line.steps++;
                    line.events.push_back(e);
                } else {
                    return fail(std::string("unknown drum ") + ch);
                }
            }
        }
        return addLine(line);
    }

    bool addLine(Song::Line& line)
    {
        Song::Section& section = song_.sections.back();
        if (section.steps == 0) {
            return fail("a section starts with its chords line");
        }
        // Zero is tested first because the remainder divides by the line length. In a 64-step
        // section, lines of 16 or 32 steps repeat to fill it, while 48 is refused.
        if (line.steps == 0 || line.steps > section.steps || section.steps % line.steps != 0) {
            return fail("line length " + std::to_string(line.steps) +
                        " does not divide the section's " + std::to_string(section.steps));
        }
        for (const Song::Line& other : section.lines) {
            if (other.voice == line.voice) {
                return fail("voice given twice in a section");
            }
        }
        section.lines.push_back(std::move(line));
        return true;
    }

    bool finish()
    {
        if (song_.order.empty()) {
            return fail("no play line");
        }
        return true;
    }

    int findVoice(const std::string& name) const
    {
        for (size_t i = 0; i < song_.voices.size(); ++i) {
            if (song_.voices[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    int findSection(const std::string& name) const
    {
        for (size_t i = 0; i < song_.sections.size(); ++i) {
            if (song_.sections[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    Song& song_;
    std::string& error_;
};

}  // namespace

// Resets the song first, so nothing is left from earlier use and headers absent from the text keep
// the defaults of Song.
bool SongParser::parse(std::string_view text, Song& song, std::string& error)
{
    song = Song();
    return Parser(song, error).run(text);
}
