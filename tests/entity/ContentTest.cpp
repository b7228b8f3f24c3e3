#include "EntityTestSupport.h"

#include "Entity/ContentChecker.h"

#include <fstream>

using Content = EntityTest;

TEST_F(Content, ShippedContentHasNoFaults) {
    const ContentReport report = checkContent();
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    for (const std::string& placeholder : report.placeholders) ADD_FAILURE() << "still a placeholder: " << placeholder;
}

TEST_F(Content, ABrokenReferenceIsReported) {
    // The shipped tables with one tool naming a variant that does not exist and a hair record gone.
    std::ifstream in(testsupport::resDir() + "/Config/Item.json");
    std::string items((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"IconResID\": \"{161,";
    ASSERT_NE(items.find(from), std::string::npos);
    items.replace(items.find(from), from.size(), "\"IconResID\": \"{9999,");
    useTable("res/Config/Item.json", items);
    useTable("res/Config/Hair.json", "[]");
    const ContentReport report = checkContent();
    auto has = [&report](const std::string& text) {
        for (const std::string& f : report.faults)
            if (f.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("variant 9999 missing"));
    EXPECT_TRUE(has("first dye must be 161"));
    EXPECT_TRUE(has("no hair for direction 3 length 2 type 1 curl 0"));
}
