/*
 * Builds config tables from short JSON texts, or from altered copies of the shipped problem table,
 * and checks which records survive and which log lines appear. JSON is parsed through JsonReader
 * into a rapidjson document, and the table's constructor turns that document into records.
 * Expected log lines are counted by ExpectLog guards, which have to exist before the step that
 * writes the lines, so they are declared ahead of the load or lookup. The fixture empties the
 * document cache around a test, so text parsed under one path does not reach the next test.
 */
#include "EntityTestSupport.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/Hair.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Level.h"
#include "Entity/Monster.h"

#include "stage/base/Json.h"

#include <functional>
#include <optional>

namespace {

// The new table carries its creator's reference and the RefPtr takes another. The release gives
// back the first, so the table lives exactly as long as the returned pointer and its copies. The
// document stays with JsonReader and is not freed here.
template <typename T> stage::RefPtr<T> tableFrom(const char* path, const std::string& json) {
    rapidjson::Document* doc = JsonReader::instance()->openFromMemory(path, json);
    stage::RefPtr<T> table(new T(*doc));
    table->release();
    return table;
}

} // namespace

using ConfigTables = EntityTest;

// The two records differ only in Experience, so reading back 10 rather than 99 shows which one
// won. The later record is dropped, not merged.
TEST_F(ConfigTables, TheFirstRecordOfAnIdIsKept) {
    testsupport::ExpectLog again("Level.json: id 2 appears again");
    auto levels = tableFrom<LevelList>("Level.json", R"([{"Level":2,"Experience":10,"MaxEX":1,"MaxGlob":2},
        {"Level":2,"Experience":99,"MaxEX":1,"MaxGlob":2}])");
    ASSERT_NE(levels->getLevelByID(2), nullptr);
    EXPECT_EQ(levels->getLevelByID(2)->Experience, 10);
    EXPECT_EQ(levels->records().size(), 1u);
    EXPECT_EQ(levels->getLevelByID(3), nullptr);
    EXPECT_EQ(again.count(), 1);
}

