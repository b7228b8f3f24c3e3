/*
 * Declares the picture generators and the Output that is handed from one to the next by reference,
 * so the lists of written files build up across calls.
 */
#pragma once

#include "Draw.h"

#include <string>
#include <vector>

namespace artgen {

// Where the generators write, and what they wrote (res-relative), for the summary and the checks.
struct Output {
    std::string resDir;
    std::vector<std::string> written;
    std::vector<std::string> placeholders;

    void save(const Picture& picture, const std::string& relPath);
    // Only appends: nothing is written or checked, and a path noted twice is listed twice.
    void note(const std::string& relPath) { written.push_back(relPath); }
    // Records nothing, so a caller that writes to this path itself must also call note() with the
    // relative one.
    std::string path(const std::string& relPath) const { return resDir + "/" + relPath; }
};

void generateCommon(Output& out);
void generateParticles(Output& out);
void generateTitle(Output& out);
void generateCustomer(Output& out);
void generateDialogs(Output& out);
// Takes its target path directly and gets no Output to note it in.
void generateIcon(const std::string& path);
void generateItems(Output& out);
void generateRooms(Output& out);
void generateMenu(Output& out);
void generateHub(Output& out);
void generateSplash(Output& out);
void generateLucky(Output& out);
void generateSettings(Output& out);
void generateRewards(Output& out);
void generateSignin(Output& out);
void generateStudio(Output& out);
void generateMiniGames(Output& out);
void generateHitMouse(Output& out);
void generateFindCat(Output& out);

} // namespace artgen
