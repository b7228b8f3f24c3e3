/*
 * Turns SDL mouse and finger events into the single touch of stage::input. A press goes through
 * toDesign, which converts it to the game's frame and tells whether it lies inside; source_ and
 * finger_ then name the owner of the touch. Only events from that owner move or end it.
 */
#include "stage/app/Pointer.h"

#include "stage/app/Input.h"
#include "stage/core/Director.h"
#include "stage/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace stage {

// Judges inside before it clamps, and edges count as inside. With a frame 640 wide, x = 700
// returns false and leaves 640 in out: down() refuses such a press, while move() and up() ignore
// the answer and use the clamped point.
bool Pointer::toDesign(float windowX, float windowY, Vec2& out) {
    out = Renderer::getInstance()->windowToDesign(static_cast<int>(std::lround(windowX)),
                                                  static_cast<int>(std::lround(windowY)));
    const Size frame = Director::getInstance()->getWinSize();
    const bool inside = out.x >= 0 && out.y >= 0 && out.x <= frame.width && out.y <= frame.height;
    out.x = std::clamp(out.x, 0.0f, frame.width);
    out.y = std::clamp(out.y, 0.0f, frame.height);
    return inside;
}

void Pointer::down(Source source, int64_t finger, float x, float y) {
    if (source_ != Source::None) return;
    Vec2 p;
    if (!toDesign(x, y, p)) return;
    // Set only once the press is accepted, so a press outside the frame leaves the pointer free
    // for the next one.
    source_ = source;
    finger_ = finger;
    input::touchDown(p);
}

void Pointer::move(float x, float y) {
    Vec2 p;
    toDesign(x, y, p);
    input::touchMove(p);
}

void Pointer::up(float x, float y) {
    Vec2 p;
    toDesign(x, y, p);
    // Cleared before the touch ends, so isDown() is already false for listeners called from
    // touchUp.
    source_ = Source::None;
    input::touchUp(p);
}

bool Pointer::handle(const SDL_Event& e) {
    // Fingers come in 0..1 of the window.
    auto fingerX = [](float nx) {
        int w = 0, h = 0;
        // In a window 800 wide, 0.25 gives 200. Without a window the size stays 0 and so does the
        // result.
        if (SDL_Window* window = Renderer::getInstance()->sdlWindow()) SDL_GetWindowSize(window, &w, &h);
        return nx * static_cast<float>(w);
    };
    auto fingerY = [](float ny) {
        int w = 0, h = 0;
        if (SDL_Window* window = Renderer::getInstance()->sdlWindow()) SDL_GetWindowSize(window, &w, &h);
        return ny * static_cast<float>(h);
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            down(Source::Mouse, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Dropped mouse events count as handled too, so the caller does not look at them again.
        return true;
    case SDL_MOUSEMOTION:
        // Motion also arrives with no button held; the source_ test drops it.
        if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
            move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            source_ == Source::Mouse)
            up(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return true;
    case SDL_FINGERDOWN:
        down(Source::Finger, e.tfinger.fingerId, fingerX(e.tfinger.x), fingerY(e.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        // The id must match as well, or a second finger would drag the first one's touch.
        if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
            move(fingerX(e.tfinger.x), fingerY(e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
            up(fingerX(e.tfinger.x), fingerY(e.tfinger.y));
        return true;
    default:
        return false;
    }
}

} // namespace stage
