// Draws build/balance/balance.png from the bot's merged reports (scripts/balance.sh), per
// difficulty: the share of nights won at each chapter, the chapter played on each day of play
// and the gold at the end of each day (both the mean over the runs still playing).
//
// Usage: balance_chart BALANCE.csv OUT.png
// The CSV has the columns of the bot's report after a leading "seed" column.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pixels. Three plots of height 330 start at 130, 580 and 1030; the last one's axis label sits at
// 1400 and the legend at 1412, just inside the height.
constexpr int kWidth = 1200;
constexpr int kHeight = 1440;
// Chapters are numbered from 1, so arrays indexed by chapter have one element more and leave
// element 0 unused.
constexpr int kChapters = 30;
constexpr int kLevels = 3;
// The position in this list is the level number used throughout, also for the colours below. The
// names must match the CSV's difficulty column exactly.
constexpr const char* kLevelNames[kLevels] = {"normal", "hard", "chaos"};
constexpr std::array<std::array<double, 3>, kLevels> kLevelColours = {
    {{0.18, 0.49, 0.20}, {0.90, 0.55, 0.10}, {0.75, 0.15, 0.20}}};

// The cells of one CSV line that the charts need, one line for each day of a run.
struct Row {
    long seed = 0;
    int chapter = 0;
    int level = 0;
    std::string result;
    long goldAfter = 0;
};

// The mean of each day's value over the runs that played that day.
std::vector<std::pair<double, double>> meanByDay(const std::map<long, std::vector<long>>& runs)
{
    std::vector<std::pair<double, double>> points;
    // A run shorter than this day drops out of both sum and count. With runs {10, 50} and {30},
    // day 1 gives 20 and day 2 gives 50. Runs have no gaps, so the first day that nobody reached
    // ends the list; with no runs it is empty.
    for (std::size_t day = 0;; ++day) {
        double sum = 0;
        int count = 0;
        for (const auto& [seed, values] : runs) {
            if (day < values.size()) {
                sum += static_cast<double>(values[day]);
                ++count;
            }
        }
        if (count == 0) {
            return points;
        }
        // The index counts from 0, the axis from day 1.
        points.push_back({static_cast<double>(day + 1), sum / count});
    }
}

// Maps data values to pixels. Pixel rows grow downwards, so y is flipped: in the first plot 0
// lands at 460, 0.25 at 377.5 and 1 at 130. Each axis needs a maximum different from its minimum,
// or the division has a zero divisor.
struct Plot {
    double left, top, width, height;  // pixels
    double xMin, xMax, yMin, yMax;
    double x(double value) const { return left + (value - xMin) / (xMax - xMin) * width; }
    double y(double value) const { return top + height - (value - yMin) / (yMax - yMin) * height; }
};

// False only when the file cannot be opened; a file with just a header succeeds with no rows.
bool readRows(const std::string& path, std::vector<Row>& rows)
{
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        // A plain split at each comma: quotes have no special meaning, so a cell cannot contain a
        // comma.
        for (std::string cell; std::getline(split, cell, ',');) {
            cells.push_back(cell);
        }
        // The last cell read is index 8, so a usable line needs nine; blank lines are passed over
        // here too.
        if (cells.size() < 9) {
            continue;
        }
        Row row;
        row.seed = std::stol(cells[0]);
        row.chapter = std::stoi(cells[1]);
        // Turns the difficulty name into the index that the per-level arrays use.
        for (int level = 0; level < kLevels; ++level) {
            if (cells[3] == kLevelNames[level]) {
                row.level = level;
            }
        }
        row.result = cells[4];
        row.goldAfter = std::stol(cells[8]);
        rows.push_back(row);
    }
    return true;
}

// y is the vertical middle of the words; x is their left edge, or their middle when centred. They
// are drawn in the current cairo colour, so callers set it first.
void text(cairo_t* cr, const std::string& words, double x, double y, int size, bool bold = false,
          bool centred = false)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    const std::string font =
        std::string("DejaVu Sans ") + (bold ? "Bold " : "") + std::to_string(size) + "px";
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, words.c_str(), -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The size is known only once font and text are set. Words 200 pixels wide centred on 600
    // start at 500.
    cairo_move_to(cr, centred ? x - width / 2.0 : x, y - height / 2.0);
    pango_cairo_show_layout(cr, layout);
    // Layout and description were both created here, so both are released here.
    pango_font_description_free(description);
    g_object_unref(layout);
}

