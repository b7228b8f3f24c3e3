// Layout documents from arbitrary bytes: a tree or null, a timeline or null, never a crash.
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/Node.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        // Pictures named by the input resolve nowhere.
        stage::FileUtils::getInstance()->setResourceDirectory("/nonexistent-fuzz-res");
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        stage::RefPtr<stage::Node> root = stage::ui::LayoutReader::createNodeFromString(text, "fuzz");
        stage::RefPtr<stage::ui::Timeline> timeline =
            stage::ui::LayoutReader::createTimelineFromString(text, "fuzz");
        if (root && timeline) {
            root->runAction(timeline.get());
            timeline->gotoFrameAndPause(3);
            // Play the first animation a little, if there is one.
            timeline->play("animation0");
            for (int i = 0; i < 8; ++i)
                timeline->step(0.25f);
            root->stopAllActions();
        }
    }
    stage::AutoreleasePool::drain();
    return 0;
}
