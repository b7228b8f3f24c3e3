// Texts the bridge and the desktop host read back from outside: saved reward dates and the
// user's user-dirs.dirs file. Never crash, never read past the text.
#include "desktop/DesktopServices.h"
#include "platform/Utils.h"
#include "stage/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Utils::secondDistanceDate(text, 0, 1773133200);
    (void)Utils::secondDistanceDate(text, 120, 0);
    (void)desktop::picturesFromUserDirs(text, "/home/kid");
    return 0;
}
