#pragma once

#include "stage/app/Application.h"
#include "stage/app/Options.h"
#include "stage/base/RefPtr.h"

#include <string>

namespace stage {

class Node;
class Runner;
class Scene;

// Shows one content file alone, for whoever makes content: a layout (".csb", or a ".json" with a
// top-level "layout"), a skeleton (a ".json" with "skeleton" and "bones", beside its ".atlas"), or
// a particle ".plist". It sits centred on a checker board (cream, or grey under particles), playing the named
// animation or the file's first one.
class Viewer : public Application {
  public:
    enum class Kind { Layout, Skeleton, Particles };

    explicit Viewer(const Options& options);
    ~Viewer() override;

    // Reads the file and builds the scene; false with a one-line reason when the file is missing,
    // unreadable, of no kind the viewer knows, or lacks the animation asked for.
    bool open(std::string& error);
    Kind kind() const { return kind_; }
    // The animation that plays ("" for particles).
    const std::string& playing() const { return playing_; }

    // After 0.5 s of game time, saves the --shot picture: the exit code of a --shot run.
    static int shoot(Runner& runner);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    Node* openLayout(const std::string& path, const std::string& text, std::string& error);
    Node* openSkeleton(const std::string& path, std::string& error);
    Node* openParticles(const std::string& path, std::string& error);

    Options options_;
    Kind kind_ = Kind::Particles;
    std::string playing_;
    RefPtr<Scene> scene_;
};

} // namespace stage
