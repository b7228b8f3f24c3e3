#include "Custom/PaintLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace paint {

Rgba PaintLayer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

uint8_t PaintLayer::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

Rgba PaintLayer::straightAt(int x, int y) const {
    return unpremultiply(at(x, y));
}

void fillLayer(PaintLayer& layer, Rgba c) {
    uint32_t word;
    std::memcpy(&word, &c, 4);
    uint8_t* d = layer.rgba.data();
    const size_t pixels = layer.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(d + i * 4, &word, 4);
}

std::vector<stage::Vec2> strokeStamps(stage::Vec2 from, stage::Vec2 to) {
    std::vector<stage::Vec2> points;
    const float d = from.distance(to);
    if (!(d >= 1)) return points; // also a NaN distance
    const int n = static_cast<int>(std::min(d, 1.0e6f));
    points.reserve(static_cast<size_t>(n));
    const stage::Vec2 delta = to - from;
    for (int i = 0; i < n; ++i)
        points.push_back(from + delta * (static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

namespace {
// floor(v) as an int, for finite v well inside the int range (what std::floor gives, without a
// library call, and in a form that vectorises).
inline int floorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - static_cast<int>(static_cast<float>(i) > v);
}

// The pixels whose centres lie in [lo, lo + extent): from ceil(lo - 0.5) to ceil(lo + extent - 0.5),
// within [0, limit).
void coveredRange(float lo, float extent, int limit, int& first, int& end) {
    const float top = static_cast<float>(limit);
    first = static_cast<int>(std::ceil(std::clamp(lo - 0.5f, 0.0f, top)));
    end = static_cast<int>(std::ceil(std::clamp(lo + extent - 0.5f, 0.0f, top)));
}

// Where one stamp lands: the pixels it covers and the brush's top left corner in layer pixels.
struct StampPlace {
    PixelBox box;
    float left = 0, top = 0;
};

bool placeStamp(const PaintLayer& layer, const BrushStamp& brush, stage::Vec2 centre, StampPlace& place) {
    const float sx = std::fabs(brush.scaleX), sy = std::fabs(brush.scaleY);
    if (brush.width <= 0 || brush.height <= 0 || !(sx > 0) || !(sy > 0) || layer.width <= 0 ||
        layer.height <= 0 || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    const float w = static_cast<float>(brush.width) * sx, h = static_cast<float>(brush.height) * sy;
    if (!std::isfinite(w) || !std::isfinite(h)) return false;
    place.left = centre.x - w / 2;
    place.top = centre.y - h / 2;
    // Far outside the layer there is nothing to stamp (and nothing to convert to int).
    if (place.left > static_cast<float>(layer.width) || place.top > static_cast<float>(layer.height) ||
        place.left + w < 0 || place.top + h < 0)
        return false;
    coveredRange(place.left, w, layer.width, place.box.x0, place.box.x1);
    coveredRange(place.top, h, layer.height, place.box.y0, place.box.y1);
    return !place.box.empty();
}

// The brush texels along one axis under the centres of the pixels first .. first + n - 1 of a
// stamp whose brush starts at `start`: floor((p + 0.5 - start) / scale), within the brush. True
// when they are one straight run, each the one before plus one.
bool texelsAlong(int first, size_t n, float start, float scale, int size, std::vector<int>& out) {
    out.resize(n);
    int* __restrict t = out.data();
    const float top = static_cast<float>(size);
    const int last = size - 1;
    auto at = [&](size_t i) {
        const float v = static_cast<float>(first + static_cast<int>(i)) + 0.5f - start;
        return floorToInt(std::clamp(scale == 1.0f ? v : v / scale, -1.0f, top));
    };
    // At scale 1 the points p + 0.5 - start are exactly one apart, and rounding to floats is
    // monotonic and, at or past 0, never coarser for the smaller point: no two of them round into
    // the same whole number, so the texels step by one or more and never stay. When the ends lie
    // on the brush exactly n - 1 apart, every step is one (the usual case, a stamp not cut by an
    // edge) and no point between them needs computing.
    if (n > 0 && scale == 1.0f) {
        const int t0 = at(0), tn = at(n - 1);
        if (t0 >= 0 && tn <= last && static_cast<size_t>(tn - t0) == n - 1) {
            for (size_t i = 0; i < n; ++i)
                t[i] = t0 + static_cast<int>(i);
            return true;
        }
    }
    // Everything else point by point, in loops the compiler can vectorise (dividing by 1 changes
    // nothing, so scale 1 leaves the division out).
    if (scale == 1.0f) {
        for (size_t i = 0; i < n; ++i) {
            const float v = static_cast<float>(first + static_cast<int>(i)) + 0.5f - start;
            t[i] = std::clamp(floorToInt(std::clamp(v, -1.0f, top)), 0, last);
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const float v = static_cast<float>(first + static_cast<int>(i)) + 0.5f - start;
            t[i] = std::clamp(floorToInt(std::clamp(v / scale, -1.0f, top)), 0, last);
        }
    }
    unsigned steps = 0;
    for (size_t i = 1; i < n; ++i)
        steps += static_cast<unsigned>(t[i] == t[i - 1] + 1);
    return steps + 1 == n || n == 0;
}

// The brush columns under the stamp's pixel columns; true when they are one straight run (the
// usual case at scale 1), so that a row reads its texels in place.
bool texelColumns(const BrushStamp& brush, const StampPlace& place, std::vector<int>& texelX) {
    return texelsAlong(place.box.x0, static_cast<size_t>(place.box.x1 - place.box.x0), place.left,
                       std::fabs(brush.scaleX), brush.width, texelX);
}

// The brush rows under the stamp's pixel rows.
void texelRows(const BrushStamp& brush, const StampPlace& place, std::vector<int>& texelY) {
    texelsAlong(place.box.y0, static_cast<size_t>(place.box.y1 - place.box.y0), place.top,
                std::fabs(brush.scaleY), brush.height, texelY);
}

// Every byte of a run of pixels blended with the brush bytes under it. `keep` holds 255 minus
// the brush alpha for every byte of its pixel; a transparent brush texel (all zero, keep 255)
// leaves its pixel as it was. Plain loops over bytes, so the compiler vectorises them.
void paintRun(uint8_t* d, const uint8_t* s, const uint8_t* keep, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        d[i] = static_cast<uint8_t>(std::min(255u, s[i] + unsigned{mul255(d[i], keep[i])}));
}
// 255 minus each brush pixel's alpha, into all four bytes of that pixel.
void spreadKeep(const uint8_t* brush, uint8_t* keep, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, brush + i * 4, 4);
        const uint32_t alpha = std::endian::native == std::endian::little ? pixel >> 24 : pixel & 0xFFu;
        const uint32_t spread = (255u - alpha) * 0x01010101u;
        std::memcpy(keep + i * 4, &spread, 4);
    }
}
void eraseRun(uint8_t* d, const uint8_t* keep, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        d[i] = mul255(d[i], keep[i]);
}

void stampAt(PaintLayer& layer, const BrushStamp& brush, const StampPlace& place, StampBlend blend) {
    // Scratch rows kept between stamps: a stroke stamps hundreds of times.
    thread_local std::vector<int> texelX, texelY;
    thread_local std::vector<uint8_t> brushBytes, keepBytes;
    const PixelBox& box = place.box;
    const bool straight = texelColumns(brush, place, texelX);
    const size_t n = texelX.size();
    brushBytes.resize(n * 4);
    keepBytes.resize(n * 4);
    texelRows(brush, place, texelY);
    for (int y = box.y0; y < box.y1; ++y) {
        const int ty = texelY[static_cast<size_t>(y - box.y0)];
        const uint8_t* brushRow = &brush.rgba[static_cast<size_t>(ty) * brush.width * 4];
        const uint8_t* source = brushRow + static_cast<size_t>(texelX[0]) * 4;
        if (!straight) {
            for (size_t i = 0; i < n; ++i)
                std::memcpy(&brushBytes[i * 4], brushRow + static_cast<size_t>(texelX[i]) * 4, 4);
            source = brushBytes.data();
        }
        spreadKeep(source, keepBytes.data(), n);
        uint8_t* row = &layer.rgba[(static_cast<size_t>(y) * layer.width + static_cast<size_t>(box.x0)) * 4];
        if (blend == StampBlend::Paint)
            paintRun(row, source, keepBytes.data(), n * 4);
        else
            eraseRun(row, keepBytes.data(), n * 4);
    }
}

// keep -= keep * alpha: the share of the pixel below that still shows, as a 16-bit fraction,
// after one more stamp. Alpha 0 keeps it exactly; alpha 65535 (texel alpha 255) leaves at most 1.
inline uint16_t kept(uint16_t keep, uint16_t alpha) {
    return static_cast<uint16_t>(keep - ((uint32_t{keep} * alpha) >> 16));
}

void keepRun(uint16_t* __restrict keep, const uint16_t* __restrict alpha, size_t n) {
    for (size_t i = 0; i < n; ++i)
        keep[i] = kept(keep[i], alpha[i]);
}

// keepRun over whole blocks of ALPHA_PAD entries of every row of a stamp, for brush rows whose
// padding past the last texel is zero alpha and so changes nothing: eight 16-bit multiplies to an
// instruction. `alpha` is the brush's first column of the stamp, `rows` its brush row for each
// layer row; BLOCKS fixed (0: `blocks`) lets the compiler unroll a row.
template <size_t BLOCKS>
void keepRows(uint16_t* __restrict keep, size_t stride, const uint16_t* __restrict alpha, size_t brushStride,
              const std::vector<int>& rows, size_t blocks) {
    if constexpr (BLOCKS != 0) blocks = BLOCKS;
    for (const int row : rows) {
        const uint16_t* a = alpha + static_cast<size_t>(row) * brushStride;
#if defined(__SSE2__)
        static_assert(ALPHA_PAD == 8, "one block is one 128-bit vector");
        for (size_t b = 0; b < blocks; ++b) {
            const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + b * ALPHA_PAD));
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + b * ALPHA_PAD));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(keep + b * ALPHA_PAD),
                             _mm_sub_epi16(k, _mm_mulhi_epu16(k, v)));
        }
