#pragma once

#include <string>
#include <vector>

// Writes armature files in the game's armature format (docs/formats.md "Armatures") from bones and
// keys placed in armature space (design units, y up, rotation clockwise degrees).
namespace artgen {

struct ArmBone {
    std::string name;
    std::string parent; // "" for a root
    double x = 0, y = 0;
    int z = 0;
    std::vector<std::string> displays;
    int display = -1; // shown in the setup pose
};

struct ArmKey {
    int frame = 0;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    int display = 0;
    const char* ease = nullptr; // "in", "out", "inOut"; null linear
    bool tween = true;
};

struct ArmTimeline {
    std::string bone;
    std::vector<ArmKey> keys;
};

struct ArmAnimation {
    std::string name;
    int duration = 1;
    bool loop = false;
    std::vector<ArmTimeline> bones;
};

// Writes the file (folders created on the way); exits the generator on failure.
void writeArmature(const std::string& path, const std::string& name, int frameRate,
                   const std::vector<ArmBone>& bones, const std::vector<ArmAnimation>& animations);

} // namespace artgen