// Ids the game can never look up, and text it cannot draw, are said, not silently dropped.
TEST_F(ConfigTables, UnusableIdsAndTextAreSaidOnce) {
    struct Case {
        const char* what;
        std::string json;
        const char* line;
        size_t records;
    };
    // The first two cases pair a bad id with one at the edge of the range, 44 or 0, so a count of
    // 1 shows that the edge itself is accepted. In the third, byte C3 opens a two-byte UTF-8
    // sequence that 28 cannot continue. That spoils the name but not the record, which still
    // counts.
    const Case cases[] = {
        {"id past the tools", R"([{"ID":2147483647},{"ID":44}])",
         "Item.json: id 2147483647 is outside 0 to 44", 1},
        {"negative id", R"([{"ID":-3},{"ID":0}])", "Item.json: id -3 is outside 0 to 44", 1},
        {"name not UTF-8", "[{\"ID\":5,\"Name\":\"\xC3\x28\"}]", "record 5 has missing or wrong-typed keys",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ExpectLog guard(c.line);
        testsupport::ExpectLog others("missing or wrong-typed keys"); // the small records lack most keys
        auto items = tableFrom<ItemList>("Item.json", c.json);
        EXPECT_GE(guard.count(), 1);
        EXPECT_EQ(items->records().size(), c.records);
    }
    testsupport::ExpectLog room("names room 2147483647, which is no room");
    testsupport::ExpectLog keys("missing or wrong-typed keys");
    // The unusable room comes first in the array, so finding a problem in room 0 shows that
    // loading goes on past it.
    auto monsters = tableFrom<MonsterList>(
        "Monster0.json", R"([{"SceneID":2147483647,"Type":0,"ID":1},{"SceneID":0,"Type":0,"ID":1}])");
    EXPECT_EQ(room.count(), 1);
    EXPECT_EQ(monsters->getMonsterType(2147483647), nullptr);
    EXPECT_NE(monsters->getMonsters(0, 0), nullptr);
}

// The shipped problem table shifted as a whole: problem ids the game never looks up stay silent,
// kinds and tools the game does not have are said in one line each, however many problems share them.
TEST_F(ConfigTables, ProblemsNoToolCanFinishAreSaidInOneLine) {
    const rapidjson::Document* shipped = JsonReader::instance()->open(ConfigDataCenter::MONSTER);
    ASSERT_TRUE(shipped->IsArray());
    // With a single problem, one line per problem and one line per table would look the same.
    ASSERT_GT(shipped->Size(), 1u);
    { MonsterList plain(*shipped); } // the shipped table says nothing
    struct Case {
        const char* what;
        // The allocator is passed along because SetString copies its text into the document's own
        // memory. Shifts that only change numbers ignore it.
        std::function<void(rapidjson::Value&, rapidjson::Document::AllocatorType&)> shift;
        const char* line; // null: nothing to say
    };
    // The expected lines follow from the first element, whose type is 0: 2147483647 - 25 + 0 gives
    // 2147483622, and 0 - 1000 gives -1000. The additions stay inside int only while the shipped
    // ids are at most 6 and the types at most 25. In "{0,-2}" tool 0 is valid, so the line has to
    // name -2.
    const Case cases[] = {
        {"problem ids to INT_MAX",
         [](rapidjson::Value& m, auto&) { m["ID"] = 2147483647 - 6 + m["ID"].GetInt(); }, nullptr},
        {"problem ids negative", [](rapidjson::Value& m, auto&) { m["ID"] = -m["ID"].GetInt(); }, nullptr},
        {"types to INT_MAX",
         [](rapidjson::Value& m, auto&) { m["Type"] = 2147483647 - 25 + m["Type"].GetInt(); },
         "problems have a type outside -1 to 26 (first element 0, type 2147483622)"},
        {"types negative", [](rapidjson::Value& m, auto&) { m["Type"] = m["Type"].GetInt() - 1000; },
         "problems have a type outside -1 to 26 (first element 0, type -1000)"},
        {"tools to INT_MAX",
         [](rapidjson::Value& m, auto& alloc) { m["ItemType"].SetString("{2147483647,2147483646}", alloc); },
         "problems name tools outside 0 to 44 (first element 0, tool 2147483647)"},
        {"tools negative", [](rapidjson::Value& m, auto& alloc) { m["ItemType"].SetString("{0,-2}", alloc); },
         "problems name tools outside 0 to 44 (first element 0, tool -2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document table;
        // The shifts work on a deep copy, which keeps the cached shipped document unchanged for
        // the next case.
        table.CopyFrom(*shipped, table.GetAllocator());
        for (auto& m : table.GetArray())
            c.shift(m, table.GetAllocator());
        // A guard exists only for cases that expect a line, hence the optional. Since the shift
        // touches all elements, the line must open with the size of the whole table.
        std::optional<testsupport::ExpectLog> guard;
        if (c.line)
            guard.emplace(std::string("Monster0.json: ") + std::to_string(table.Size()) + " " + c.line);
        MonsterList monsters(table);
        if (guard) EXPECT_EQ(guard->count(), 1);
        size_t kept = 0;
        // Problems are grouped by room and then by type, and shifted types land in new groups. The
        // total over all lists is therefore compared, not one lookup.
        for (const auto& [room, types] : monsters.rooms())
            for (const auto& [type, list] : types)
                kept += list.size();
        EXPECT_EQ(kept, table.Size()); // the problems are still made
    }
}

// A table copied over and over names its first faults and counts the rest, on each reading.
TEST_F(ConfigTables, ACopiedTableSaysItsFirstLinesAndCountsTheRest) {
    std::string json = "[";
    // The first record is kept and the other 999 repeat its id. Twenty of them get a line of their
    // own, which leaves 979 for the summary line.
    for (int i = 0; i < 1000; ++i)
        json += std::string(i ? "," : "") + R"({"Level":1,"Experience":0,"MaxEX":5,"MaxGlob":9})";
    json += "]";
    // The second reading expects the same counts, so the allowance of twenty lines must start
    // afresh for each table built.
    for (int reading = 0; reading < 2; ++reading) {
        testsupport::ExpectLog again("Level.json: id 1 appears again");
        testsupport::ExpectLog rest("Level.json: 979 more lines about its records left out");
        auto levels = tableFrom<LevelList>("Level.json", json);
        EXPECT_EQ(levels->records().size(), 1u);
        EXPECT_EQ(again.count(), 20);
        EXPECT_EQ(rest.count(), 1);
    }
}

TEST_F(ConfigTables, DamagedFilesGiveTheFallbackAndOneLine) {
    // Kept in a variable of its own because the case below stores just its c_str() pointer, which
    // is valid only while this string lives.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    struct Case {
        const char* name;
        const char* json; // null: no such file
        const char* line;
        size_t records;
    };
    // Zero records means the file as a whole, or the record's id, was unusable. A record with a
    // good id survives damage to its other keys, and one line names all of those keys: "lots" and
    // 5.5 are both refused as integers, giving "Experience MaxEX". A bad element does not stop the
    // ones after it.
    const Case cases[] = {
        {"missing file", nullptr, "missing file", 0},
        {"empty", "", "does not parse", 0},
        {"truncated", R"([{"Level":1,"Experience":0,)", "does not parse", 0},
        {"not an array", R"({"Level":1})", "not an array", 0},
        {"element not an object", R"([3, {"Level":1,"Experience":0,"MaxEX":5,"MaxGlob":9}])", "not an object",
         1},
        {"id missing", R"([{"Experience":0,"MaxEX":5,"MaxGlob":9}])", "no integer \"Level\"", 0},
        {"id wrong type", R"([{"Level":"1","Experience":0,"MaxEX":5,"MaxGlob":9}])", "no integer \"Level\"",
         0},
        {"key missing", R"([{"Level":1,"MaxEX":5,"MaxGlob":9}])", "Experience", 1},
        {"key wrong type", R"([{"Level":1,"Experience":"lots","MaxEX":5.5,"MaxGlob":9}])", "Experience MaxEX",
         1},
        {"nested 300 000 deep", deep.c_str(), "deeper than 64", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader::instance()->purgeAll();
        // Set before the document is opened, so it counts lines from parsing as well as those from
        // building the table.
        testsupport::ExpectLog guard(c.line);
        rapidjson::Document* doc =
            c.json ? JsonReader::instance()->openFromMemory("res/Config/Level.json", c.json)
                   : JsonReader::instance()->open("res/Config/NoSuchTable.json");
        // The pointer is dereferenced without a check, so even a missing or unparsable file must
        // yield a document, from which the table comes out empty.
        LevelList levels(*doc);
        EXPECT_EQ(guard.count(), 1);
        EXPECT_EQ(levels.records().size(), c.records);
        // Cases without records have no level 1 to look up. In the others MaxGlob is intact in the
        // text, so reading 9 shows that a damaged key does not spoil its neighbours.
        if (c.records) {
            EXPECT_EQ(levels.getLevelByID(1)->MaxGlob, 9);
            EXPECT_EQ(levels.getLevelByID(1)->Experience, 0); // a damaged field keeps its default
        }
    }
}

TEST_F(ConfigTables, ListAndRectangleKeysUseTheBraceForms) {
    testsupport::ExpectLog guard("Item.json: record 7 has missing");
    auto items = tableFrom<ItemList>("Item.json", R"([{"ID":7,"IconResID":"{161,162}","Trigger":"{1,2,30,40}",
        "SoundID":"{3,105,-1}","AniID":"{}"}])");
    const Item* item = items->getItemByID(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IconResID, (std::vector<int>{161, 162}));
    // The last two of the four numbers are the size, so "{1,2,30,40}" gives 30 by 40.
    EXPECT_EQ(item->Trigger.size, stage::Size(30, 40));
    // Starts at a value no lookup here should give, so the 0 expected below proves that getSoundID
    // wrote to it.
    int group = -7;
    EXPECT_EQ(item->getSoundID(0, group), 3);
    EXPECT_EQ(group, 0);
    // The entry 105 is split into group 1 and sound 5, while the plain 3 above belongs to group 0.
    EXPECT_EQ(item->getSoundID(1, group), 5);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(item->getSoundID(2, group), -1);
    {
        // Index 3 is just past the three sounds, and "{}" makes an empty list, so index 0 is
        // already outside it. Both lookups answer -1 and log one line each.
        testsupport::ExpectLog outside("Item.cpp function:");
        EXPECT_EQ(item->getSoundID(3, group), -1);
        EXPECT_EQ(item->getAniID(0), -1);
        EXPECT_EQ(outside.count(), 2);
    }
}

