/*
 * Decodes base64 text to bytes and inflates gzip or zlib streams, the two steps that unpack binary
 * data embedded in a text file. The functions share no state and can be called separately; both
 * empty the output vector first and return false on failure. Only the inflater also empties it on
 * failure, so after a failed decode the vector may still hold bytes from earlier groups.
 */
#include "stage/particles/EmbeddedData.h"

#include <zlib.h>

#include <array>

namespace stage {

namespace {
// Maps each character code to its six-bit value, with -1 for codes outside the alphabet: 'A' gives
// 0, 'a' gives 26 and '/' gives 63.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto DECODE = makeDecodeTable();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;  // sextets in the current group
    int padding = 0; // '=' seen; only whitespace and more '=' may follow
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            if (padding > 2) return false;
            continue;
        }
        if (padding > 0) return false;
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        const int8_t v = DECODE[static_cast<unsigned char>(c)];
        if (v < 0) return false;
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            filled = 0;
        }
    }
    // A final group of 2 or 3 sextets carries 1 or 2 bytes; its padding, when present, must match.
    if (filled == 1) return false;
    if (padding > 0 && filled + padding != 4) return false;
    // Two sextets hold 12 bits, of which the low 4 are dropped: "QQ" is 16 and 16, so group is
    // 1040, and 1040 >> 4 is 65, the letter A.
    if (filled == 2) {
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (filled == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    return true;
}

bool inflateAuto(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out) {
    out.clear();
    // zlib counts input in a uInt, so the size must fit before the cast below.
    if (!data || size == 0 || size > UINT32_MAX) return false;
    z_stream stream{};
    // 15 + 32: zlib picks gzip or zlib from the header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    std::array<uint8_t, 16384> chunk{};
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > maxOutput) {
            // This chunk may have ended the stream, so status is overwritten; otherwise the check
            // after the loop would accept output past the limit.
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        // No progress with input left means the stream is cut short.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace stage
