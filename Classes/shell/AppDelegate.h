#pragma once

#include "stage/app/Application.h"

// The game's start-up: design resolution, scale globals, singletons in their order, day counters.
class AppDelegate : public stage::Application {
  public:
    // languageFlag 1 selects the Chinese texts, layouts and voices. Unless it is pinned (asked
    // for on the command line), a choice made on the settings card wins over it.
    explicit AppDelegate(int languageFlag = 1, bool pinned = true);
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    void countDays(long now);
    int languageFlag_;
    bool languagePinned_;
};
