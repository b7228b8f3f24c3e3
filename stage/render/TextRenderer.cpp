/*
 * Lays out UTF-8 text and draws it into an image or texture with SDL_ttf. Text is split at
 * newlines, each paragraph is wrapped into lines by measuring it with the font, and each line is
 * then rendered and copied into one picture at its own multiple of the line height. Opened fonts
 * are shared through a cache keyed by resolved path and point size, and that cache owns them.
 * Colour, alignment and wrap width are applied per call and do not lead to another font being
 * opened.
 */
#include "stage/render/TextRenderer.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace stage {

namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes, so that damaged
// text still advances).
size_t sequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up fall through to 1.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// CJK ideographs, kana, hangul and their punctuation: a line may break before or after each.
bool breaksAnywhere(const std::string& text, size_t at) {
    // A lead byte of 0xE2 begins at U+2000, so scripts coded below that, such as Thai, wrap at
    // spaces only, although their characters take three bytes as well.
    return static_cast<unsigned char>(text[at]) >= 0xE2 &&
           sequenceLength(static_cast<unsigned char>(text[at])) >= 3;
}

// Text that cannot be measured counts as zero wide, so it does not force a line break.
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void trimSpaces(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// Greedy wrapping of one paragraph.
void wrapParagraph(TTF_Font* font, const std::string& text, int wrapWidth, std::vector<std::string>& lines) {
    if (wrapWidth <= 0) {
        lines.push_back(text);
        return;
    }
    const size_t before = lines.size();
    size_t start = 0;
    while (start < text.size()) {
        // Spaces at the start of a wrapped line are skipped, which also swallows the space at
        // which the line before was cut.
        while (start < text.size() && text[start] == ' ')
            ++start;
        if (start >= text.size()) break;
        size_t lastBreak = std::string::npos; // byte index where the next line may start
        size_t end = start;
        size_t previous = start;
        while (end < text.size()) {
            const size_t len =
                std::min(sequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
            // With "ab cd" and room for "ab c", the space sets lastBreak to 2 and adding "d"
            // overflows. The line becomes "ab", and the next starts at 2, skips the space and
            // takes "cd".
            if (end > start &&
                (text[end] == ' ' || breaksAnywhere(text, end) || breaksAnywhere(text, previous)))
                lastBreak = end;
            // The first character of a line is accepted even when it is wider than the wrap width.
            // Without that, end would stay at start and the outer loop would never advance.
            if (widthOf(font, text.substr(start, end + len - start)) > wrapWidth && end > start) break;
            previous = end;
            end += len;
        }
        if (end >= text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        // With no break point, as in one long word, the line is cut just before the character that
        // overflowed.
        const size_t cut = lastBreak != std::string::npos && lastBreak > start ? lastBreak : end;
        std::string line = text.substr(start, cut - start);
        trimSpaces(line);
        lines.push_back(line);
        start = cut;
    }
    if (lines.size() == before) lines.push_back(""); // an empty line still takes its height
}

} // namespace

TextRenderer* TextRenderer::getInstance() {
    static TextRenderer* instance = new TextRenderer();
    return instance;
}

std::string TextRenderer::defaultFontFile() const {
    const std::string dir = FileUtils::getInstance()->getResourceDirectory() + "/fonts";
    std::error_code ec;
    std::vector<std::string> found;
    // With the error code passed in, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".ttc" || ext == ".otf"))
            found.push_back(entry.path().string());
    }
    // Directory order is unspecified, so the smallest path is taken to get the same font on each
    // run.
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
    if (std::filesystem::is_regular_file(SYSTEM_FONT, ec)) return SYSTEM_FONT;
    return {};
}

// The returned font stays owned by fonts_: callers must not close it, and it is dead after
// clearCache. Failures are not remembered, so a later call tries again.
TTF_Font* TextRenderer::font(const TextStyle& style) {
    const std::string name = style.fontFile.empty() ? defaultFontFile() : style.fontFile;
    if (style.pointSize <= 0 || style.pointSize > 1000) {
        STAGE_LOG_WARN("bad font size %d for %s", style.pointSize, name.c_str());
        return nullptr;
    }
    const std::string path =
        name.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        STAGE_LOG_WARN("missing font: %s", name.empty() ? "(no game font installed)" : name.c_str());
        return nullptr;
    }
    const auto key = std::make_pair(path, style.pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        STAGE_LOG_ERROR("cannot start font rendering: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), style.pointSize);
    if (!font) {
        STAGE_LOG_WARN("unreadable font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

int TextRenderer::lineHeight(const TextStyle& style) {
    TTF_Font* f = font(style);
    return f ? TTF_FontLineSkip(f) : 0;
}

// On failure out is left untouched; it is assigned only once the whole picture is done.
bool TextRenderer::renderToImage(const std::string& utf8, const TextStyle& style, Image& out) {
    TTF_Font* f = font(style);
    if (!f) return false;
    std::vector<std::string> lines;
    size_t start = 0;
    // Text ending in a newline yields one more, empty line, because the search goes on after the
    // last newline. Empty text passes through once and gives one empty line.
    while (true) {
        const size_t newline = utf8.find('\n', start);
        wrapParagraph(f,
                      utf8.substr(start, newline == std::string::npos ? std::string::npos : newline - start),
                      style.wrapWidth, lines);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    const int lineSkip = std::max(1, TTF_FontLineSkip(f));
    std::vector<int> widths;
    // A wrap width fixes the picture's width even if the text is narrower, so alignment has a
    // stable box.
    int width = style.wrapWidth > 0 ? style.wrapWidth : 1;
    for (const std::string& line : lines) {
        widths.push_back(widthOf(f, line));
        if (style.wrapWidth <= 0) width = std::max(width, widths.back());
    }
    Image image(width, lineSkip * static_cast<int>(lines.size()));
    // The ink is rendered opaque and the style's alpha is multiplied in per pixel below: coverage
    // 128 with alpha 128 gives 128 * 128 / 255 = 64.
    const SDL_Color ink{style.color.r, style.color.g, style.color.b, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, lines[i].c_str(), ink);
        if (!rendered) continue;
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which
        // the copy loop relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        int x = 0;
        // For a 200 wide picture and a 150 wide line, centring gives x 25 and right alignment 50.
        // A line wider than the picture would go negative, so x is held at 0 and the line's end is
        // clipped.
        if (style.align == TextAlign::Center) x = (width - rgba->w) / 2;
        if (style.align == TextAlign::Right) x = width - rgba->w;
        x = std::max(0, x);
        const int y0 = static_cast<int>(i) * lineSkip;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h && y0 + y < image.height(); ++y) {
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int px = 0; px < rgba->w && x + px < width; ++px) {
                const uint8_t* p = row + px * 4;
                const uint8_t a = static_cast<uint8_t>(p[3] * style.color.a / 255);
                // Lines may overlap by a pixel or two; keep the more opaque ink.
                if (a > image.alphaAt(x + px, y0 + y)) image.setPixel(x + px, y0 + y, p[0], p[1], p[2], a);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    out = std::move(image);
    return true;
}

Texture* TextRenderer::renderToTexture(const std::string& utf8, const TextStyle& style) {
    Image image;
    if (!renderToImage(utf8, style, image)) return nullptr;
    // Text has no file to read back from, so it keeps its pixels.
    return Texture::createWithImage(image, true);
}

void TextRenderer::clearCache() {
    // Closes the fonts but leaves SDL_ttf running, so the next request simply opens its file
    // again.
    for (auto& entry : fonts_)
        TTF_CloseFont(entry.second);
    fonts_.clear();
}

} // namespace stage
