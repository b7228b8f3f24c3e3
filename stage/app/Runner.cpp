/*
 * Brings the engine up, drives its frames and remembers the window's place between runs. setUp
 * comes first and settles files, data folder, lock, clock and random draws before it opens the
 * view. run then launches the game and hands over to a script, a task, the headless loop or
 * windowLoop. Headless frames move the clock by a fixed step, window frames by the time measured,
 * and both look for a stop signal between frames.
 */
#include "stage/app/Runner.h"

#include "stage/app/Application.h"
#include "stage/app/Input.h"
#include "stage/app/Lifecycle.h"
#include "stage/app/Pointer.h"
#include "stage/app/ScriptRunner.h"
#include "stage/base/Ref.h"
#include "stage/core/Clock.h"
#include "stage/core/DataFolder.h"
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
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace stage {

namespace {
constexpr float FRAME = 1.0f / Clock::FRAMES_PER_SECOND;

bool isDirectory(const fs::path& p) {
    // The form with an error code does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// SIGINT and SIGTERM end a run between two frames, like the window's close button: the game
// quits through its director and the store writes what is pending on the way out.
volatile std::sig_atomic_t stopAsked = 0;
// Little more than setting such a flag is allowed inside a signal handler, so the director is
// called later, from honourStopSignal().
void askToStop(int) {
    stopAsked = 1;
}
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
void honourStopSignal() {
    // stopAsked stays set for the rest of the run, so the second test keeps end() from being
    // called again on the next frame.
    if (stopAsked && !Director::getInstance()->isQuitRequested()) Director::getInstance()->end();
}
} // namespace

Runner::Runner(const Options& options) : options_(options) {}

Runner::~Runner() {
    // Ends the prefetch that setUp may have started, also when setUp failed later on.
    TextureCache::getInstance()->endPrefetch();
}

std::string Runner::findResourceDirectory(const std::string& requested) {
    // Taken as it is; setUp checks that the folder exists.
    if (!requested.empty()) return requested;
    std::error_code ec;
    // On Linux this link names the running program, whatever folder it was started from.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return TRESSMOOR_SOURCE_RES;
    // A program in its build tree plays the checkout's files; an installed one only its own, so
    // that a broken install says so instead of quietly reading some checkout.
    const fs::path build = fs::weakly_canonical(TRESSMOOR_BUILD_DIR, ec);
    const fs::path bin = fs::weakly_canonical(exe.parent_path(), ec);
    // Compares whole path components: the program is in the build tree when build runs out first.
    // With build at /a/b, the folder /a/b/bin matches and /a/bc does not, though a plain text
    // prefix would accept it.
    const auto [end, rest] = std::mismatch(build.begin(), build.end(), bin.begin(), bin.end());
    if (end == build.end()) return TRESSMOOR_SOURCE_RES;
    // For /usr/bin/tressmoor this is /usr/share/tressmoor/res; a res folder beside the program
    // comes second. When neither exists the first is returned, so that setUp's error names it.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "tressmoor" / "res";
    if (isDirectory(installed)) return installed.string();
    if (isDirectory(exe.parent_path() / "res")) return (exe.parent_path() / "res").string();
    return installed.string();
}

// The order counts. The data folder is locked before the store's path is set, the writable path is
// known before loadWindowPlace() reads from it, and the size is final before the view is made.
bool Runner::setUp(std::string& error) {
    const std::string res = findResourceDirectory(options_.resDir);
    if (!isDirectory(res)) {
        error = "cannot find the game's files: no folder " + res;
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    files->setResourceDirectory(res);
    const std::string data = resolveDataFolder(options_.dataDir, error);
    if (data.empty()) return false;
    if (options_.view.empty()) {
        lock_ = std::make_unique<DataFolderLock>(data);
        // Only Busy stops the run; with another state it goes on.
        if (lock_->state() == DataFolderLock::State::Busy) {
            error = "another Tressmoor is already running on the data folder " + data + "; close it first";
            // Someone who started the game from a desktop sees no terminal, so the reason also
            // appears in a box.
            if (!options_.headless) {
                const std::string shown = "Tressmoor is already running with the data folder " + data +
                                          ".\n" + "Close it before starting it again.";
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tressmoor", shown.c_str(), nullptr);
            }
            return false;
        }
    }
    files->setWritablePath(data);
    UserDefault::setStorePath(files->getWritablePath() + "UserDefault.sqlite");

    if (options_.headless)
        Clock::useSimulated(options_.time);
    else
        Clock::useReal(options_.time);
    if (options_.seedGiven) seedEngine(static_cast<uint32_t>(options_.seed));

    if (!firstPictures_.empty()) TextureCache::getInstance()->prefetch(firstPictures_);
    GLView::setHeadless(options_.headless);
    // Must run before the view is made, because it puts the remembered size into options_, which
    // createWithRect reads below.
    if (!options_.headless && !options_.sizeGiven) loadWindowPlace();
    // The host makes the view, so the game keeps the size given on the command line.
    GLView* view = GLView::createWithRect(
        "Tressmoor", Rect(0, 0, static_cast<float>(options_.width), static_cast<float>(options_.height)));
    if (!view->isOpen()) {
        // A headless run goes on with a view that is not open.
        if (!options_.headless) {
            error = "cannot open a window (is there a display?); to run without one: tressmoor --headless "
                    "--script FILE";
            return false;
        }
    }
    Director::getInstance()->setOpenGLView(view);
    // After the view: SDL puts its own handlers in place when it starts.
    catchStopSignals();
    // At this point only loadWindowPlace() can have set known, so a first run or one with --size
    // leaves the position to the platform.
    if (place_.known && view->isOpen()) {
        if (SDL_Window* window = Renderer::getInstance()->sdlWindow())
            SDL_SetWindowPosition(window, place_.x, place_.y);
    }
    return true;
}

void Runner::stepFrame() {
    // After a quit nothing more is stepped, so a task or script may go on calling this without
    // harm. The clock moves before the main loop, so code run in the frame reads that frame's
    // time.
    honourStopSignal();
    if (Director::getInstance()->isQuitRequested()) return;
    Clock::advanceFrames(1);
    Director::getInstance()->mainLoop(FRAME, !options_.fast);
}

void Runner::stepFrames(long frames) {
    for (long i = 0; i < frames && !Director::getInstance()->isQuitRequested(); ++i)
        stepFrame();
}

void Runner::waitSeconds(double seconds) {
    // Rounds to the nearest frame: at 60 frames a second, 0.5 s gives 30 frames and 0.005 s gives
    // none.
    stepFrames(std::lround(seconds * Clock::FRAMES_PER_SECOND));
}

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
    const int code = play(app);
    // A run that ends before its first frame still hands back what that frame would have freed.
    AutoreleasePool::drain();
    return code;
}

int Runner::play(Application& app) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tressmoor: the game did not start\n");
        return 1;
    }
    // A script goes before a task, and neither branch asks whether the run is headless.
    if (!options_.script.empty()) {
        ScriptRunner script(*this);
        return script.runFile(options_.script);
    }
    if (task_) return task_(*this);
    if (options_.headless) {
        while (!Director::getInstance()->isQuitRequested())
            stepFrame();
        // 128 plus the signal's number is the shell's way to report a run ended by a signal; the
        // same code stands for SIGINT and SIGTERM.
        return stopAsked ? 128 + SIGTERM : 0;
    }
    return windowLoop(app);
}

