// assetgen_sounds: synthesises every sound effect and tune of the game into the asset folder;
// with --web, only the browser's copies of the tunes: each an MP3 at a phone's bit rate under its
// own name, "field.wav" too (the mixer reads a file by its content, not by its name).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AudioEncoder.h"
#include "EffectLibrary.h"
#include "Song.h"
#include "SongParser.h"
#include "SongRenderer.h"

namespace {

// Both views only point at their text, which must outlive the jobs; the constant table below does.
struct TrackSource {
    std::string_view file;
    std::string_view text;
};

constexpr TrackSource kTracks[] = {
#include "tracks.inc"
};

constexpr int kWorkers = 2;

// render is called later on a worker thread, so whatever it captures must stay alive until the
// threads are joined.
struct Job {
    std::string file;
    std::function<SoundBuffer()> render;
};

// One manifest line, recorded only after the sound's file has been written.
struct Made {
    std::string file;
    int milliseconds = 0;
};

// The size test comes first because the subtraction would wrap around for a name shorter than the
// suffix.
bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Closing before the test brings out errors from the last buffered bytes. A failed open also
// leaves the stream in a failed state, so one check covers opening, writing and closing.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen_sounds: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool web = argc == 3 && std::string_view(argv[1]) == "--web";
    if (argc != 2 && !web) {
        std::fprintf(stderr, "usage: assetgen_sounds [--web] OUTPUT_DIR\n");
        return 2;
    }
    // The folder is the last argument with or without --web.
    std::filesystem::path dir = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen_sounds: cannot create %s\n", dir.string().c_str());
        return 1;
    }

    // Tunes first: they take longest, so the two workers finish close together.
    std::vector<Job> jobs;
    for (const TrackSource& track : kTracks) {
        // Shared ownership keeps the song alive inside the job's closure, which std::function
        // requires to be copyable.
        auto song = std::make_shared<Song>();
        std::string error;
        if (!SongParser::parse(track.text, *song, error)) {
            std::fprintf(stderr, "assetgen_sounds: %.*s: %s\n", static_cast<int>(track.file.size()),
                         track.file.data(), error.c_str());
            return 1;
        }
        std::string file(track.file);
        // The file name also serves as the seed name for the tune's random stream.
        jobs.push_back({file, [song, file] { return SongRenderer::render(*song, file); }});
    }
    // A named vector, not a temporary: both arms of the conditional are then lvalues of one type
    // and the loop runs over the library's own list. A temporary would make it a copy, and the
    // effect addresses captured below would dangle after the loop.
    const std::vector<EffectLibrary::Effect> noEffects;
    for (const EffectLibrary::Effect& effect : web ? noEffects : EffectLibrary::all()) {
        jobs.push_back(
            {std::string(effect.file), [&effect] { return EffectLibrary::render(effect); }});
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex madeLock;
    std::vector<Made> made;
    auto worker = [&] {
        // Each next++ hands out an index once, so no job runs twice; a worker that finishes early
        // simply takes the next one. The job list is no longer changed by now and needs no lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            SoundBuffer buffer = jobs[i].render();
            // For the web every job becomes MP3 whatever its extension; otherwise the extension
            // decides.
            std::vector<uint8_t> bytes = web ? AudioEncoder::mp3(buffer, AudioEncoder::kWebKbps)
                                         : endsWith(jobs[i].file, ".mp3")
                                             ? AudioEncoder::mp3(buffer)
                                             : AudioEncoder::wav(buffer);
            // Empty bytes mean the encoder failed. The remaining jobs still run, and the failure
            // shows in the exit code.
            if (bytes.empty() || !writeFile(dir / jobs[i].file, bytes)) {
                failed = true;
                continue;
            }
            // Only the shared list needs the lock, so rendering, encoding and writing stay
            // parallel.
            std::lock_guard<std::mutex> guard(madeLock);
            made.push_back({jobs[i].file, buffer.durationMs()});
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkers; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // Leaves before the manifest is touched, so one from an earlier run stays as it was.
    if (failed) {
        return 1;
    }

    // The manifest goes last and by rename, so a run killed halfway is redone next build.
    std::sort(made.begin(), made.end(),
              [](const Made& a, const Made& b) { return a.file < b.file; });
    // Workers finish in varying order; with the entries sorted by name, the same sounds give the
    // same manifest text.
    std::string manifest;
    for (const Made& m : made) {
        manifest += "sound\t" + m.file + "\t" + std::to_string(m.milliseconds) + "\n";
    }
    // In the same folder as the final name, so the rename stays within one file system.
    std::filesystem::path temp = dir / "manifest-sounds.tsv.tmp";
    if (!writeFile(temp, std::vector<uint8_t>(manifest.begin(), manifest.end()))) {
        return 1;
    }
    std::filesystem::rename(temp, dir / "manifest-sounds.tsv", ec);
    if (ec) {
        std::fprintf(stderr, "assetgen_sounds: cannot finish the manifest: %s\n",
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
