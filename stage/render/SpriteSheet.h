#pragma once

#include "stage/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// What a sprite-sheet plist says, before any texture is loaded. Rects are in texture pixels from
// the top left (see SpriteFrame for the meaning of each field).
struct SpriteSheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct SpriteSheet {
    std::string textureFileName;     // metadata textureFileName, "" when absent
    std::string realTextureFileName; // metadata realTextureFileName, "" when absent
    std::vector<SpriteSheetFrame> frames;
};

// Parses a texture-packer plist (formats 0 to 3). A document that is not such a plist, or any
// frame with a missing or malformed field, gives nullopt and the reason in *error.
std::optional<SpriteSheet> parseSpriteSheet(const uint8_t* data, size_t size, std::string* error);

} // namespace stage
