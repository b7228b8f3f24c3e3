#pragma once

// The parsed animations of one layout file, shared by every timeline made from it.

#include <string>
#include <vector>

namespace stage::ui {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Image };
enum class KeyEase { Linear, In, Out, InOut, Step };

struct TimelineKey {
    float frame = 0;
    float v[3] = {0, 0, 0}; // numbers: position x y, scale x y, rotation, opacity, colour r g b
    std::string image;
    KeyEase ease = KeyEase::Linear;
};

struct TimelineTrack {
    std::string node; // a name found depth-first, or a path of names from the root's children
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;
};

struct TimelineAnimation {
    std::string name;
    int frames = 0;
    bool loop = false;
    std::vector<TimelineTrack> tracks;
};

struct TimelineData {
    std::string source;
    float fps = 60;
    std::vector<TimelineAnimation> animations;
    const TimelineAnimation* find(const std::string& name) const {
        for (const auto& a : animations)
            if (a.name == name) return &a;
        return nullptr;
    }
};

} // namespace stage::ui
