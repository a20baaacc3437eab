// Every picture and sound the game can ask for is in the asset manifest and on disk, with the
// size the game's code relies on where it cuts cells or covers the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks three accounts of the assets against each other: a hand-kept table of names and sizes the
// code needs, the tab-separated manifest, and the files on disk. The fixture parses the manifest
// once for the whole suite into a map keyed by name, and the tests only read that shared result.
// One test looks table names up in the map, one compares the needed sizes with the listed ones,
// and one compares the listed sizes with the PNG headers. So a size the code relies on reaches the
// real file only through the manifest. A name missing from the table is not demanded by any
// lookup.
enum class Fit {
    Any,      // any size; the picture is shown whole
    Exact,    // the code cuts exactly this rectangle from the whole picture
    AtLeast,  // a sheet: the code cuts cells up to this extent
};

// One row of the table. The member order matters, because ExpectedTable fills rows by position in
// braces. Width and height mean something only when fit is Exact or AtLeast; with Any they stay 0
// and are not compared.
struct Expected {
    std::string name;
    bool sound = false;
    Fit fit = Fit::Any;
    int width = 0;
    int height = 0;
};

// One manifest line without its name, which is the map's key. A picture leaves milliseconds at 0
// and a sound leaves width and height at 0, since the parser fills only the fields of the line's
// own kind.
struct Listed {
    bool sound = false;
    int width = 0;
    int height = 0;
    int milliseconds = 0;
};

// The pattern must hold int conversions only, one or two of them. With one, the spare b is passed
// and ignored by snprintf: "door_%d.png" with 3 gives door_3.png. A result longer than 63
// characters would be cut to fit the buffer.
std::string format(const char* pattern, int a, int b = 0)
{
    char name[64];
    std::snprintf(name, sizeof(name), pattern, a, b);
    return name;
}

class ExpectedTable {
public:
    void picture(const std::string& name, Fit fit = Fit::Any, int width = 0, int height = 0)
    {
        rows_.push_back({name, false, fit, width, height});
    }
    // Adds one row per number, with both ends included, so 1 to 4 gives four rows and a first
    // above last gives none. The same fit and size apply to the whole series.
    void pictures(const char* pattern, int first, int last, Fit fit = Fit::Any, int width = 0,
                  int height = 0)
    {
        for (int n = first; n <= last; ++n) {
            picture(format(pattern, n), fit, width, height);
        }
    }
    // Sounds take Fit::Any, which keeps them out of the size comparison; their kind is still
    // checked against the manifest.
    void sound(const std::string& name) { rows_.push_back({name, true, Fit::Any, 0, 0}); }
    const std::vector<Expected>& rows() const { return rows_; }

private:
    std::vector<Expected> rows_;
};