// Each round empties the event queue, moves the clock by the measured time, runs one frame and
// sleeps for what is left of the interval. The quit flag is tested at the top only, so a quit
// asked for by an event still passes through mainLoop once.
int Runner::windowLoop(Application& app) {
    Renderer* renderer = Renderer::getInstance();
    Director* director = Director::getInstance();
    Lifecycle lifecycle(app);
    Pointer pointer;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director->isQuitRequested()) {
        honourStopSignal();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (pointer.handle(e)) continue;
            switch (e.type) {
            case SDL_QUIT:
                director->end();
                break;
            case SDL_TEXTINPUT:
                input::typeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Printable characters arrive as SDL_TEXTINPUT, but Backspace and Enter give no
                // text and must be caught as keys. SDL repeats the key-down of a held key, so
                // holding Backspace sends it again and again.
                if (input::hasTextHandler()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) input::typeKey(input::TextKey::Backspace);
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        input::typeKey(input::TextKey::Enter);
                }
                break;
            case SDL_KEYUP:
                // Taken on release, because a held key repeats its key-down and would go back
                // several times.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input::back();
                if (e.key.keysym.sym == SDLK_F11) renderer->setFullscreen(!renderer->isFullscreen());
                break;
            case SDL_WINDOWEVENT:
                // Noted as it happens, since a window that is maximised or minimised when the game
                // ends no longer shows its normal place.
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    noteWindowPlace();
                lifecycle.handle(e);
                break;
            default:
                break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a slow disk) must not fling every timer forward at once.
        const double dt = std::min(0.25, static_cast<double>(now - last) / frequency);
        // now was read before the frame ran, so the frame's own work and the delay after it count
        // in the next dt.
        last = now;
        Clock::advanceReal(dt);
        director->mainLoop(static_cast<float>(dt), true);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = director->getAnimationInterval() - spent;
        // The cast rounds down: with 1/60 s to fill and 5 ms spent, 11.67 ms are left and the
        // delay is 11. Less than a millisecond is not worth a sleep.
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    saveWindowPlace();
    return 0;
}

// The window opens where and as large as it was left, unless --size asks for a size.
std::string Runner::windowPlaceFile() const {
    return FileUtils::getInstance()->getWritablePath() + "window";
}

// Reads the four numbers in the order saveWindowPlace() writes them. A missing or broken file, or
// a size outside 64 to 16384, changes nothing, so the default size stands. x and y are not
// limited, as they can be negative with several screens.
void Runner::loadWindowPlace() {
    std::ifstream in(windowPlaceFile());
    int x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w < 64 || h < 64 || w > 16384 || h > 16384) return;
    place_ = {x, y, w, h, true};
    options_.width = w;
    options_.height = h;
}

void Runner::noteWindowPlace() {
    SDL_Window* window = Renderer::getInstance()->sdlWindow();
    // Full screen, maximised and minimised windows are passed over, so place_ keeps the last
    // normal rectangle.
    if (!window || Renderer::getInstance()->isFullscreen()) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        return;
    SDL_GetWindowPosition(window, &place_.x, &place_.y);
    SDL_GetWindowSize(window, &place_.w, &place_.h);
    place_.known = true;
}

void Runner::saveWindowPlace() {
    noteWindowPlace();
    // With no place known the old file stays as it was.
    if (!place_.known) return;
    std::ofstream out(windowPlaceFile());
    out << place_.x << " " << place_.y << " " << place_.w << " " << place_.h << "\n";
}

} // namespace stage