TEST_F(ConfigTables, ToolsByLevelAccumulateAcrossCalls) {
    testsupport::ExpectLog partial("missing or wrong-typed");
    auto items = tableFrom<ItemList>("Item.json", R"([{"ID":0,"UnlockLevel":0},{"ID":1,"UnlockLevel":3},
        {"ID":2,"UnlockLevel":3}])");
    // The order of these calls matters. Level 3 collects tools 1 and 2, level 0 then adds tool 0
    // to the same list, and level 9 matches nothing but still returns the three gathered so far.
    EXPECT_EQ(items->getItemBylevel(3).size(), 2u);
    EXPECT_EQ(items->getItemBylevel(0).size(), 3u);
    EXPECT_EQ(items->getItemBylevel(9).size(), 3u);
}

TEST_F(ConfigTables, HairLookupsSearchGroupZeroInFileOrder) {
    auto hairs = tableFrom<HairList>("Hair.json", R"([
        {"ID":1,"name":"a","Image":"a.png","Direction":3,"LeveUnlock":0,"length":2,"type":1,"UnDabo":0,"UnColor":1,"Scence":0,"SpineID":"{}"},
        {"ID":2,"name":"b","Image":"b.png","Direction":3,"LeveUnlock":0,"length":2,"type":1,"UnDabo":0,"UnColor":1,"Scence":0,"SpineID":"{}"},
        {"ID":9,"name":"c","Image":"c.png","Direction":3,"LeveUnlock":0,"length":3,"type":1,"UnDabo":0,"UnColor":1,"Scence":1,"SpineID":"{}"}])");
    // Records 1 and 2 differ only in ID, name and image, so both fit this search and file order
    // decides.
    EXPECT_EQ(hairs->gethairs(1, 3, 2, 0)->ID, 1);
    EXPECT_EQ(hairs->gethairs(1, 3, 3, 0), nullptr); // only in group 1
    // Record 9 is in the file, but its "Scence" is 1, and the lookup by id searches group 0 as
    // well.
    EXPECT_EQ(hairs->gethairID(9), nullptr);
    EXPECT_EQ(hairs->gethairID(2)->Image, "b.png");
}

