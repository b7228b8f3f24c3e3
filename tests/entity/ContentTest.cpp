/*
 * Runs checkContent over the shipped tables, which must give an empty report, and over altered
 * copies, which must give particular faults. Altered text is put into the document cache with
 * useTable before the check, so the checker reads it in place of the file. The altered cases
 * search for a piece of the fault text and so tolerate further faults in the report.
 */
#include "EntityTestSupport.h"

#include "Entity/ContentChecker.h"
#include "stage/base/Json.h"

#include <fstream>

using Content = EntityTest;

TEST_F(Content, ShippedContentHasNoFaults) {
    const ContentReport report = checkContent();
    // Adds one failure per entry, so a single run lists all the faults.
    for (const std::string& fault : report.faults)
        ADD_FAILURE() << fault;
    for (const std::string& placeholder : report.placeholders)
        ADD_FAILURE() << "still a placeholder: " << placeholder;
}

TEST_F(Content, ABrokenReferenceIsReported) {
    // The shipped tables with one tool naming a variant that does not exist and a hair record gone.
    std::ifstream in(testsupport::resDir() + "/Config/Item.json");
    std::string items((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"IconResID\": \"{161,";
    // The search text depends on the exact spacing in the shipped file. Without a match, replace
    // would be given npos and throw.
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
    // The single change to 9999 causes two faults, as the variant does not exist and the list no
    // longer starts with 161. The third comes from the empty hair table.
    EXPECT_TRUE(has("variant 9999 missing"));
    EXPECT_TRUE(has("first dye must be 161"));
    EXPECT_TRUE(has("no hair for direction 3 length 2 type 1 curl 0"));
}

// What the tool table says of a tool and its row in the item table must agree: each changed row
// is reported with the rule it breaks.
TEST_F(Content, AToolRowThatBreaksItsToolsRuleIsReported) {
    struct Case {
        int tool;
        const char* field;
        int value;
        const char* fault;
    } cases[] = {
        {1, "State", 0, "tool 1: \"State\" must be 1"},
        {44, "ProcessID", 2, "tool 44: \"ProcessID\" must be 8"},
        {16, "UnlockLevel", 3, "tool 16: must be owned from the start"},
        {27, "IsMultiple", 0, "tool 27: a tool with variants needs \"IsMultiple\" 1"},
        {19, "BrushOrEraser", 1, "tool 19: a remover paints type 1 with the eraser"},
        {7, "GraphicsType", -1, "tool 7: a hair tool needs \"GraphicsType\" 0 or 1"},
    };
    std::ifstream in(testsupport::resDir() + "/Config/Item.json");
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Parsed again from the shipped text for each case, so one broken row never carries over
        // into the next.
        rapidjson::Document items;
        items.Parse(shipped.c_str(), shipped.size());
        ASSERT_TRUE(items.IsArray());
        for (auto& row : items.GetArray())
            if (row["ID"].GetInt() == c.tool) row[c.field].SetInt(c.value);
        // useTable takes text, so the changed document is written back to JSON first.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        items.Accept(writer);
        useTable("res/Config/Item.json", text.GetString());
        const ContentReport report = checkContent();
        bool found = false;
        for (const std::string& f : report.faults)
            found = found || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found);
    }
}
