#pragma once

namespace stage {

// Loads the system's OpenGL and EGL libraries and Mesa's DRI driver for the life of the
// process, before SDL does. SDL unloads them when video quits, and the leak checker then sees
// the driver's allocations without the module that owned them; kept loaded, they stay owned.
// Missing libraries are skipped: SDL reports what it really needs. Builds without the leak checker
// (AddressSanitizer) leave the loading to SDL.
void keepGLDriverLoaded();

} // namespace stage