// The table of every file name the game can ask for.
ExpectedTable buildExpected()
{
    // Names are looked up exactly as written here, so spelling and case must match the manifest.
    // Each call builds a fresh table, and a name added twice simply gives two rows that are both
    // checked.
    ExpectedTable t;
    // Title, opening and story.
    for (const char* name : {"title.png", "title_hard.png", "title_chaos.png", "w_continue.png",
                             "mode_1.png", "mode_2.png", "mode_3.png", "mode_1b.png", "mode_2b.png",
                             "mode_3b.png", "start.png", "voice.png"}) {
        t.picture(name);
    }
    t.pictures("story_%d.png", 1, 4);
    // Adds 30 x 4 = 120 names, from story_1_1.png to story_30_4.png, on top of the four
    // single-number story pictures above.
    for (int chapter = 1; chapter <= 30; ++chapter) {
        for (int page = 1; page <= 4; ++page) {
            t.picture(format("story_%d_%d.png", chapter, page));
        }
    }
    // Full-screen pieces scaled up: they must cover 640 x 1136 at their scale.
    t.picture("b_entire.png", Fit::AtLeast, 32, 57);     // scaled 20
    t.picture("black_bg.png", Fit::AtLeast, 32, 57);     // scaled 20
    t.picture("black_room.png", Fit::AtLeast, 64, 114);  // scaled 10
    // No size is set here, but the button test at the end of the file reads this picture's listed
    // size and limits it.
    t.picture("b_empty.png");
    t.picture("b_entire3.png");
    // Main screen and the hall.
    for (const char* name : {"bg.png",
                             "bg_night_0.png",
                             "bg_night_1.png",
                             "bg_night_2.png",
                             "black_house.png",
                             "door_a.png",
                             "door_b.png",
                             "w_open.png",
                             "w_close.png",
                             "w_list.png",
                             "w_yes.png",
                             "w_no.png",
                             "w_friend.png",
                             "w_quit.png",
                             "w_gameover.png",
                             "w_shortage.png",
                             "stageclear.png",
                             "youlose.png",
                             "b_pause.png",
                             "b_restart.png",
                             "w_stageselect.png",
                             "w_review.png",
                             "w_twitter.png",
                             "w_next.png",
                             "get100.png",
                             "get500.png",
                             "p_mahou.png",
                             "p_senshi.png",
                             "p_shoukan.png",
                             "p_taiho.png",
                             "p_torabasami_1.png",
                             "tool_gauge.png",
                             "trap_position.png",
                             "unit_point.png",
                             "gauge_1.png",
                             "gauge_2.png",
                             "room.png",
                             "w_day.png",
                             "w_gold.png",
                             "wave.png",
                             "hand.png",
                             "twitter.png"}) {
        t.picture(name);
    }
    t.picture("p_door.png", Fit::AtLeast, 80, 80);      // first 80 x 80 cell
    t.picture("p_doortoge.png", Fit::AtLeast, 80, 80);  // one 80 x 80 frame
    t.pictures("door_%d.png", 1, 8);
    t.pictures("door_%dp.png", 1, 8);
    t.pictures("door_b%d.png", 1, 8);
    t.pictures("door_color%d.png", 0, 12);
    t.pictures("c_%d.png", 1, 30, Fit::Exact, 80, 80);
    // Furniture of the rooms and the living quarters, grades 1-5.
    t.pictures("i_bed_%d.png", 1, 5, Fit::Exact, 80, 160);
    t.pictures("i_bed_%db.png", 1, 5, Fit::Exact, 80, 160);
    t.pictures("i_sofa_%d.png", 1, 5, Fit::Exact, 160, 80);
    t.pictures("i_bath_%d.png", 1, 5, Fit::Exact, 160, 80);
    t.pictures("i_table_%d.png", 1, 5, Fit::Exact, 160, 160);
    t.pictures("i_floor_%d.png", 1, 5, Fit::Exact, 480, 560);
    t.pictures("i_wbed_%d.png", 1, 5, Fit::Exact, 160, 160);
    t.pictures("i_wbed_%db.png", 1, 5, Fit::Exact, 160, 160);
    t.pictures("f_table_%d.png", 1, 5, Fit::Exact, 160, 160);
    // Grade comes first in the name, then variant: f_table_1_1.png to f_table_5_2.png, ten
    // pictures beside the five plain f_table ones.
    for (int grade = 1; grade <= 5; ++grade) {
        for (int variant = 1; variant <= 2; ++variant) {
            t.picture(format("f_table_%d_%d.png", grade, variant), Fit::Exact, 160, 160);
        }
    }
    for (const char* name :
         {"kama_1.png", "kama_2.png", "kama_3.png", "book.png", "takarabako_1.png",
          "takarabako_2.png", "door_ranking.png", "door_wc.png"}) {
        t.picture(name);
    }
    // Upgrade dialogs: offers for the current grade or level, results after buying.
    for (const char* piece : {"bed", "sofa", "bath", "table", "floor", "room"}) {
        std::string base = std::string("w_") + piece;
        // The joined string is itself the pattern, so base must not contain a percent sign. For
        // bed this gives w_bed_1.png to w_bed_4.png, then w_bed_1b.png to w_bed_4b.png. The
        // temporary string lives until the call returns, and that is long enough because each name
        // is copied into its row.
        t.pictures((base + "_%d.png").c_str(), 1, 4);
        t.pictures((base + "_%db.png").c_str(), 1, 4);
    }
    for (const char* tool : {"door", "cannon", "monster", "magic", "soldier", "trap"}) {
        std::string base = std::string("w_") + tool;
        // The plain series runs to 5 but the b series stops at 4, so each tool has nine dialogs.
        t.pictures((base + "_%d.png").c_str(), 1, 5);
        t.pictures((base + "_%db.png").c_str(), 1, 4);
    }
    // Defences.
    t.picture("toge.png", Fit::Exact, 160, 80);
    t.pictures("toge_%d.png", 1, 5, Fit::Exact, 160, 80);
    t.pictures("taiho_%d.png", 1, 5);
    t.pictures("ball_%d.png", 1, 5);
    t.pictures("torabasami_%d.png", 1, 5);
    // The 0 before %d is a literal part of the name, giving mon_01.png to mon_04.png; a number of
    // 10 or more would give three digits.
    t.pictures("mon_0%d.png", 1, 4, Fit::Exact, 160, 240);
    t.pictures("mon_0%db.png", 1, 4, Fit::Exact, 160, 240);
    // Price window, digits and counters.
    t.picture("w_yadodai.png");
    t.pictures("w_yadodai_%d.png", 0, 29);
    t.picture("cursor.png");
    t.picture("numbers.png", Fit::AtLeast, 11 * 28, 25);  // 28 x 25 cells: 0-9 and the point
    // Guest board, breakfast, merchant, items, exchange, rewards.
    t.pictures("w_status_%d.png", 1, 4);
    t.picture("gauge_4.png");
    t.picture("hyphen.png");
    t.pictures("job_%d.png", 0, 19);
    // The series is split in two so that job_20.png is not demanded.
    t.pictures("job_%d.png", 21, 25);
    for (const char* name :
         {"w_menu.png", "menu_gauge.png", "w_menu_b_1.png", "w_menu_b_2.png", "w_give.png",
          "w_buy.png", "b_shop_close.png", "w_item.png", "w_exchange.png", "w_clear.png"}) {
        t.picture(name);
    }
    t.pictures("w_menu_n_%d.png", 1, 4);
    t.pictures("w_menu_s_%d.png", 1, 4);
    t.pictures("w_buy_%d.png", 1, 12);
    t.pictures("w_item_%d.png", 1, 12);
    t.pictures("w_item_s_%d.png", 1, 12);
    // %02d pads to two digits, so the names run w_get_01.png to w_get_12.png, unlike the unpadded
    // w_item series.
    t.pictures("w_get_%02d.png", 1, 12);
    // Stage select, unit list, monster book, tutorial.
    t.pictures("w_chapter_%d.png", 1, 3);
    t.picture("w_chapter_sheet.png");
    t.picture("w_go.png");
    t.picture("w_unit.png");
    t.pictures("w_unit_%d.png", 1, 16);
    for (const char* name : {"w_1000g.png", "w_3000g.png", "w_6000g.png", "w_9999g.png"}) {
        t.picture(name);
    }
    t.pictures("lock_unit_%d.png", 1, 4);
    t.pictures("w_monster%d.png", 1, 3);
    t.pictures("w_mon_%d.png", 1, 36);
    t.pictures("w_mon_s_%d.png", 1, 36);
    t.pictures("tutorial_%d.png", 1, 11);
    t.picture("tutorial_4_1.png");
    t.picture("tutorial_11_won.png");
    // Ending.
    t.pictures("ending_bg%d.png", 1, 5);
    t.pictures("31_%d.png", 1, 4);
    t.pictures("sr_%d.png", 1, 3);
    for (const char* name : {"ending_5year.png", "endind_text.png", "theend.png",
                             "endind_review.png", "endind_start.png"}) {
        t.picture(name);
    }
    t.picture("p_mao_1.png", Fit::AtLeast, 160, 160);
    t.picture("p_mao_2.png", Fit::AtLeast, 160, 160);
    // Characters and their sheets (cells: units 140 x 100 with nine frames, monsters 100 x 100
    // with three frames in three 400 px columns, bosses 200 x 200 with three frames, magic
    // 100 x 100 with five frames for kinds 0-5).
    t.picture("unit.png", Fit::AtLeast, 9 * 140, 20 * 100);
    t.picture("unit_2.png", Fit::AtLeast, 9 * 140, 5 * 100);
    // The last of the three columns starts at x = 800 and needs only its three 100 px frames, so
    // 1100 px of width is enough rather than the full 1200.
    t.picture("enemy.png", Fit::AtLeast, 800 + 3 * 100, 12 * 100);
    for (const char* boss : {"enemy_boss.png", "enemy_boss2.png", "enemy_boss3.png"}) {
        t.picture(boss, Fit::AtLeast, 3 * 200, 10 * 200);
    }
    t.picture("magic.png", Fit::AtLeast, 5 * 100, 6 * 100);
    for (const char* name : {"owner_01.png", "p_owner_3.png", "p_owner_4.png", "lvip_a.png",
                             "lvip_b.png", "lvip_c.png"}) {
        t.picture(name);
    }
    t.pictures("p_wife_%d.png", 1, 3);
    t.pictures("p_son_%d.png", 1, 5);
    // Sound cues.
    for (const char* name :
         {"attack.wav",      "attack_1.wav",    "attack_2.wav",     "attack_3.wav",
          "attack_kill.wav", "bed.wav",         "boo.wav",          "box_open.wav",
          "buy.wav",         "cannon.wav",      "change.wav",       "coin.wav",
          "door_open.wav",   "down.wav",        "eat.wav",          "field.wav",
          "gameover.wav",    "in.wav",          "magic_fire.wav",   "magic_ice.wav",
          "magic_other.wav", "magic_water.wav", "magic_window.wav", "out.wav",
          "put.wav",         "refresh.wav",     "room.wav",         "run.wav",
          "son.wav",         "summon.wav",      "summon_01.wav",    "summon_02.wav",
          "summon_03.wav",   "summon_04.wav",   "tap_1.wav",        "tap_2.wav",
          "torii.wav",       "trap.wav",        "window.wav",       "bgm_1.mp3",
          "bgm_2.mp3",       "bgm_3.mp3",       "bgm_ending.mp3",   "boss.mp3",
          "clear.mp3",       "friend.mp3",      "opening.mp3",      "sleep.mp3"}) {
        t.sound(name);
    }
    return t;
}

