#include "stage/render/GLDriver.h"

#include "stage/core/Log.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>

namespace stage {

namespace {
void* loadForever(const std::string& name) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    if (!handle) STAGE_LOG_DEBUG("GL preload skipped %s", name.c_str());
    return handle;
}

std::string folderOf(void* handle) {
    link_map* map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    std::string path = map->l_name;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
} // namespace

// Only the leak checker needs this; a build without it skips the loading (a fifth of start-up).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LEAK_CHECKED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LEAK_CHECKED = true;
#else
constexpr bool LEAK_CHECKED = false;
#endif
#else
constexpr bool LEAK_CHECKED = false;
#endif

void keepGLDriverLoaded() {
    static bool done = false;
    if (done || !LEAK_CHECKED) return;
    done = true;
    for (const char* name : {"libGL.so.1", "libGLESv2.so.2", "libEGL.so.1", "libGLX_mesa.so.0"})
        loadForever(name);
    void* eglMesa = loadForever("libEGL_mesa.so.0");

    // Mesa's loader looks in LIBGL_DRIVERS_PATH first, else in "dri" beside its own libraries.
    // All of Mesa's DRI drivers are one shared object under several names, so loading one keeps
    // whichever the loader picks.
    std::string driDir;
    if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
        driDir = env;
        driDir = driDir.substr(0, driDir.find(':'));
    } else {
        const std::string libDir = folderOf(eglMesa);
        if (!libDir.empty()) driDir = libDir + "/dri";
    }
    if (!driDir.empty()) loadForever(driDir + "/swrast_dri.so");
}

} // namespace stage
