#pragma once

#include <SDL2/SDL.h>

namespace stage {

class Texture;

// One call as the renderer hands it to SDL, for benchmarks that replay a frame straight through
// SDL. Pointers are valid only during the observer's call.
struct RecordedDraw {
    enum class Kind { Geometry, Fill, Clear };
    Kind kind = Kind::Geometry;
    SDL_Texture* surface = nullptr; // bound target, null for the frame
    SDL_Texture* texture = nullptr; // null for solid colour
    Texture* picture = nullptr;     // the texture drawn, when it is one of ours
    const SDL_Rect* clip = nullptr; // null: none
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    const SDL_Vertex* vertices = nullptr;
    int vertexCount = 0;
    const int* indices = nullptr;
    int indexCount = 0;
    SDL_FRect fill{}; // Fill: the rectangle; Fill and Clear: the colour
    SDL_Color color{};
};

} // namespace stage
