#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// What an animation plist says, before any frame is looked up (format in docs/formats.md).
struct AnimationListFrame {
    std::string name; // a sprite-frame name or a picture file
    float delayUnits = 1;
};

struct AnimationListEntry {
    std::string name;
    std::vector<AnimationListFrame> frames;
    float delayPerUnit = 0;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

struct AnimationList {
    std::vector<std::string> spriteSheets; // relative to the plist's folder
    std::vector<AnimationListEntry> animations;
};

// A document that is not such a plist, or any value of the wrong type or out of range, gives
// nullopt and the reason in *error.
std::optional<AnimationList> parseAnimationList(const uint8_t* data, size_t size, std::string* error);

} // namespace stage