TEST_F(ConfigTables, RemovingTheLastProblemOfARoomRemovesTheRoom) {
    // A printf format whose three %d take room, type and id. The remaining keys are filled in so
    // that the rows load without lines about missing keys.
    const char* row =
        R"({"SceneID":%d,"Type":%d,"ItemType":"{0}","ID":%d,"DefaultPic":"NA","GraphicsBoardMode":-1,
        "BrushImg":"NA","ImageID":"{}","Pos":"{0,0}","Visible":1,"DoneNum":1,"Flag":0,"Rotation":0,"Scale":10,
        "AniID":-1,"AddType":1,"Zorder":8,"ProcessId":"{2}"})";
    auto rowText = [row](int room, int type, int id) {
        char buf[600];
        // snprintf cuts off at the buffer's size, so a template grown past 599 characters would
        // give broken JSON.
        std::snprintf(buf, sizeof buf, row, room, type, id);
        return std::string(buf);
    };
    auto monsters =
        tableFrom<MonsterList>("Monster0.json", "[" + rowText(0, 0, 1) + "," + rowText(0, 0, 1) + "," +
                                                    rowText(0, 2, 5) + "," + rowText(1, 6, 1) + "]");
    ASSERT_NE(monsters->getMonsters(0, 0), nullptr);
    EXPECT_EQ(monsters->getMonsters(0, 0)->size(), 2u); // problems are kept in file order, ids repeat
    // Takes away both problems with id 1, not just the first. The emptied type then answers null,
    // while room 0 remains because type 2 still has a problem.
    monsters->removeMonster(0, 0, 1);
    EXPECT_EQ(monsters->getMonsters(0, 0), nullptr);
    ASSERT_NE(monsters->getMonsterType(0), nullptr);
    // This overload finds the problem by its pointer. It was the last one in room 0, so the type
    // and the room go together, and room 1 is untouched.
    monsters->removeMonster((*monsters->getMonsters(0, 2))[0].get());
    EXPECT_EQ(monsters->getMonsterType(0), nullptr);
    EXPECT_NE(monsters->getMonsterType(1), nullptr);
    monsters->removeMonster(5, 5, 5); // nothing there: nothing happens
}

TEST_F(ConfigTables, MessageTextsFollowTheLanguageFlag) {
    // The text has to be in the document cache before the messages are first read. Its first
    // record holds the texts for flag 0, its second those for flag 1.
    useTable(ConfigDataCenter::MESSAGE_BOX, R"([{"Item3":"Not enough coins"},{"Item3":"金币不够"}])");
    struct Case {
        int flag;
        const char* text;
    };
    Player* player = startPlayer();
    // Flag 2 has no record of its own and falls back to the first. The table is not reloaded
    // between flags, so the player's flag must be consulted on each call.
    for (const Case& c : {Case{0, "Not enough coins"}, Case{1, "金币不够"}, Case{2, "Not enough coins"}}) {
        player->languageFlag = c.flag;
        EXPECT_EQ(ConfigDataCenter::instance()->messageText("Item3"), c.text) << c.flag;
    }
    testsupport::ExpectLog guard("no text \"Item99\"");
    EXPECT_EQ(ConfigDataCenter::instance()->messageText("Item99"), "");
    EXPECT_EQ(guard.count(), 1);
}
