// Opens arbitrary bytes as the key-value store file: the store must log, move the file aside or
// fall back to memory, and never crash.
#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stage::setLogLevel(stage::LogLevel::Error);
    // A fresh folder per input (libFuzzer may end without running exit handlers).
    std::string dir = (fs::temp_directory_path() / "tressmoor-fuzz-store-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 0;
    const std::string path = dir + "/UserDefault.sqlite";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    stage::UserDefault::setStorePath(path);
    stage::UserDefault* store = stage::UserDefault::getInstance();
    size_t total = 0;
    for (const auto& entry : store->entries()) {
        total += entry.key.size() + entry.text.size();
        store->getIntegerForKey(entry.key.c_str(), 1);
        store->getFloatForKey(entry.key.c_str(), 1);
        store->getBoolForKey(entry.key.c_str(), true);
    }
    store->getIntegerForKey("TotalGoldSum", -1);
    store->getDoubleForKey("TIME_JILU");
    store->getBoolForKey("MakeupLock");
    store->getStringForKey("strItem12");
    store->setIntegerForKey("TotalGoldSum", static_cast<int>(total));
    store->flush();
    stage::UserDefault::destroyInstance();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
