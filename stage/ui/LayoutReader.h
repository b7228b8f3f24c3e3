#pragma once

#include <string>

namespace stage {
class Node;
namespace ui {
class Timeline;

// Builds node trees from layout files (format in docs/formats.md). The name is the game's:
// "hair.csb", "res/person_2.csb", "Minigames_ch/Mini_UI_List.json", resolved through the file
// search paths. Parsed files are kept, so every further load of the same name only builds a
// new, independent tree.
class LayoutReader {
  public:
    // Autoreleased root; null with one log line when the file is missing or not a layout.
    static Node* createNode(const std::string& file);
    // Autoreleased timeline holding the file's animations; null with one log line as above.
    // Run it on a tree of the same file: root->runAction(timeline).
    static Timeline* createTimeline(const std::string& file);
    // Builds a tree from a document in memory; `source` names it in log lines.
    static Node* createNodeFromString(const std::string& json, const std::string& source);
    // The animations of a document in memory; null with one log line when it is not a layout or
    // its animations are malformed.
    static Timeline* createTimelineFromString(const std::string& json, const std::string& source);
    static void purgeCache();
};

} // namespace ui
} // namespace stage
