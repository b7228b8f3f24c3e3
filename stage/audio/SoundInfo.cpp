#include "stage/audio/SoundInfo.h"

#include <cstring>

namespace stage {

namespace {

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) {
    return static_cast<uint64_t>(le32(p)) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

// Walks the Ogg pages of the first logical stream: the first packet is the Vorbis identification
// header (sample rate), the granule position of the last complete page is the sample count.
std::optional<double> oggDuration(const uint8_t* data, size_t size) {
    constexpr size_t PAGE_HEADER = 27;
    constexpr uint64_t NO_GRANULE = ~uint64_t{0};
    size_t pos = 0;
    uint32_t serial = 0;
    uint32_t rate = 0;
    uint64_t samples = 0;
    bool first = true;
    while (pos + PAGE_HEADER <= size && std::memcmp(data + pos, "OggS", 4) == 0) {
        const uint8_t* page = data + pos;
        const size_t segments = page[26];
        if (pos + PAGE_HEADER + segments > size) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += page[PAGE_HEADER + i];
        const size_t bodyStart = pos + PAGE_HEADER + segments;
        if (bodyStart + body > size) break; // a truncated last page counts for nothing
        const uint8_t* payload = data + bodyStart;
        if (first) {
            // "\x01vorbis", version (4), channels (1), sample rate (4)
            if (body < 16 || payload[0] != 1 || std::memcmp(payload + 1, "vorbis", 6) != 0)
                return std::nullopt;
            rate = le32(payload + 12);
            serial = le32(page + 14);
            first = false;
        } else if (le32(page + 14) == serial) {
            const uint64_t granule = le64(page + 6);
            if (granule != NO_GRANULE) samples = granule;
        }
        pos = bodyStart + body;
    }
    if (first || rate == 0) return std::nullopt;
    return static_cast<double>(samples) / rate;
}

std::optional<double> wavDuration(const uint8_t* data, size_t size) {
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint32_t length = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || pos + 8 + 16 > size) return std::nullopt;
            byteRate = le32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A data chunk that claims more than the file holds plays what is there.
            const size_t available = size - (pos + 8);
            const size_t bytes = length < available ? length : available;
            return static_cast<double>(bytes) / byteRate;
        }
        const size_t advance = 8 + static_cast<size_t>(length) + (length & 1u);
        if (advance > size - pos) break;
        pos += advance;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> soundDurationSeconds(const uint8_t* data, size_t size) {
    if (!data || size < 12) return std::nullopt;
    if (std::memcmp(data, "OggS", 4) == 0) return oggDuration(data, size);
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return wavDuration(data, size);
    return std::nullopt;
}

} // namespace stage
