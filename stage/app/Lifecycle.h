#pragma once

union SDL_Event;

namespace stage {

class Application;

// The window's minimise and return as the application's background and foreground steps: each
// once per change, whichever way the window comes back (restored, maximised again, shown).
class Lifecycle {
  public:
    explicit Lifecycle(Application& app) : app_(app) {}
    // True when the event was about the window's visibility.
    bool handle(const SDL_Event& event);
    bool inBackground() const { return background_; }

  private:
    Application& app_;
    bool background_ = false;
};

} // namespace stage