#else
        keepRun(keep, a, blocks * ALPHA_PAD);
#endif
        keep += stride;
    }
}

void keepStraightRows(uint16_t* keep, size_t stride, const uint16_t* alpha, size_t brushStride,
                      const std::vector<int>& rows, size_t blocks) {
    switch (blocks) {
    case 1:
        return keepRows<1>(keep, stride, alpha, brushStride, rows, blocks);
    case 2:
        return keepRows<2>(keep, stride, alpha, brushStride, rows, blocks);
    case 3:
        return keepRows<3>(keep, stride, alpha, brushStride, rows, blocks);
    case 4:
        return keepRows<4>(keep, stride, alpha, brushStride, rows, blocks);
    case 5:
        return keepRows<5>(keep, stride, alpha, brushStride, rows, blocks);
    case 6:
        return keepRows<6>(keep, stride, alpha, brushStride, rows, blocks);
    case 7:
        return keepRows<7>(keep, stride, alpha, brushStride, rows, blocks);
    case 8:
        return keepRows<8>(keep, stride, alpha, brushStride, rows, blocks);
    default:
        return keepRows<0>(keep, stride, alpha, brushStride, rows, blocks);
    }
}

// One pixel byte after its stroke: L = C (255 - k) / 255 + L k / 255, rounded once, where k is
// the keep fraction in bytes, round(keep / 257) (65535 is 255 and leaves L as it was). An eraser
// has C = 0, which is L k / 255. C (255 - k) + L k + 128 is at most 255 * 255 + 128: 16 bits.
inline uint8_t foldedByte(unsigned colour, unsigned layer, unsigned k) {
    const unsigned t = colour * (255u - k) + layer * k + 128u;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

inline unsigned keepByte(uint16_t keep) {
    return (uint32_t{keep} + 128u) / 257u;
}

// A row of n pixels blended with its keep fractions and the stroke's colour (all zero for an
// eraser). SSE2 takes four pixels at a time, the same arithmetic as foldedByte in 16-bit lanes.
void foldRow(uint8_t* __restrict row, const uint16_t* __restrict keep, size_t n, Rgba colour) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), v128 = _mm_set1_epi16(128), v255 = _mm_set1_epi16(255);
    // round(k / 257) is mulhi(k + 128, 65281) >> 8 for every 16-bit k, the sum saturating.
    const __m128i toByte = _mm_set1_epi16(static_cast<short>(65281));
    const __m128i c =
        _mm_setr_epi16(colour.r, colour.g, colour.b, colour.a, colour.r, colour.g, colour.b, colour.a);
    auto blend = [&](__m128i layer, __m128i k) {
        const __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(c, _mm_sub_epi16(v255, k)), _mm_mullo_epi16(layer, k)), v128);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i k16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + i));
        const __m128i k = _mm_srli_epi16(_mm_mulhi_epu16(_mm_adds_epu16(k16, v128), toByte), 8);
        const __m128i pairs = _mm_unpacklo_epi16(k, k); // k0 k0 k1 k1 k2 k2 k3 k3
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 4));
        const __m128i lo = blend(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i hi = blend(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(pairs, pairs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const unsigned k = keepByte(keep[i]);
        uint8_t* d = row + i * 4;
        d[0] = foldedByte(colour.r, d[0], k);
        d[1] = foldedByte(colour.g, d[1], k);
        d[2] = foldedByte(colour.b, d[2], k);
        d[3] = foldedByte(colour.a, d[3], k);
    }
}

// The stamps of one stretch of a stroke, blended once per pixel of their common box.
void foldStamps(PaintLayer& layer, const BrushStamp& brush, const std::vector<StampPlace>& places,
                const PixelBox& box, StampBlend blend) {
    thread_local std::vector<uint16_t> keep, gathered;
    thread_local std::vector<int> texelX, texelY;
    const size_t bw = static_cast<size_t>(box.x1 - box.x0), bh = static_cast<size_t>(box.y1 - box.y0);
    // Rows padded, so that a whole brush row can run in blocks past the box's right edge.
    const size_t stride = bw + ALPHA_PAD, brushStride = static_cast<size_t>(brush.width) + ALPHA_PAD;
    keep.assign(stride * bh, 65535);
    for (const StampPlace& place : places) {
        const bool straight = texelColumns(brush, place, texelX);
        const size_t n = texelX.size();
        texelRows(brush, place, texelY);
        uint16_t* keepRow = &keep[static_cast<size_t>(place.box.y0 - box.y0) * stride +
                                  static_cast<size_t>(place.box.x0 - box.x0)];
        if (straight && static_cast<size_t>(texelX[0]) + n == static_cast<size_t>(brush.width)) {
            // The whole brush row from texelX[0] to its end, then its zero padding.
            keepStraightRows(keepRow, stride, brush.alpha16.data() + texelX[0], brushStride, texelY,
                             (n + ALPHA_PAD - 1) / ALPHA_PAD);
            continue;
        }
        gathered.resize(n);
        for (size_t r = 0; r < texelY.size(); ++r, keepRow += stride) {
            const uint16_t* alphaRow = brush.alpha16.data() + static_cast<size_t>(texelY[r]) * brushStride;
            const uint16_t* alpha = alphaRow + texelX[0];
            if (!straight) {
                for (size_t i = 0; i < n; ++i)
                    gathered[i] = alphaRow[texelX[i]];
                alpha = gathered.data();
            }
            keepRun(keepRow, alpha, n);
        }
    }
    const Rgba colour = blend == StampBlend::Paint ? brush.colour : Rgba{};
    for (int y = box.y0; y < box.y1; ++y)
        foldRow(&layer.rgba[(static_cast<size_t>(y) * layer.width + static_cast<size_t>(box.x0)) * 4],
                &keep[static_cast<size_t>(y - box.y0) * stride], bw, colour);
}

PixelBox united(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long area(const PixelBox& b) {
    return b.empty() ? 0 : long{b.x1 - b.x0} * (b.y1 - b.y0);
}
} // namespace

BrushStamp makeBrushStamp(int w, int h, const std::vector<Rgba>& straight, float scaleX, float scaleY) {
    BrushStamp stamp;
    if (w <= 0 || h <= 0 || straight.size() != static_cast<size_t>(w) * h) return stamp;
    stamp.width = w;
    stamp.height = h;
    stamp.scaleX = scaleX;
    stamp.scaleY = scaleY;
    stamp.rgba.resize(straight.size() * 4);
    stamp.alpha16.assign((static_cast<size_t>(w) + ALPHA_PAD) * h, 0);
    bool seen = false;
    stamp.oneColour = true;
    for (size_t i = 0; i < straight.size(); ++i) {
        const Rgba t = straight[i];
        uint8_t* d = &stamp.rgba[i * 4];
        d[0] = mul255(t.r, t.a);
        d[1] = mul255(t.g, t.a);
        d[2] = mul255(t.b, t.a);
        d[3] = t.a;
        stamp.alpha16[i / w * (w + ALPHA_PAD) + i % w] = static_cast<uint16_t>(t.a * 257u);
        if (t.a == 0) continue;
        const Rgba c{t.r, t.g, t.b, 255};
        if (!seen) stamp.colour = c;
        stamp.oneColour = stamp.oneColour && c == stamp.colour;
        seen = true;
    }
    return stamp;
}

PixelBox stampBrush(PaintLayer& layer, const BrushStamp& brush, stage::Vec2 centre, StampBlend blend) {
    StampPlace place;
    if (!placeStamp(layer, brush, centre, place)) return {};
    stampAt(layer, brush, place, blend);
    return place.box;
}

int paintedOver(const PaintLayer& layer, const uint8_t* picture, PixelBox box) {
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, layer.width);
    box.y1 = std::min(box.y1, layer.height);
    // Whole pixels as words, so that the loop compares four or more at a time.
    constexpr uint32_t ALPHA = std::endian::native == std::endian::little ? 0xFF000000u : 0xFFu;
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        const size_t start = (static_cast<size_t>(y) * layer.width + static_cast<size_t>(box.x0)) * 4;
        const uint8_t* paint = layer.rgba.data() + start;
        const uint8_t* ref = picture + start;
        unsigned n = 0;
        for (int i = 0; i < box.x1 - box.x0; ++i) {
            uint32_t p, r;
            std::memcpy(&p, paint + i * 4, 4);
            std::memcpy(&r, ref + i * 4, 4);
            n += static_cast<unsigned>((p & ALPHA) != 0) & static_cast<unsigned>((r & ALPHA) != 0);
        }
        count += static_cast<int>(n);
    }
    return count;
}

