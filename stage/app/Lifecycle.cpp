/*
 * Turns SDL window events into background and foreground calls on the application, with
 * background_ swallowing repeats. Minimised followed by hidden calls
 * applicationDidEnterBackground() once; the repeat still returns true, because it was about the
 * window's visibility.
 */
#include "stage/app/Lifecycle.h"

#include "stage/app/Application.h"

#include <SDL.h>

namespace stage {

bool Lifecycle::handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!background_) {
            background_ = true;
            app_.applicationDidEnterBackground();
        }
        return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: // a maximised window comes back maximised, not restored
    case SDL_WINDOWEVENT_SHOWN:
        if (background_) {
            background_ = false;
            app_.applicationWillEnterForeground();
        }
        return true;
    default:
        return false;
    }
}

} // namespace stage
