#pragma once

#include "Draw.h"

#include <string>
#include <vector>

namespace artgen {

struct AtlasEntry {
    std::string name;
    Picture picture;
};

struct PackedRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0; // in page pixels, top left origin
};

// Packs the pictures onto shelves of one page (tallest first, ties by name, so the result does
// not depend on the order of drawing), then writes `<dir>/<base>.png` and the text atlas
// `<dir>/<base>.atlas` naming the page "<base>.png".
std::vector<PackedRegion> writeAtlas(const std::string& dir, const std::string& base,
                                     std::vector<AtlasEntry>& entries);

// The same packing as a texture-packer sheet: `<dir>/<base>.png` and `<dir>/<base>.plist` (format
// 2, frames in name order) for the SpriteFrameCache.
std::vector<PackedRegion> writeSpriteSheet(const std::string& dir, const std::string& base,
                                           std::vector<AtlasEntry>& entries);

// Copies of the entries' pictures, for a sheet written more than once (packing reorders the
// entries it is given).
std::vector<AtlasEntry> copyEntries(const std::vector<AtlasEntry>& entries);

} // namespace artgen
