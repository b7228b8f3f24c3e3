#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace stage {

// The playing time of an Ogg Vorbis or RIFF WAVE file, read from its headers alone (no decoding),
// so that a silent run knows when a one-shot sound would have ended. Nothing for anything else:
// unknown, truncated before the first header, or a zero sample rate.
std::optional<double> soundDurationSeconds(const uint8_t* data, size_t size);

} // namespace stage
