#include "stage/app/Runner.h"

#include "stage/app/Application.h"
#include "stage/app/Input.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/GLView.h"
#include "stage/core/Log.h"
#include "stage/core/Random.h"
#include "stage/core/UserDefault.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace stage {

namespace {
constexpr float FRAME = 1.0f / Clock::FRAMES_PER_SECOND;

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
} // namespace

Runner::Runner(const Options& options) : options_(options) {}

Runner::~Runner() { TextureCache::getInstance()->endPrefetch(); }

std::string Runner::findResourceDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "tressmoor" / "res";
        if (isDirectory(installed)) return installed.string();
    }
    if (isDirectory(TRESSMOOR_SOURCE_RES)) return TRESSMOOR_SOURCE_RES;
    if (!ec && isDirectory(exe.parent_path() / "res")) return (exe.parent_path() / "res").string();
    return TRESSMOOR_SOURCE_RES;
}

bool Runner::setUp(std::string& error) {
    const std::string res = findResourceDirectory(options_.resDir);
    if (!isDirectory(res)) {
        error = "cannot find the game's files: no folder " + res;
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    files->setResourceDirectory(res);
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(options_.dataDir, ec);
        if (ec) {
            error = "cannot create the data folder " + options_.dataDir + ": " + ec.message();
            return false;
        }
        files->setWritablePath(fs::absolute(options_.dataDir).string());
    }
    UserDefault::setStorePath(files->getWritablePath() + "UserDefault.sqlite");

    if (options_.headless)
        Clock::useSimulated(options_.time);
    else
        Clock::useReal(options_.time);
    if (options_.seedGiven) seedEngine(static_cast<uint32_t>(options_.seed));

    if (!firstPictures_.empty()) TextureCache::getInstance()->prefetch(firstPictures_);
    GLView::setHeadless(options_.headless);
    // The host makes the view, so the game keeps the size given on the command line.
    GLView* view = GLView::createWithRect("Tressmoor", Rect(0, 0, static_cast<float>(options_.width),
                                                            static_cast<float>(options_.height)));
    if (!view->isOpen()) {
        if (!options_.headless) {
            error = "cannot open a window (is there a display?); to run without one: tressmoor --headless --script FILE";
            return false;
        }
    }
    Director::getInstance()->setOpenGLView(view);
    return true;
}

void Runner::stepFrame() {
    Clock::advanceFrames(1);
    Director::getInstance()->mainLoop(FRAME, !options_.fast);
}

void Runner::stepFrames(long frames) {
    for (long i = 0; i < frames && !Director::getInstance()->isQuitRequested(); ++i) stepFrame();
}

void Runner::waitSeconds(double seconds) { stepFrames(std::lround(seconds * Clock::FRAMES_PER_SECOND)); }

bool Runner::screenshot(const std::string& path) {
    Renderer* renderer = Renderer::getInstance();
    if (!renderer->isOpen()) {
        STAGE_LOG_WARN("no renderer: cannot save %s", path.c_str());
        return false;
    }
    Director::getInstance()->renderFrame();
    Image image;
    if (!renderer->readFrame(image) || !image.savePng(path)) {
        STAGE_LOG_WARN("cannot save screenshot %s", path.c_str());
        return false;
    }
    return true;
}

int Runner::run(Application& app) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tressmoor: the game did not start\n");
        return 1;
    }
    if (!options_.script.empty()) {
        ScriptRunner script(*this);
        return script.runFile(options_.script);
    }
    if (task_) return task_(*this);
    if (options_.headless) {
        while (!Director::getInstance()->isQuitRequested()) stepFrame();
        return 0;
    }
    return windowLoop(app);
}

int Runner::windowLoop(Application& app) {
    Renderer* renderer = Renderer::getInstance();
    Director* director = Director::getInstance();
    bool background = false;
    bool mouseDown = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director->isQuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: director->end(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    input::touchDown(renderer->windowToDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) input::touchMove(renderer->windowToDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    input::touchUp(renderer->windowToDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_TEXTINPUT: input::typeText(e.text.text); break;
            case SDL_KEYDOWN:
                if (input::hasTextHandler()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) input::typeKey(input::TextKey::Backspace);
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        input::typeKey(input::TextKey::Enter);
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input::back();
                if (e.key.keysym.sym == SDLK_F11) renderer->setFullscreen(!renderer->isFullscreen());
                break;
            case SDL_WINDOWEVENT:
                if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                    !background) {
                    background = true;
                    app.applicationDidEnterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           background) {
                    background = false;
                    app.applicationWillEnterForeground();
                }
                break;
            default: break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a slow disk) must not fling every timer forward at once.
        const double dt = std::min(0.25, static_cast<double>(now - last) / frequency);
        last = now;
        Clock::advanceReal(dt);
        director->mainLoop(static_cast<float>(dt), true);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = director->getAnimationInterval() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return 0;
}

} // namespace stage
