#pragma once

#include <string>
#include <vector>

// Checks the shipped content under the res folder: every id a table refers to exists, every file
// a table names exists, every hair the hair tools can make has a record, every tool's variants
// exist, the level curve rises, and the relations the rooms rely on hold. `placeholders` lists
// the pictures of "res/placeholders.json" (as "res/..." names) and the tools' hit-animation
// timelines not made yet.
struct ContentReport {
    std::vector<std::string> faults;
    std::vector<std::string> placeholders;
};

ContentReport checkContent();
