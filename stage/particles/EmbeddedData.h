#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace stage {

// Standard base64 (RFC 4648); whitespace between groups is skipped, so wrapped text decodes.
// Fails on any other character outside the alphabet or on a broken final group.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

// Inflates a gzip or zlib stream (told apart by its header). Fails on damaged or truncated
// data and when the output would pass maxOutput bytes.
bool inflateAuto(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out);

} // namespace stage
