#pragma once
// The committed files under res/, read as the content tests check them. Names are res-relative;
// the game's own "res/..." spelling names the same file.
#include "support/TestSupport.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace contenttest {

inline std::string resPath(const std::string& name) {
    const std::string inside = name.rfind("res/", 0) == 0 ? name.substr(4) : name;
    return testsupport::resDir() + "/" + inside;
}

// Whether the file is there and can be opened.
inline bool resExists(const std::string& name) {
    return std::ifstream(resPath(name)).good();
}

// The file's bytes, or none when it cannot be read.
inline std::string readRes(const std::string& name) {
    std::ifstream in(resPath(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height from a PNG's header chunk, or 0 x 0 when the file is not a PNG.
inline std::pair<int, int> pngSize(const std::string& name) {
    const std::string data = readRes(name);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

} // namespace contenttest