// Draws everything but the curves, and is called before them so that the grid lies underneath.
// Tick values are in data units and placed through the plot's own mapping.
void axes(cairo_t* cr, const Plot& plot, const std::string& title, const std::string& xLabel,
          const std::vector<std::pair<double, std::string>>& yTicks, double xStep)
{
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, title, plot.left, plot.top - 28, 20, true);
    cairo_set_line_width(cr, 1.0);
    for (const auto& [value, label] : yTicks) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, plot.left, plot.y(value));
        cairo_line_to(cr, plot.left + plot.width, plot.y(value));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, label, plot.left - 58, plot.y(value), 14);
    }
    // Labels start at xMin, so a step of 10 from day 1 gives 1, 11, 21. The small allowance keeps
    // rounding in the repeated addition from losing the last label.
    for (double value = plot.xMin; value <= plot.xMax + 1e-9; value += xStep) {
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, std::to_string(static_cast<int>(value)), plot.x(value),
             plot.top + plot.height + 16, 14, false, true);
    }
    text(cr, xLabel, plot.left + plot.width / 2, plot.top + plot.height + 40, 15, false, true);
    // The frame goes on after the grid lines and covers their ends.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
    cairo_stroke(cr);
}

// Joins the points in the order given, so they must come sorted by x. An empty list draws nothing.
void line(cairo_t* cr, const Plot& plot, const std::vector<std::pair<double, double>>& points,
          int level)
{
    const auto& colour = kLevelColours[static_cast<std::size_t>(level)];
    cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
    cairo_set_line_width(cr, 3.0);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, plot.x(x), plot.y(y));
        } else {
            cairo_line_to(cr, plot.x(x), plot.y(y));
        }
        first = false;
    }
    // Stroking also clears the path; otherwise the first circle below would be joined to the end
    // of the curve.
    cairo_stroke(cr);
    // Forty points across 1000 pixels lie about 25 apart, leaving clear space between marks 8
    // pixels wide.
    if (points.size() <= 40) {  // marks only where they stay apart
        for (const auto& [x, y] : points) {
            cairo_arc(cr, plot.x(x), plot.y(y), 4.0, 0.0, 6.2832);
            cairo_fill(cr);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: balance_chart BALANCE.csv OUT.png" << std::endl;
        return 2;
    }
    std::vector<Row> rows;
    if (!readRows(argv[1], rows)) {
        std::cerr << "balance_chart: cannot read " << argv[1] << std::endl;
        return 1;
    }

    // Nights won and fought per difficulty and chapter; each run's days in order.
    std::array<std::array<int, kChapters + 1>, kLevels> won{};
    std::array<std::array<int, kChapters + 1>, kLevels> fought{};
    // Keyed by seed, with element 0 as the first day. Values are appended in file order, so the
    // CSV has to list a run's days from first to last.
    std::array<std::map<long, std::vector<long>>, kLevels> goldByRun;
    std::array<std::map<long, std::vector<long>>, kLevels> chapterByRun;
    // Sets, so a seed counts once however many rows it has.
    std::array<std::set<long>, kLevels> seeds;
    std::array<std::set<long>, kLevels> endings;
    for (const Row& row : rows) {
        // Recorded before the filter below, so days without a fight still count towards the seeds
        // and the two day curves.
        seeds[row.level].insert(row.seed);
        goldByRun[row.level][row.seed].push_back(row.goldAfter);
        chapterByRun[row.level][row.seed].push_back(row.chapter);
        // The range test also keeps the chapter inside the arrays indexed next.
        if (row.chapter < 1 || row.chapter > kChapters || row.result == "none") {
            continue;
        }
        ++fought[row.level][row.chapter];
        if (row.result == "won") {
            ++won[row.level][row.chapter];
            // Winning the last chapter is what counts as reaching the ending.
            if (row.chapter == kChapters) {
                endings[row.level].insert(row.seed);
            }
        }
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    // A new image surface starts out black, so the white background has to be painted.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, "The bot's campaign over many seeds", kWidth / 2.0, 30, 26, true, true);
    std::string reached = "Reached the ending:";
    for (int level = 0; level < kLevels; ++level) {
        reached += "  " + std::string(kLevelNames[level]) + " " +
                   std::to_string(endings[level].size()) + " of " +
                   std::to_string(seeds[level].size()) + " seeds";
    }
    text(cr, reached, kWidth / 2.0, 64, 17, false, true);

    // In order: left, top, width, height, then the x range and the y range.
    const Plot wins{100, 130, 1000, 330, 1, kChapters, 0, 1};
    axes(cr, wins, "Nights won, of the nights fought at each chapter", "chapter",
         {{0, "0 %"}, {0.25, "25 %"}, {0.5, "50 %"}, {0.75, "75 %"}, {1, "100 %"}}, 1);
    for (int level = 0; level < kLevels; ++level) {
        std::vector<std::pair<double, double>> points;
        for (int chapter = 1; chapter <= kChapters; ++chapter) {
            // A chapter nobody fought gets no point, which avoids dividing by zero; the curve runs
            // straight across the gap.
            if (fought[level][chapter] > 0) {
                points.push_back(
                    {chapter, static_cast<double>(won[level][chapter]) / fought[level][chapter]});
            }
        }
        line(cr, wins, points, level);
    }

    // The days: the chapter played and the gold, each the mean over the runs still playing.
    std::size_t days = 1;
    long most = 1;
    // One scale for all difficulties, so their curves can be compared. Gold and chapter lists grow
    // together, so measuring the gold lists gives the day count for both plots.
    for (int level = 0; level < kLevels; ++level) {
        for (const auto& [seed, gold] : goldByRun[level]) {
            days = std::max(days, gold.size());
            for (const long value : gold) {
                most = std::max(most, value);
            }
        }
    }
    // Keeps the day labels from running together: 30 days get 30 labels, 150 days only 15.
    const double xStep = days <= 30 ? 1 : days <= 150 ? 10 : 50;
    // With a single day the axis would have no width and Plot::x would divide by zero, so it spans
    // at least two.
    const double lastDay = static_cast<double>(std::max<std::size_t>(days, 2));

    const Plot chapters{100, 580, 1000, 330, 1, lastDay, 0, kChapters};
    axes(cr, chapters, "Chapter played on each day (mean over the runs still playing)",
         "day of play", {{0, "0"}, {10, "10"}, {20, "20"}, {30, "30"}}, xStep);
    for (int level = 0; level < kLevels; ++level) {
        line(cr, chapters, meanByDay(chapterByRun[level]), level);
    }

    // Rounds the axis top up in steps that grow with the amount: 3200 gives 4000, while 12500
    // climbs to 10000 and then goes to 20000. It never falls below 1000.
    long top = 1000;
    while (top < most) {
        top += top < 10000 ? 1000 : top < 100000 ? 10000 : 100000;
    }
    const Plot gold{100, 1030, 1000, 330, 1, lastDay, 0, static_cast<double>(top)};
    std::vector<std::pair<double, std::string>> ticks;
    for (int i = 0; i <= 4; ++i) {
        // top is a multiple of 1000, so a quarter of it is whole and the integer label matches the
        // tick's position.
        ticks.push_back({top * i / 4.0, std::to_string(top * i / 4)});
    }
    axes(cr, gold, "Gold at the end of each day (mean over the runs still playing)", "day of play",
         ticks, xStep);
    for (int level = 0; level < kLevels; ++level) {
        line(cr, gold, meanByDay(goldByRun[level]), level);
    }

    // The legend.
    for (int level = 0; level < kLevels; ++level) {
        const auto& colour = kLevelColours[static_cast<std::size_t>(level)];
        // Swatches start at 380, 550 and 720.
        const double x = 380 + 170 * level;
        cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
        cairo_rectangle(cr, x, 1412, 36, 10);
        cairo_fill(cr);
        // Back to grey, or the name would be drawn in the swatch's colour.
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, kLevelNames[level], x + 46, 1417, 16);
    }

    cairo_destroy(cr);
    // The surface has its own reference and outlives the drawing context. The status is kept as a
    // value, so the surface can be released before the result is tested.
    const cairo_status_t written = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::cerr << "balance_chart: cannot write " << argv[2] << std::endl;
        return 1;
    }
    return 0;
}
