// assetgen_characters: draws every character picture of the game into the asset folder and
// writes its manifest part last, so an interrupted run is redone by the next build. A picture
// whose texts fail their proof (see common/TextProof.h) is never written.
//   assetgen_characters OUTPUT_DIR     writes the pictures and manifest-characters.tsv
//   assetgen_characters --proof        draws every picture and only checks its texts
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CardArt.h"
#include "FamilyArt.h"
#include "MagicArt.h"
#include "MonsterArt.h"
#include "Painter.h"
#include "UnitArt.h"
#include "common/GameButtons.h"

namespace {

// One picture to make. Just one of draw and sheet is set, and runJob() picks its path by testing
// sheet. The width and height serve three ends: they size the surface for draw, they are checked
// against the finished picture, and they go into the manifest.
struct Job {
    std::string name;
    int width = 0;
    int height = 0;
    // Draws into a fresh transparent picture of the job's size; null when the job makes its own.
    std::function<void(cairo_t*)> draw;
    std::function<cairo_surface_t*()> sheet;
    // The parts of the picture that the game covers with its buttons; no text may meet them.
    std::vector<textproof::Cover> covers;
};

// The pattern must hold exactly one integer conversion. Names longer than 63 characters would be
// cut short by snprintf.
std::string numbered(const char* pattern, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The order of the list decides only the order of the work, as main() sorts the manifest by name.
// The drawing functions run long after the loops here have ended, so they capture their loop
// variables by value; a reference would dangle.
std::vector<Job> makeJobs()
{
    std::vector<Job> jobs;
    auto picture = [&](std::string name, int w, int h, std::function<void(cairo_t*)> draw,
                       std::vector<textproof::Cover> covers = {}) {
        jobs.push_back(Job{std::move(name), w, h, std::move(draw), nullptr, std::move(covers)});
    };
    auto sheet = [&](std::string name, int w, int h, std::function<cairo_surface_t*()> make) {
        jobs.push_back(Job{std::move(name), w, h, nullptr, std::move(make), {}});
    };
    // The big sheets first so the two workers finish together.
    sheet("unit.png", UnitArt::kCellW * UnitArt::kFrames, UnitArt::kCellH * 20,
          [] { return UnitArt::sheet(0, 20); });
    sheet("enemy.png", 1100, 1200, [] { return MonsterArt::monsterSheet(); });
    sheet("enemy_boss.png", 600, 2000, [] { return MonsterArt::bossSheet(0); });
    sheet("enemy_boss2.png", 600, 2000, [] { return MonsterArt::bossSheet(1); });
    sheet("enemy_boss3.png", 600, 2000, [] { return MonsterArt::bossSheet(2); });
    // Starts at kind 21, since kind 20 is the empty member and closes the first sheet.
    sheet("unit_2.png", UnitArt::kCellW * UnitArt::kFrames, UnitArt::kCellH * 5,
          [] { return UnitArt::sheet(21, 5); });
    sheet("magic.png", 500, 600, [] { return MagicArt::sheet(); });
    for (int kind = 0; kind < 26; ++kind)
        picture(numbered("job_%d.png", kind), CardArt::kJobW, CardArt::kJobH,
                [kind](cairo_t* cr) { CardArt::job(cr, kind); });
    for (int i = 1; i <= 16; ++i)
        picture(
            numbered("w_unit_%d.png", i), CardArt::kUnitCardW, CardArt::kUnitCardH,
            [i](cairo_t* cr) { CardArt::unitCard(cr, i); },
            i >= CardArt::kFirstSpecialPosition
                ? gamebuttons::onSpecialUnitDescription({CardArt::kUnitCardW, CardArt::kUnitCardH})
                : std::vector<textproof::Cover>{});
    // Kinds count from 0 but file names from 1, so kind 0 becomes w_mon_1.png and w_mon_s_1.png.
    for (int kind = 0; kind < 36; ++kind) {
        picture(numbered("w_mon_%d.png", kind + 1), CardArt::kMonsterCardW, CardArt::kMonsterCardH,
                [kind](cairo_t* cr) { CardArt::monsterCard(cr, kind); });
        picture(numbered("w_mon_s_%d.png", kind + 1), CardArt::kCoverW, CardArt::kCoverH,
                [kind](cairo_t* cr) { CardArt::monsterCover(cr, kind); });
    }
    for (int i = 1; i <= 4; ++i) {
        picture(numbered("lock_unit_%d.png", i), CardArt::kCoverW, CardArt::kCoverH,
                [i](cairo_t* cr) { CardArt::unitLock(cr, i); });
        picture(numbered("mon_0%d.png", i), 160, 240,
                [i](cairo_t* cr) { MonsterArt::drawSummon(cr, i, 0); });
        // The letter after the number is part of the name: for i = 2 the pair is mon_02.png, drawn
        // with 0, and mon_02b.png, drawn with 1.
        picture(numbered("mon_0%db.png", i), 160, 240,
                [i](cairo_t* cr) { MonsterArt::drawSummon(cr, i, 1); });
    }
    using M = FamilyArt::Member;
    picture("owner_01.png", 80, 80, [](cairo_t* cr) { FamilyArt::draw(cr, M::Owner, 1); });
    picture("p_owner_3.png", 80, 80, [](cairo_t* cr) { FamilyArt::draw(cr, M::Owner, 3); });
    picture("p_owner_4.png", 80, 80, [](cairo_t* cr) { FamilyArt::draw(cr, M::Owner, 4); });
    for (int pose = 1; pose <= 3; ++pose)
        picture(numbered("p_wife_%d.png", pose), 80, 80,
                [pose](cairo_t* cr) { FamilyArt::draw(cr, M::Wife, pose); });
    for (int pose = 1; pose <= 5; ++pose)
        picture(numbered("p_son_%d.png", pose), 80, 80,
                [pose](cairo_t* cr) { FamilyArt::draw(cr, M::Son, pose); });
    for (int f = 0; f < 2; ++f)
        picture(numbered("p_mao_%d.png", f + 1), 160, 160,
                [f](cairo_t* cr) { MonsterArt::drawDemonLord(cr, f); });
    return jobs;
}

// Draws the picture and proves its texts; writes it into dir unless dir is empty.
bool runJob(const Job& job, const std::filesystem::path& dir)
{
    cairo_surface_t* s = nullptr;
    // Declared outside the branch because the context keeps a bare pointer to it while drawing,
    // and its faults are still read after the context is gone.
    textproof::Proof proof(job.covers);
    if (job.sheet) {
        // A sheet brings its own surface, so no proof watches it and the size is the only thing
        // checked.
        s = job.sheet();
    } else {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
        cairo_t* cr = cairo_create(s);
        proof.watch(cr);
        job.draw(cr);
        cairo_destroy(cr);
    }
    const bool sizeOk = cairo_image_surface_get_width(s) == job.width &&
                        cairo_image_surface_get_height(s) == job.height;
    const bool proved = proof.faults().empty();
    // Starts as true so that a proof run, or a picture already refused for its size or texts, is
    // not reported as a failed write as well.
    bool written = true;
    const std::string path = (dir / job.name).string();
    if (sizeOk && proved && !dir.empty())
        written = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!sizeOk)
        std::fprintf(stderr, "[assetgen] %s: drawn at the wrong size\n", job.name.c_str());
    for (const std::string& fault : proof.faults())
        std::fprintf(stderr, "[assetgen] %s: %s\n", job.name.c_str(), fault.c_str());
    if (!written)
        std::fprintf(stderr, "[assetgen] %s: cannot write %s\n", job.name.c_str(), path.c_str());
    return sizeOk && proved && written;
}

// Lays out one line of text so the font machinery is set up before the workers start.
void warmUpFonts()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* cr = cairo_create(s);
    Painter(cr).text("Aa", {0, 0, 64, 32}, "DejaVu Sans Bold 20px", palette::kInk);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: assetgen_characters OUTPUT_DIR\n"
                     "       assetgen_characters --proof\n");
        return 2;
    }
    // Any argument other than --proof is taken as the output folder. In proof mode dir stays
    // empty, which is how runJob() knows not to write.
    const bool write = std::string(argv[1]) != "--proof";
    const std::filesystem::path dir = write ? argv[1] : "";
    std::error_code ec;
    if (write)
        std::filesystem::create_directories(dir, ec);
    // The error code is tested rather than the return value, because create_directories also
    // returns false when the folder already exists.
    if (ec) {
        std::fprintf(stderr, "[assetgen] cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    warmUpFonts();
    const std::vector<Job> jobs = makeJobs();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // Each fetch of the counter hands out an index once, so no picture is drawn twice. A
        // failed job does not end the loop, so one run reports the faults of all pictures.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!runJob(jobs[i], dir))
                failed = true;
        }
    };
    // The main thread runs the same loop beside the helper, which makes two workers. The join must
    // come before failed is read and before the jobs go out of scope.
    std::thread helper(worker);
    worker();
    helper.join();
    // Leaves before the manifest is touched, so one from an earlier run stays as it was.
    if (failed)
        return 1;
    if (!write) {
        std::printf("assetgen_characters: the texts of %zu pictures pass\n", jobs.size());
        return 0;
    }

    std::vector<const Job*> sorted;
    for (const Job& j : jobs)
        sorted.push_back(&j);
    // Sorts by bytes, which keeps the manifest the same when jobs are reordered; job_10.png comes
    // before job_2.png.
    std::sort(sorted.begin(), sorted.end(),
              [](const Job* a, const Job* b) { return a->name < b->name; });
    const std::filesystem::path manifest = dir / "manifest-characters.tsv";
    const std::filesystem::path temp = dir / "manifest-characters.tsv.tmp";
    {
        // Written under a temporary name in the same folder, and the block closes the stream
        // before the rename, so readers never find a half-written manifest under the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const Job* j : sorted)
            out << "picture\t" << j->name << '\t' << j->width << '\t' << j->height << '\n';
        if (!out) {
            std::fprintf(stderr, "[assetgen] cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temp, manifest, ec);
    if (ec) {
        std::fprintf(stderr, "[assetgen] cannot rename the manifest: %s\n", ec.message().c_str());
        return 1;
    }
    return 0;
}
