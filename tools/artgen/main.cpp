// artgen: draws Tressmoor's pictures, atlases and skeletons into a res/ folder.
//   artgen RES_DIR [ICON_PATH]
// The icon goes to RES_DIR/../host/desktop/tressmoor.png unless ICON_PATH is given. Output is
// deterministic: the same inputs give byte-identical files.

#include "Generators.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace artgen {

void Output::save(const Picture& picture, const std::string& relPath) {
    picture.save(path(relPath));
    written.push_back(relPath);
}

} // namespace artgen

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: artgen RES_DIR [ICON_PATH]\n");
        return 2;
    }
    artgen::Output out;
    out.resDir = argv[1];
    const std::string icon = argc == 3 ? argv[2] : out.resDir + "/../host/desktop/tressmoor.png";

    artgen::generateCommon(out);
    artgen::generateParticles(out);
    artgen::generateTitle(out);
    artgen::generateCustomer(out);
    artgen::generateDialogs(out);
    artgen::generateItems(out);
    artgen::generateRooms(out);
    artgen::generateMenu(out);
    artgen::generateHub(out);
    artgen::generateLucky(out);
    artgen::generateSplash(out);
    artgen::generateSettings(out);
    artgen::generateRewards(out);
    artgen::generateSignin(out);
    artgen::generateStudio(out);
    artgen::generateMiniGames(out);
    artgen::generateHitMouse(out);
    artgen::generateFindCat(out);
    artgen::generateIcon(icon);

    // Pictures that other generators have not drawn yet stay listed by hand in the manifest;
    // this generator only reports what it wrote.
    std::sort(out.written.begin(), out.written.end());
    for (const auto& f : out.written)
        std::printf("%s\n", f.c_str());
    std::printf("%zu files written, icon %s\n", out.written.size(), icon.c_str());
    return 0;
}
