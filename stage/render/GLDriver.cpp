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

#if defined(__SANITIZE_ADDRESS__)
#define STAGE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAGE_LEAK_CHECKED 1
#endif
#endif

// Only the leak checker needs this; a build without it skips the loading (a fifth of start-up).
#ifdef STAGE_LEAK_CHECKED
constexpr bool LEAK_CHECKED = true;
#else
constexpr bool LEAK_CHECKED = false;
#endif

} // namespace stage

#ifdef STAGE_LEAK_CHECKED
// The GL driver's libraries are opened at run time, so their thread-locals live in blocks that
// glibc mallocs. The leak checker of the clang 14 runtime takes such a block for one with a
// glibc 2.19 header whenever it starts 16 bytes into a page, reads the allocator's own chunk
// header in front of it as the block's bounds, and its stop-the-world tracer dies on them at
// exit ("Tracer caught signal 11"): whether it does depends only on where the heap happens to
// put the block. Not watching __tls_get_addr loses nothing: the blocks are heap chunks, which
// the checker reaches through the thread's table of them like any other allocation.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace stage {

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
