#pragma once

#include "stage/app/Options.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Application;
class DataFolderLock;

// Prepares the engine for one run of the game (files, data folder, store, clock, random draws,
// view) and drives its frames: in a window on the real clock, or headless on the simulated one.
class Runner {
  public:
    explicit Runner(const Options& options);
    ~Runner();

    // Everything before the game's launch hook. False with a reason when the run cannot start,
    // among them another game running on the same data folder (its lock is held for the whole
    // run; --view touches no progress and takes none).
    bool setUp(std::string& error);
    // Calls the launch hook, then plays: the script, the window loop, or a headless loop until
    // the game asks to end. Returns the exit code.
    int run(Application& app);
    // What a headless run does with its frames when there is no script: the caller's own steps
    // (the demo, the viewer). Return the exit code.
    using HeadlessTask = std::function<int(Runner&)>;
    void setHeadlessTask(HeadlessTask task) { task_ = std::move(task); }
    // Pictures the first screen shows: setUp starts decoding them on a worker before it brings
    // the view up, so the two overlap. Call before setUp.
    void setFirstPictures(std::vector<std::string> names) { firstPictures_ = std::move(names); }

    // One simulated frame of 1/60 s; drawn unless --fast.
    void stepFrame();
    void stepFrames(long frames);
    void waitSeconds(double seconds);
    // Draws the current frame (also under --fast) and saves it as PNG.
    bool screenshot(const std::string& path);

    const Options& options() const { return options_; }
    static std::string findResourceDirectory(const std::string& requested);

  private:
    int play(Application& app);
    int windowLoop(Application& app);
    std::string windowPlaceFile() const;
    void loadWindowPlace();
    void noteWindowPlace();
    void saveWindowPlace();
    struct WindowPlace {
        int x = 0, y = 0, w = 0, h = 0;
        bool known = false;
    };
    Options options_;
    WindowPlace place_;
    HeadlessTask task_;
    std::unique_ptr<DataFolderLock> lock_;
    std::vector<std::string> firstPictures_;
};

} // namespace stage
