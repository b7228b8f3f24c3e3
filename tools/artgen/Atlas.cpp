/*
 * Packs named pictures onto one power-of-two page, row by row, and writes the page as a PNG beside
 * a text description of where each picture landed. Both writers hand their entries to packPage,
 * which sorts them in place, chooses the page size and fills the regions so that regions[i]
 * describes entries[i]. The description is written from a copy sorted by name, while the caller
 * gets the regions back in packing order. A description file that cannot be written ends the
 * program with exit code 1.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace artgen {

namespace {

constexpr int kPadding = 2;

// Shelf placement into a page `width` wide; returns the height used.
int place(std::vector<PackedRegion>& regions, int width) {
    // With width 128, two regions of 100 x 50 land at (2, 2) and (2, 54), and the result is 54 +
    // 50 + 2 = 106.
    int x = kPadding, y = kPadding, shelf = 0;
    for (auto& r : regions) {
        // packPage passes at least the widest region plus both paddings, so a region that did not
        // fit here does fit on the fresh shelf.
        if (x + r.width + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.width + kPadding;
        shelf = std::max(shelf, r.height);
    }
    return y + shelf + kPadding;
}

// The result is at least 64: 64 stays 64, and 65 gives 128.
int nextPowerOfTwo(int v) {
    int p = 64;
    while (p < v)
        p *= 2;
    return p;
}

// Packs the entries (sorted tallest first) onto one page and draws them there.
Picture packPage(std::vector<AtlasEntry>& entries, std::vector<PackedRegion>& regions) {
    std::sort(entries.begin(), entries.end(), [](const AtlasEntry& a, const AtlasEntry& b) {
        if (a.picture.height() != b.picture.height()) return a.picture.height() > b.picture.height();
        return a.name < b.name;
    });
    regions.clear();
    int widest = 0;
    for (auto& e : entries) {
        // Same order as the sorted entries, because the drawing loop below pairs the two by index.
        regions.push_back({e.name, 0, 0, e.picture.width(), e.picture.height()});
        widest = std::max(widest, e.picture.width());
    }
    // The narrowest power-of-two page that is at most as tall as it is wide.
    int width = nextPowerOfTwo(widest + 2 * kPadding);
    int height = 0;
    for (;; width *= 2) {
        // place overwrites the positions from the narrower trial, so nothing has to be reset in
        // between.
        height = nextPowerOfTwo(place(regions, width));
        // From 4096 on the page is accepted even when it is taller than wide. The break skips the
        // doubling, so width and height belong to the same trial.
        if (height <= width || width >= 4096) break;
    }
    place(regions, width);

    Picture page(width, height);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A source surface is transparent outside its own rectangle, so painting the whole page
        // changes just this region.
        cairo_set_source_surface(page.cr(), entries[i].picture.surface(), regions[i].x, regions[i].y);
        cairo_paint(page.cr());
    }
    return page;
}

std::vector<PackedRegion> byName(std::vector<PackedRegion> regions) {
    std::sort(regions.begin(), regions.end(),
              [](const PackedRegion& a, const PackedRegion& b) { return a.name < b.name; });
    return regions;
}

} // namespace

std::vector<PackedRegion> writeAtlas(const std::string& dir, const std::string& base,
                                     std::vector<AtlasEntry>& entries) {
    std::vector<PackedRegion> regions;
    Picture page = packPage(entries, regions);
    const int width = page.width(), height = page.height();
    page.save(dir + "/" + base + ".png");

    // Binary mode keeps plain newlines on every platform.
    std::ofstream out(dir + "/" + base + ".atlas", std::ios::binary);
    out << "\n" << base << ".png\n";
    out << "size: " << width << "," << height << "\n";
    out << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Regions in name order keep the file stable to read and to diff.
    for (const auto& r : byName(regions)) {
        out << r.name << "\n";
        out << "  rotate: false\n";
        out << "  xy: " << r.x << ", " << r.y << "\n";
        out << "  size: " << r.width << ", " << r.height << "\n";
        // Packing neither trims nor rotates, so the original size repeats the packed size and the
        // offset is zero.
        out << "  orig: " << r.width << ", " << r.height << "\n";
        out << "  offset: 0, 0\n";
        out << "  index: -1\n";
    }
    // A failed open also leaves the stream in an error state, so this test after the last write
    // covers it too.
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/%s.atlas\n", dir.c_str(), base.c_str());
        std::exit(1);
    }
    return regions;
}

std::vector<PackedRegion> writeSpriteSheet(const std::string& dir, const std::string& base,
                                           std::vector<AtlasEntry>& entries) {
    std::vector<PackedRegion> regions;
    Picture page = packPage(entries, regions);
    page.save(dir + "/" + base + ".png");
    std::ofstream out(dir + "/" + base + ".plist", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    out << "  <key>frames</key>\n  <dict>\n";
    for (const auto& r : byName(regions)) {
        out << "    <key>" << r.name << "</key>\n    <dict>\n";
        out << "      <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.width << "," << r.height
            << "}}</string>\n";
        out << "      <key>offset</key><string>{0,0}</string>\n";
        out << "      <key>rotated</key><false/>\n";
        out << "      <key>sourceSize</key><string>{" << r.width << "," << r.height << "}</string>\n";
        out << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    out << "    <key>format</key><integer>2</integer>\n";
    out << "    <key>textureFileName</key><string>" << base << ".png</string>\n";
    out << "    <key>size</key><string>{" << page.width() << "," << page.height() << "}</string>\n";
    out << "  </dict>\n</dict>\n</plist>\n";
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/%s.plist\n", dir.c_str(), base.c_str());
        std::exit(1);
    }
    return regions;
}

std::vector<AtlasEntry> copyEntries(const std::vector<AtlasEntry>& entries) {
    std::vector<AtlasEntry> copies;
    for (const auto& e : entries) {
        // Painting onto a separate canvas gives the copy its own pixels, and the copies keep the
        // order of the entries.
        Picture copy(e.picture.width(), e.picture.height());
        cairo_set_source_surface(copy.cr(), e.picture.surface(), 0, 0);
        cairo_paint(copy.cr());
        copies.push_back({e.name, std::move(copy)});
    }
    return copies;
}

} // namespace artgen