// Width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool readPngSize(const std::filesystem::path& path, int& width, int& height)
{
    // Binary mode keeps the bytes as they are; text mode on Windows would translate the line
    // ending inside the PNG signature. The 24 bytes read are the signature (0-7), the chunk length
    // (8-11), the chunk type (12-15), the width (16-19) and the height (20-23).
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file that cannot be opened and one shorter than 24 bytes both fail here. On each false
    // return width and height are left untouched, so callers must test the result first.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), header.begin()) ||
        std::string(header.begin() + 12, header.begin() + 16) != "IHDR") {
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 02 80 gives 2 x 256 + 128 = 640. Each
    // byte is widened to uint32_t before its shift, because a plain byte promotes to a signed int
    // and 0x80 or more shifted by 24 would not fit in it.
    auto be32 = [&](int at) {
        return static_cast<int>((uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
                                (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]});
    };
    width = be32(16);
    height = be32(20);
    return true;
}

class AssetManifestTest : public ::testing::Test {
protected:
    // Google Test runs this once before the suite's first test. The three containers are allocated
    // even when the manifest cannot be opened; the read loop then does nothing, and manifestFound_
    // is what tells that case from an empty manifest.
    static void SetUpTestSuite()
    {
        listed_ = new std::map<std::string, Listed>();
        duplicates_ = new std::vector<std::string>();
        malformed_ = new std::vector<std::string>();
        std::ifstream in(std::filesystem::path(TOLVAN_ASSET_DIR) / "manifest.tsv");
        manifestFound_ = static_cast<bool>(in);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string kind;
            std::string name;
            Listed entry;
            // Splitting on tabs lets a name contain spaces. A blank line fails at the first field
            // and so counts as malformed.
            bool ok = static_cast<bool>(std::getline(fields, kind, '\t')) &&
                      static_cast<bool>(std::getline(fields, name, '\t'));
            if (ok && kind == "picture") {
                // The stream continues after the name's tab, and >> skips the tabs between
                // numbers. A picture line holds picture, name, width, height; a sound line holds
                // sound, name, milliseconds. A missing or non-numeric value clears ok, while
                // anything after the last number is ignored.
                ok = static_cast<bool>(fields >> entry.width >> entry.height);
            } else if (ok && kind == "sound") {
                entry.sound = true;
                ok = static_cast<bool>(fields >> entry.milliseconds);
            } else {
                ok = false;
            }
            if (!ok) {
                malformed_->push_back(line);
                continue;
            }
            // emplace does not overwrite, so the first line for a name wins and the later one is
            // only recorded as a duplicate.
            if (!listed_->emplace(name, entry).second) {
                duplicates_->push_back(name);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete listed_;
        delete duplicates_;
        delete malformed_;
    }

    // Shared by the whole suite, since Google Test makes a new fixture object for each test. The
    // pointers are null until SetUpTestSuite and own their containers until TearDownTestSuite, so
    // tests must not change or delete them.
    static bool manifestFound_;
    static std::map<std::string, Listed>* listed_;
    static std::vector<std::string>* duplicates_;
    static std::vector<std::string>* malformed_;
};

bool AssetManifestTest::manifestFound_ = false;
std::map<std::string, Listed>* AssetManifestTest::listed_ = nullptr;
std::vector<std::string>* AssetManifestTest::duplicates_ = nullptr;
std::vector<std::string>* AssetManifestTest::malformed_ = nullptr;

TEST_F(AssetManifestTest, ManifestIsWellFormedWithUniqueNames)
{
    ASSERT_TRUE(manifestFound_) << "no manifest.tsv in " << TOLVAN_ASSET_DIR;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(malformed_->empty()) << "first malformed line: " << malformed_->front();
    EXPECT_TRUE(duplicates_->empty()) << "listed twice: " << duplicates_->front();
}

TEST_F(AssetManifestTest, ListsEveryFileTheGameAsksFor)
{
    ASSERT_TRUE(manifestFound_);
    const ExpectedTable table = buildExpected();
    for (const Expected& expected : table.rows()) {
        auto found = listed_->find(expected.name);
        if (found == listed_->end()) {
            ADD_FAILURE() << "not in the manifest: " << expected.name;
            // ADD_FAILURE does not end the test, so one run names every missing file; the continue
            // is needed because found cannot be dereferenced here.
            continue;
        }
        EXPECT_EQ(found->second.sound, expected.sound)
            << expected.name << " listed as the wrong kind";
    }
}

TEST_F(AssetManifestTest, CutPicturesHaveTheSizeTheCodeCuts)
{
    ASSERT_TRUE(manifestFound_);
    const ExpectedTable table = buildExpected();
    for (const Expected& expected : table.rows()) {
        auto found = listed_->find(expected.name);
        // A missing name is skipped, as ListsEveryFileTheGameAsksFor already reports it.
        if (expected.fit == Fit::Any || found == listed_->end()) {
            continue;
        }
        const Listed& listed = found->second;
        if (expected.fit == Fit::Exact) {
            EXPECT_EQ(listed.width, expected.width) << expected.name;
            EXPECT_EQ(listed.height, expected.height) << expected.name;
        } else {
            EXPECT_GE(listed.width, expected.width) << expected.name;
            EXPECT_GE(listed.height, expected.height) << expected.name;
        }
    }
}

TEST_F(AssetManifestTest, EveryListedFileIsOnDiskAtItsListedSize)
{
    ASSERT_TRUE(manifestFound_);
    // Walks the manifest rather than the table, so listed files that the table does not name are
    // checked too.
    for (const auto& [name, listed] : *listed_) {
        std::filesystem::path path = std::filesystem::path(TOLVAN_ASSET_DIR) / name;
        std::error_code error;
        // The error_code overload reports a missing file through error instead of throwing, so the
        // loop goes on to the next name. The returned size means nothing when error is set.
        auto bytes = std::filesystem::file_size(path, error);
        if (error || bytes == 0) {
            ADD_FAILURE() << "missing or empty on disk: " << name;
            continue;
        }
        // A sound file is not opened: it must exist, not be empty, and have a listed duration
        // above 0.
        if (listed.sound) {
            EXPECT_GT(listed.milliseconds, 0) << name;
            continue;
        }
        int width = 0;
        int height = 0;
        if (!readPngSize(path, width, height)) {
            ADD_FAILURE() << "not a PNG: " << name;
            continue;
        }
        EXPECT_EQ(width, listed.width) << name;
        EXPECT_EQ(height, listed.height) << name;
    }
}

// The invisible buttons are one picture scaled per use; at each scale a button must stay inside
// its pitch so a tap never lands on the neighbour.
TEST_F(AssetManifestTest, InvisibleButtonsStayInsideTheirPitch)
{
    ASSERT_TRUE(manifestFound_);
    auto found = listed_->find("b_empty.png");
    // This must be an ASSERT, which leaves the test, because the next lines dereference found.
    ASSERT_NE(found, listed_->end());
    double w = found->second.width;
    double h = found->second.height;
    struct Use {
        const char* where;
        double extent;
        double pitch;
    };
    // Columns limit the width and rows the height. The tightest uses are the book page tabs, with
    // a width of at most 55, and the price steps, with a height of at most 50 / 0.8 = 62.5. So the
    // picture can be at most 55 x 62 whole pixels: a height of 63 would give 50.4 against a pitch
    // of 50. A new use or a changed scale needs its own row here.
    const Use uses[] = {
        {"unit list columns (x1.5)", w * 1.5, 90},    {"unit list rows (x1.8)", h * 1.8, 135},
        {"monster book columns (x1.6)", w * 1.6, 90}, {"monster book rows (x1.6)", h * 1.6, 135},
        {"item window columns (x1.3)", w * 1.3, 90},  {"price steps (x0.8)", h * 0.8, 50},
        {"chapter rows (x0.6)", h * 0.6, 40},         {"breakfast dishes (x1.4)", w * 1.4, 90},
        {"gold packs (x1.3)", h * 1.3, 100},          {"book page tabs (x1)", w, 55},
    };
    for (const Use& use : uses) {
        // An extent equal to the pitch passes, as neighbouring buttons then touch without
        // overlapping.
        EXPECT_LE(use.extent, use.pitch) << use.where;
    }
}

}  // namespace
