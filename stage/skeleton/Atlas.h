#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/render/Texture.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace stage {

struct AtlasPage {
    std::string name; // file name as written in the atlas
    std::string path; // resolved beside the atlas file
    int width = 0;
    int height = 0;
    RefPtr<Texture> texture; // null when no texture loader is set or the picture is missing
};

// One picture packed into a page. Pixel values are as written in the atlas; `rotate` means the
// picture is stored turned 90 degrees clockwise, so it covers height x width pixels of the page.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;          // top-left corner in the page
    int width = 0, height = 0; // packed size, unrotated
    int origWidth = 0, origHeight = 0;
    int offsetX = 0, offsetY = 0; // from the original's bottom-left to the packed part's bottom-left
    int index = -1;
    bool rotate = false;
    float u = 0, v = 0, u2 = 0, v2 = 0; // page coordinates 0..1 from the top left
};

// Reader of the text atlas format (pages, then their regions). Geometry never needs the GPU: page
// textures come through the loader, which the render module provides.
class Atlas : public Ref {
  public:
    using TextureLoader = std::function<Texture*(const std::string& path)>;
    // Loads page pictures for every atlas read afterwards (by default each page on its own); an
    // empty loader skips the pictures.
    static void setTextureLoader(TextureLoader loader);

    // Null (and one log line) on a missing or malformed file.
    static Atlas* create(const std::string& file);
    // `dir` is the folder page names are resolved against ("" or ending in '/').
    static Atlas* createWithData(const char* data, size_t size, const std::string& dir,
                                 const std::string& nameForLog);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(const std::string& name) const;
    Texture* textureOf(const AtlasRegion& region) const;

  private:
    Atlas() = default;
    bool parse(const char* data, size_t size, const std::string& dir, std::string& error);
    void loadTextures(const std::string& nameForLog);

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace stage
