#pragma once

#include <string>
#include <vector>

// Checks the shipped content under the res folder: every id a table refers to exists, every file
// a table names exists (a file listed in "res/placeholders.json" may still be missing unless it
// is a picture), every hair the hair tools can make has a record, every tool's variants exist,
// the level curve rises, and the relations the rooms rely on hold.
struct ContentReport {
    std::vector<std::string> faults;
    std::vector<std::string> placeholders;
};

ContentReport checkContent();
