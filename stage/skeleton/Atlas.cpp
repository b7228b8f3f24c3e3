/*
 * Reads a text atlas into pages and regions, turns pixel rectangles into page coordinates and
 * fetches a texture for each page. The order is fixed: the whole text is parsed and checked first,
 * and pictures are loaded only once that succeeds, so a malformed atlas costs no texture load. A
 * region refers to its page by index, and lookups hand out pointers into the region list, which
 * does not change after parsing. The picture loader is one process-wide function shared by all
 * atlases.
 */
#include "stage/skeleton/Atlas.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"

#include <charconv>
#include <string_view>

namespace stage {

namespace {

// Pages come through the texture cache: every skeleton made from the same atlas shares one
// decoded page, and a page still cached when the next one is made is not read again. A missing
// page is the atlas's to report.
Texture* loadPageTexture(const std::string& path) {
    if (!FileUtils::getInstance()->isFileExist(path)) return nullptr;
    return TextureCache::getInstance()->addImage(path);
}

// The function-local static is built on first use, so the loader can be replaced even during
// static initialisation elsewhere. An atlas uses whichever loader is set when its pictures are
// loaded; atlases made earlier keep the textures they have.
Atlas::TextureLoader& textureLoader() {
    static Atlas::TextureLoader loader = loadPageTexture;
    return loader;
}

// Strips '\r' at the back as well, so a file with CRLF line ends reads like one with LF. The
// result is a view into the same characters and must not outlive them.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "a, b" or "a,b" into two integers in a sane pixel range.
bool parsePair(std::string_view value, int& a, int& b) {
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view first = trim(value.substr(0, comma));
    const std::string_view second = trim(value.substr(comma + 1));
    auto one = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole part must be a number, so "12px" fails. The 65536 limit keeps later sums such
        // as x + width far from int overflow.
        return ec == std::errc() && end == s.data() + s.size() && out >= -65536 && out <= 65536;
    };
    return one(first, a) && one(second, b);
}

bool parseInt(std::string_view value, int& out) {
    if (value.empty()) return false;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && end == value.data() + value.size();
}

// Page names come from the file: keep them inside the atlas's folder.
bool isSafePageName(std::string_view name) {
    // Compares whole path segments: "a/../b" is refused, while "a..b/c" passes because no segment
    // is exactly "..". A backslash is refused outright, since the scan below splits only on '/'.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Keeps the slash so that a page name can be appended directly: "ui/hero.atlas" gives "ui/", and a
// bare "hero.atlas" gives "".
std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

void Atlas::setTextureLoader(TextureLoader loader) {
    textureLoader() = std::move(loader);
}

Atlas* Atlas::create(const std::string& file) {
    if (!FileUtils::getInstance()->isFileExist(file)) {
        STAGE_LOG_WARN("atlas missing: %s", file.c_str());
        return nullptr;
    }
    const std::string text = FileUtils::getInstance()->getStringFromFile(file);
    return createWithData(text.data(), text.size(), folderOf(file), file);
}

Atlas* Atlas::createWithData(const char* data, size_t size, const std::string& dir,
                             const std::string& nameForLog) {
    auto* atlas = new Atlas();
    std::string error;
    // On failure the half-filled atlas is released here and the caller gets null. On success it is
    // autoreleased, so a caller that wants to keep it must retain it.
    if (!atlas->parse(data, size, dir, error)) {
        STAGE_LOG_WARN("atlas %s unreadable: %s", nameForLog.c_str(), error.c_str());
        atlas->release();
        return nullptr;
    }
    atlas->loadTextures(nameForLog);
    atlas->autorelease();
    return atlas;
}

// Walks the text line by line as a small state machine. A line without a colon names a page when
// none is open and a region otherwise; a line with a colon sets a value on the current region, or
// on the page while no region has begun. It stops at the first bad line with the reason in
// `error`, leaving the lists partly filled, so the atlas must then be dropped.
bool Atlas::parse(const char* data, size_t size, const std::string& dir, std::string& error) {
    const std::string_view text(data, size);
    if (text.find('\0') != std::string_view::npos) {
        error = "not a text file";
        return false;
    }
    bool pageOpen = false; // a blank line closes a page's region list
    AtlasRegion* region = nullptr;
    // Separate flags are needed because 0, 0 is a valid position and so cannot mark a missing xy
    // line.
    bool regionHasXy = false, regionHasSize = false, regionHasOrig = false;

    // Checks the region just read and derives its page coordinates once its last key is in. It
    // must run before another region is appended, since a growing vector would leave `region`
    // dangling. Clearing the pointer at the end makes a second call do nothing.
    auto finishRegion = [&]() -> bool {
        if (!region) return true;
        if (!regionHasXy || !regionHasSize) {
            error = "region " + region->name + " lacks xy or size";
            return false;
        }
        // Without an orig line the picture counts as untrimmed, so its original size is the packed
        // size.
        if (!regionHasOrig) {
            region->origWidth = region->width;
            region->origHeight = region->height;
        }
        const AtlasPage& page = pages_[static_cast<size_t>(region->page)];
        // A rotated picture swaps its sides on the page: width 30, height 50 at 10, 0 on a 100 x
        // 100 page covers 50 x 30 pixels, giving u 0.1, u2 0.6, v 0 and v2 0.3.
        const int w = region->rotate ? region->height : region->width;
        const int h = region->rotate ? region->width : region->height;
        // Passing this also proves that the page has a positive size, since x + w is at least 1,
        // so the divisions below cannot divide by zero.
        if (region->x < 0 || region->y < 0 || region->width <= 0 || region->height <= 0 ||
            region->x + w > page.width || region->y + h > page.height) {
            error = "region " + region->name + " lies outside its page";
            return false;
        }
        if (region->origWidth <= 0 || region->origHeight <= 0) {
            error = "region " + region->name + " has no original size";
            return false;
        }
        region->u = static_cast<float>(region->x) / static_cast<float>(page.width);
        region->v = static_cast<float>(region->y) / static_cast<float>(page.height);
        region->u2 = static_cast<float>(region->x + w) / static_cast<float>(page.width);
        region->v2 = static_cast<float>(region->y + h) / static_cast<float>(page.height);
        region = nullptr;
        return true;
    };
    // Runs at a blank line, before a new page and at the end of the text, and may run twice for
    // one page. A page without regions has its size checked only here.
    auto finishPage = [&]() -> bool {
        if (!finishRegion()) return false;
        if (!pages_.empty() && (pages_.back().width <= 0 || pages_.back().height <= 0)) {
            error = "page " + pages_.back().name + " has no size";
            return false;
        }
        return true;
    };

    size_t pos = 0;
    // The `<=` lets an empty last line through; after the final line pos is size + 1 and the loop
    // stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) {
            if (pageOpen && !finishPage()) return false;
            pageOpen = false;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!pageOpen) {
                if (!finishPage()) return false;
                if (!isSafePageName(line)) {
                    error = "page name " + std::string(line) + " leaves the atlas folder";
                    return false;
                }
                AtlasPage page;
                page.name = std::string(line);
                page.path = dir + page.name;
                pages_.push_back(std::move(page));
                pageOpen = true;
            } else {
                if (!finishRegion()) return false;
                regions_.emplace_back();
                region = &regions_.back();
                region->name = std::string(line);
                region->page = static_cast<int>(pages_.size()) - 1;
                regionHasXy = regionHasSize = regionHasOrig = false;
            }
            continue;
        }
        if (!pageOpen) {
            error = "key before any page: " + std::string(line);
            return false;
        }
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        // Stays true for keys not handled below, so unknown keys are skipped and do not fail the
        // atlas.
        bool ok = true;
        if (!region) {
            AtlasPage& page = pages_.back();
            if (key == "size") ok = parsePair(value, page.width, page.height);
            // format, filter and repeat only matter to a GPU upload; SDL picks its own.
        } else if (key == "xy") {
            ok = parsePair(value, region->x, region->y);
            regionHasXy = true;
        } else if (key == "size") {
            ok = parsePair(value, region->width, region->height);
            regionHasSize = true;
        } else if (key == "orig") {
            ok = parsePair(value, region->origWidth, region->origHeight);
            regionHasOrig = true;
        } else if (key == "offset") {
            ok = parsePair(value, region->offsetX, region->offsetY);
        } else if (key == "index") {
            ok = parseInt(value, region->index);
        } else if (key == "rotate") {
            // Only a quarter turn or none is accepted; another angle, such as 180, fails the
            // parse.
            if (value == "true" || value == "90")
                region->rotate = true;
            else if (value == "false" || value == "0")
                region->rotate = false;
            else
                ok = false;
        }
        if (!ok) {
            error = "bad value in line: " + std::string(line);
            return false;
        }
    }
    // The text may end without a blank line, leaving the last page and region still to be checked.
    if (!finishPage()) return false;
    if (pages_.empty()) {
        error = "no page";
        return false;
    }
    return true;
}

void Atlas::loadTextures(const std::string& nameForLog) {
    const TextureLoader& loader = textureLoader();
    // Calling an empty std::function would throw, so an unset loader leaves the page textures
    // null.
    if (!loader) return;
    for (AtlasPage& page : pages_) {
        // A missing picture does not fail the atlas: its regions stay usable for geometry and the
        // texture stays null.
        page.texture = loader(page.path);
        if (!page.texture)
            STAGE_LOG_WARN("atlas %s: page picture missing: %s", nameForLog.c_str(), page.path.c_str());
    }
}

// Linear search in file order, so the first of several regions with the same name wins. The
// pointer is valid as long as the atlas lives.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

Texture* Atlas::textureOf(const AtlasRegion& region) const {
    if (region.page < 0 || static_cast<size_t>(region.page) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(region.page)].texture.get();
}

} // namespace stage
