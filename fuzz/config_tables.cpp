// Feeds bytes as each configuration table and builds the table from them.
#include "Entity/Ani.h"
#include "Entity/CommonData.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/Hair.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/JsonReader.h"
#include "Entity/Level.h"
#include "Entity/Lucky.h"
#include "Entity/Monster.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "stage/base/Json.h"
#include "stage/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Opens the text under the table's own path, builds the table from the parsed document and lets it
// go. The document stays with the reader, which is why nothing here deletes it.
template <typename T> void load(const char* path, const std::string& text) {
    rapidjson::Document* doc = JsonReader::instance()->openFromMemory(path, text);
    auto* table = new T(*doc);
    // Gives back the reference that new created.
    table->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same text goes to each table type in turn, so a table also meets records shaped for
    // another one.
    load<CommonDataList>(ConfigDataCenter::COMMON_DATA, text);
    load<ItemSubMenuList>(ConfigDataCenter::ITEM_SUB_MENU, text);
    load<AniList>(ConfigDataCenter::ANI, text);
    load<RoleList>(ConfigDataCenter::ROLE, text);
    load<RandomDataList>(ConfigDataCenter::RANDOM_DATA, text);
    load<LuckyList>(ConfigDataCenter::LUCKY, text);
    load<LevelList>(ConfigDataCenter::LEVEL, text);
    load<RoleSpineList>(ConfigDataCenter::ROLE_SPINE, text);
    {
        // Items are built by hand instead of through load, because the lookups need the table
        // alive.
        rapidjson::Document* doc = JsonReader::instance()->openFromMemory(ConfigDataCenter::ITEM, text);
        auto* items = new ItemList(*doc);
        items->getItemBylevel(1);
        for (const auto& [id, item] : items->records()) {
            int group = 0;
            // Index 0 is asked for only when the list has an entry.
            if (!item->SoundID.empty()) item->getSoundID(0, group);
            if (!item->AniID.empty()) item->getAniID(0);
        }
        items->release();
    }
    {
        rapidjson::Document* doc = JsonReader::instance()->openFromMemory(ConfigDataCenter::HAIR, text);
        auto* hairs = new HairList(*doc);
        // The lookups use fixed arguments, so they must cope with a table that has no matching
        // hair, or none at all.
        hairs->gethairs(1, 3, 2, 0);
        hairs->gethairID(1);
        hairs->release();
    }
    {
        rapidjson::Document* doc = JsonReader::instance()->openFromMemory(ConfigDataCenter::MONSTER, text);
        auto* monsters = new MonsterList(*doc);
        monsters->removeMonster(0, 0, 1);
        monsters->release();
    }
    // Comes last, once the tables built from the reader's documents have been released.
    JsonReader::instance()->purgeAll();
    return 0;
}
