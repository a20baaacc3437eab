// Lays every picture of the manifest out in one labelled grid, for reviewing the whole set.
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Painter.h"

namespace {

// Reads manifest.tsv from the asset folder, sorts its picture entries by name and draws each as a
// thumbnail over a checkerboard with a label below. Labels state the manifest's size, while
// thumbnails are scaled by the PNG's real size. A picture that cannot be loaded becomes a magenta
// square and the rest go on; a missing manifest or a failed write returns false.
constexpr int kColumns = 14;
constexpr int kCell = 150;
constexpr int kThumb = 124;
constexpr int kLabel = 24;

struct Entry {
    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace

bool ContactSheet::write(const std::string& assetDir, const std::string& outPath)
{
    std::ifstream manifest(assetDir + "/manifest.tsv");
    if (!manifest) {
        std::fprintf(stderr, "[assetgen] no manifest in %s\n", assetDir.c_str());
        return false;
    }
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string kind;
        Entry entry;
        // Lines of another kind, or without a name and two numbers, are skipped silently.
        // Splitting on tabs lets a name contain spaces.
        if (std::getline(fields, kind, '\t') && kind == "picture" &&
            std::getline(fields, entry.name, '\t') && (fields >> entry.width >> entry.height)) {
            entries.push_back(entry);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Rounds up: 15 entries give (15 + 13) / 14 = 2 rows. With no entries, the max below still
    // leaves one blank row.
    int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    int width = kColumns * kCell;
    int height = std::max(1, rows) * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    Painter painter(cr, width, height);
    painter.fillRect(0, 0, width, height, Rgba::hex(0x5A5560));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        double x = static_cast<double>(i % kColumns) * kCell;
        double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
        // A checkerboard shows which parts of a picture are transparent.
        for (int cy = 0; cy < kThumb; cy += 12) {
            for (int cx = 0; cx < kThumb; cx += 12) {
                bool dark = ((cx + cy) / 12) % 2 == 0;
                // Eleven tiles of 12 reach 132, which is 8 beyond kThumb; the label drawn later
                // covers the overlap below.
                painter.fillRect(x + 13 + cx, y + 8 + cy, 12, 12,
                                 Rgba::hex(dark ? 0x9A9A9A : 0xC8C8C8));
            }
        }
        std::string path = assetDir + "/" + entry.name;
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            int pw = cairo_image_surface_get_width(picture);
            int ph = cairo_image_surface_get_height(picture);
            // The cap of 1.0 keeps small pictures at their own size. One of 1260 x 2000 gets 124 /
            // 2000 = 0.062, is about 78 wide, and is centred with 23 pixels on each side.
            double scale = std::min(
                1.0, std::min(static_cast<double>(kThumb) / pw, static_cast<double>(kThumb) / ph));
            double ox = x + 13 + (kThumb - pw * scale) / 2.0;
            double oy = y + 8 + (kThumb - ph * scale) / 2.0;
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, scale, scale);
            // The source is set after the transform, so the picture's corner lands at (ox, oy) and
            // it shrinks with the scale.
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            painter.fillRect(x + 13, y + 8, kThumb, kThumb, Rgba::hex(0xFF00FF));
        }
        cairo_surface_destroy(picture);
        TextStyle label;
        label.size = 11;
        label.minSize = 8;
        label.color = Rgba::hex(0xFFFFFF);
        // The text box starts at 132 and is 40 high, ending 2 pixels short of the next row.
        painter.text(
            entry.name + "\n" + std::to_string(entry.width) + "x" + std::to_string(entry.height),
            x + 2, y + kThumb + 8, kCell - 4, kLabel + 16, label);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, outPath.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "[assetgen] cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}
