#pragma once

#include "stage/base/Geometry.h"

// Screen metrics, written once at start-up (design units and device pixels per design unit).
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;
extern float NOX_DEFAULT_W;
extern float NOX_DEFAULT_H;
extern float NOX_SCALE_X;
extern float NOX_SCALE_Y;

// Where the customer stands in each room (design units) and how large she is drawn.
inline constexpr float NOX_ROLE_SCALE_CA = 0.85f;
inline constexpr stage::Vec2 NOX_ROLE_VECCA{0, 10};
inline constexpr float NOX_ROLE_SCALE_DRESSR = 0.85f;
inline constexpr stage::Vec2 NOX_ROLE_VECDRESS{0, 200};
inline constexpr stage::Vec2 NOX_ROLE_VECDRESSWAI{0, -20};
inline constexpr float NOX_ROLE_SCALE_DRESSWAIR = 1.0f;
inline constexpr float NOX_ROLE_SCALE_SPA = 1.1f;
inline constexpr stage::Vec2 NOX_ROLE_VECSPAPOS{0, 0};

struct DesignSize {
    float width;
    float height;
};
// The design size for a screen of w x h pixels: 960 high on screens wider than 2:3, else 640
// wide; the other side keeps the screen's aspect ratio.
DesignSize chooseDesignSize(float w, float h);
