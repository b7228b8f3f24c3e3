#include "Custom/PaintKernels.h"

#include <array>

namespace paint {

namespace {
constexpr Rgba TRANSPARENT{0, 0, 0, 0};

constexpr Rgba withAlpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return a == 0 ? TRANSPARENT : Rgba{r, g, b, a};
}
} // namespace

Rgba composeColor(Rgba p, Rgba l) {
    return withAlpha(mul255(p.r, l.r), mul255(p.g, l.g), mul255(p.b, l.b), mul255(p.a, l.a));
}

Rgba composeColorWithPalette(Rgba p, Rgba l) {
    return withAlpha(mul255(p.r, l.r), mul255(p.g, l.g), mul255(p.b, l.b), p.a != 0 ? l.a : 0);
}

Rgba composeColorWithStencil(Rgba p, Rgba l) {
    return withAlpha(l.r, l.g, l.b, mul255(l.a, p.a));
}

Rgba composeStencil(Rgba p, Rgba l) {
    return withAlpha(p.r, p.g, p.b, mul255(p.a, l.a));
}

Rgba composeEraserWithPalette(Rgba p, Rgba l) {
    return withAlpha(p.r, p.g, p.b, mul255(p.a, 255u - l.a));
}

namespace {
constexpr std::array<BoardProgram, 5> PROGRAMS{{
    {EGraphicsBoardMode::Color, "GraphicsBoard_Color", "res/Shaders/GraphicsBoard_Color.vsh",
     "res/Shaders/GraphicsBoard_Color.fsh", composeColor},
    {EGraphicsBoardMode::ColorWithPalette, "GraphicsBoard_ColorWithPalette",
     "res/Shaders/GraphicsBoard_ColorWithPalette.vsh", "res/Shaders/GraphicsBoard_ColorWithPalette.fsh",
     composeColorWithPalette},
    {EGraphicsBoardMode::ColorWithStencil, "GraphicsBoard_ColorWithStencil",
     "res/Shaders/GraphicsBoard_ColorWithStencil.vsh", "res/Shaders/GraphicsBoard_ColorWithStencil.fsh",
     composeColorWithStencil},
    {EGraphicsBoardMode::Stencil, "GraphicsBoard_Stencil", "res/Shaders/GraphicsBoard_Stencil.vsh",
     "res/Shaders/GraphicsBoard_Stencil.fsh", composeStencil},
    {EGraphicsBoardMode::EraserWithPalette, "GraphicsBoard_EraserWithPalette",
     "res/Shaders/GraphicsBoard_EraserWithPalette.vsh", "res/Shaders/GraphicsBoard_EraserWithPalette.fsh",
     composeEraserWithPalette},
}};
} // namespace

const BoardProgram* findBoardProgram(EGraphicsBoardMode mode) {
    for (const BoardProgram& p : PROGRAMS)
        if (p.mode == mode) return &p;
    return nullptr;
}

ComposeKernel findBoardKernel(std::string_view programName) {
    for (const BoardProgram& p : PROGRAMS)
        if (programName == p.name) return p.kernel;
    return nullptr;
}

} // namespace paint
