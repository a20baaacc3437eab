// assetgen_images: draws every picture of the game (except the characters) into the asset folder.
//   assetgen_images OUT_DIR [TEXTS_JSON]       writes the pictures and manifest-images.tsv
//   assetgen_images --proof DIR [TEXTS_JSON]   draws every picture (the figures from the character
//                                              sheets in DIR) and only checks its texts
//   assetgen_images --contact-sheet DIR OUT    lays every picture of DIR/manifest.tsv in a grid
//   assetgen_images --table [TEXTS_JSON]       prints name, size and content of every picture
//   assetgen_images --web-icons DIR            writes the browser page's icons into DIR
// A picture whose texts fail their proof (see common/TextProof.h) is never written.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "ContactSheet.h"
#include "Pictures.h"
#include "TextBook.h"

#ifndef ASSETGEN_TEXTS
#define ASSETGEN_TEXTS "texts.json"
#endif

namespace {

constexpr int kWorkers = 2;

// Draws the picture and proves its texts; writes it into outDir unless outDir is empty.
bool drawOne(const PictureEntry& entry, const std::string& outDir)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(surface);
    textproof::Proof proof(entry.covers);
    proof.watch(cr);
    Painter painter(cr, entry.width, entry.height);
    entry.draw(painter);
    cairo_destroy(cr);
    if (!proof.faults().empty()) {
        for (const std::string& fault : proof.faults()) {
            std::fprintf(stderr, "[assetgen] %s: %s\n", entry.name.c_str(), fault.c_str());
        }
        cairo_surface_destroy(surface);
        return false;
    }
    if (outDir.empty()) {
        cairo_surface_destroy(surface);
        return true;
    }
    std::string path = outDir + "/" + entry.name;
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "[assetgen] cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool writeManifest(const Catalog& catalog, const std::string& outDir)
{
    std::vector<const PictureEntry*> sorted;
    for (const PictureEntry& entry : catalog.pictures()) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const PictureEntry* a, const PictureEntry* b) { return a->name < b->name; });
    // Written under a temporary name and renamed, so a killed run never leaves a manifest that
    // claims pictures which were not written.
    std::string finalPath = outDir + "/manifest-images.tsv";
    std::string tempPath = finalPath + ".tmp";
    {
        std::ofstream out(tempPath, std::ios::trunc);
        for (const PictureEntry* entry : sorted) {
            out << "picture\t" << entry->name << '\t' << entry->width << '\t' << entry->height
                << '\n';
        }
        if (!out) {
            std::fprintf(stderr, "[assetgen] cannot write %s\n", tempPath.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(tempPath, finalPath, error);
    if (error) {
        std::fprintf(stderr, "[assetgen] cannot rename %s: %s\n", tempPath.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

// The book windows reuse the character generator's figures; without its sheets they cannot be
// drawn, so the run stops before writing anything.
bool characterSheetsReady(const std::string& dir)
{
    struct Sheet {
        const char* name;
        int minWidth;
        int minHeight;
    };
    const Sheet sheets[] = {
        {"unit.png", 560, 2000}, {"unit_2.png", 560, 500}, {"enemy.png", 900, 1200}};
    for (const Sheet& sheet : sheets) {
        std::string path = dir + "/" + sheet.name;
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                  cairo_image_surface_get_width(surface) >= sheet.minWidth &&
                  cairo_image_surface_get_height(surface) >= sheet.minHeight;
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "[assetgen] character sheet missing or too small: %s\n",
                         path.c_str());
            return false;
        }
    }
    return true;
}

// Draws every picture with the figures from the sheets in sheetDir; with write set, writes the
// pictures and the manifest part into sheetDir as well.
int generate(const std::string& sheetDir, const std::string& textsPath, bool write)
{
    TextBook texts;
    if (!texts.load(textsPath) || !characterSheetsReady(sheetDir)) {
        return 1;
    }
    Catalog catalog;
    addInnPictures(catalog);
    addWindowPictures(catalog, texts, sheetDir);
    addStoryPictures(catalog, texts, sheetDir);
    if (!catalog.check()) {
        return 1;
    }
    const std::string outDir = write ? sheetDir : std::string();
    // Font discovery is not safe to start from two threads at once; warm it up here.
    FcInit();
    {
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        (void)fontMap;
    }
    const std::vector<PictureEntry>& pictures = catalog.pictures();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&]() {
        for (size_t i = next++; i < pictures.size(); i = next++) {
            if (!drawOne(pictures[i], outDir)) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kWorkers; ++t) {
        threads.emplace_back(worker);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failed) {
        return 1;
    }
    if (!write) {
        std::printf("assetgen_images: the texts of %zu pictures pass\n", pictures.size());
        return 0;
    }
    if (!writeManifest(catalog, outDir)) {
        return 1;
    }
    std::printf("assetgen_images: %zu pictures in %s\n", pictures.size(), outDir.c_str());
    return 0;
}

}  // namespace

// The page's icons are not assets of the game: no manifest, written only where asked.
int writeWebIcons(const std::string& dir)
{
    Catalog catalog;
    addWebIcons(catalog);
    bool ok = catalog.check();
    for (const PictureEntry& entry : catalog.pictures()) {
        ok = drawOne(entry, dir) && ok;
    }
    return ok ? 0 : 1;
}

// The catalog as a tab-separated table, for whoever places the pictures on screen.
int printTable(const std::string& textsPath)
{
    TextBook texts;
    if (!texts.load(textsPath)) {
        return 1;
    }
    Catalog catalog;
    addInnPictures(catalog);
    addWindowPictures(catalog, texts, "");
    addStoryPictures(catalog, texts, "");
    std::printf("name\twidth\theight\tshows\n");
    for (const PictureEntry& entry : catalog.pictures()) {
        std::printf("%s\t%d\t%d\t%s\n", entry.name.c_str(), entry.width, entry.height,
                    entry.shows.c_str());
    }
    return 0;
}

int main(int argc, char** argv)
{
    if ((argc == 2 || argc == 3) && std::string(argv[1]) == "--table") {
        return printTable(argc == 3 ? argv[2] : ASSETGEN_TEXTS);
    }
    if (argc == 3 && std::string(argv[1]) == "--web-icons") {
        return writeWebIcons(argv[2]);
    }
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        return ContactSheet::write(argv[2], argv[3]) ? 0 : 1;
    }
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--proof") {
        return generate(argv[2], argc == 4 ? argv[3] : ASSETGEN_TEXTS, false);
    }
    if (argc == 2 || argc == 3) {
        return generate(argv[1], argc == 3 ? argv[2] : ASSETGEN_TEXTS, true);
    }
    std::fprintf(stderr,
                 "usage: assetgen_images OUT_DIR [TEXTS_JSON]\n"
                 "       assetgen_images --proof SHEET_DIR [TEXTS_JSON]\n"
                 "       assetgen_images --contact-sheet ASSET_DIR OUT_PNG\n"
                 "       assetgen_images --table [TEXTS_JSON]\n"
                 "       assetgen_images --web-icons DIR\n");
    return 2;
}