PixelBox stampStroke(PaintLayer& layer, const BrushStamp& brush, const std::vector<stage::Vec2>& centres,
                     StampBlend blend, const uint8_t* picture, int* painted) {
    const bool folds = blend == StampBlend::Erase || brush.oneColour;
    const bool foldable =
        folds && brush.width > 0 && brush.height > 0 &&
        brush.alpha16.size() == (static_cast<size_t>(brush.width) + ALPHA_PAD) * brush.height;
    thread_local std::vector<StampPlace> stretch;
    stretch.clear();
    PixelBox touched, box;
    // A stretch's common box stays within eight brush boxes, so that the keep buffer stays small
    // and a diagonal stroke does not blend the empty corners of its whole bounding box.
    long limit = 0;
    auto flush = [&] {
        if (stretch.empty()) return;
        const int before = picture && painted ? paintedOver(layer, picture, box) : 0;
        if (foldable && stretch.size() > 1)
            foldStamps(layer, brush, stretch, box, blend);
        else
            for (const StampPlace& place : stretch)
                stampAt(layer, brush, place, blend);
        if (picture && painted) *painted += paintedOver(layer, picture, box) - before;
        touched = united(touched, box);
        stretch.clear();
        box = {};
    };
    for (const stage::Vec2& centre : centres) {
        StampPlace place;
        if (!placeStamp(layer, brush, centre, place)) continue;
        limit = std::max(limit, 8 * area(place.box));
        const PixelBox grown = united(box, place.box);
        if (!stretch.empty() && area(grown) > limit) {
            flush();
            box = place.box;
        } else {
            box = grown;
        }
        stretch.push_back(place);
    }
    flush();
    return touched;
}

} // namespace paint
