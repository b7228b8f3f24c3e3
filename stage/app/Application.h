#pragma once

namespace stage {

// The game's side of the engine: called once at launch and when the program goes to the
// background (window minimised or hidden) and comes back.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Colour, depth and stencil bits the game asks of the view (kept for the host to honour).
    struct ContextAttrs {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    virtual void initGLContextAttrs() {}
    static void setGLContextAttrs(const ContextAttrs& attrs);
    static ContextAttrs getGLContextAttrs();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace stage
