/*
 * Hands out the parsed configuration documents by reference: each getter passes its path constant
 * to the JsonReader, which keeps the documents, so nothing is copied here. Message texts go
 * further, from the document to the element for the player's language and then to a single string.
 */
#include "Entity/ConfigDataCenter.h"

#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
#include "Entity/Player.h"
#include "stage/core/Log.h"

#include "stage/base/Json.h"

namespace {
rapidjson::Value& openDocument(const char* path) {
    return *JsonReader::instance()->open(path);
}
} // namespace

ConfigDataCenter::~ConfigDataCenter() {
    // The reader may already be gone at teardown, so it is purged only while its instance exists.
    if (JsonReader::hasInstance()) JsonReader::instance()->purgeAll();
}

rapidjson::Value& ConfigDataCenter::CommonData() {
    return openDocument(COMMON_DATA);
}
rapidjson::Value& ConfigDataCenter::ItemSubMenu() {
    return openDocument(ITEM_SUB_MENU);
}
rapidjson::Value& ConfigDataCenter::item() {
    return openDocument(ITEM);
}
rapidjson::Value& ConfigDataCenter::animation() {
    return openDocument(ANI);
}
rapidjson::Value& ConfigDataCenter::role() {
    return openDocument(ROLE);
}
rapidjson::Value& ConfigDataCenter::RandomData() {
    return openDocument(RANDOM_DATA);
}
rapidjson::Value& ConfigDataCenter::Lucky() {
    return openDocument(LUCKY);
}
rapidjson::Value& ConfigDataCenter::monster(int) {
    return openDocument(MONSTER);
}
rapidjson::Value& ConfigDataCenter::Level() {
    return openDocument(LEVEL);
}
rapidjson::Value& ConfigDataCenter::Hair() {
    return openDocument(HAIR);
}
rapidjson::Value& ConfigDataCenter::RoleSpine() {
    return openDocument(ROLE_SPINE);
}

rapidjson::Value& ConfigDataCenter::messageBox() {
    // Shared fallback returned by reference; it is set back to null on each use because a caller
    // could have written into it.
    static rapidjson::Value none;
    rapidjson::Value& doc = openDocument(MESSAGE_BOX);
    Player* player = EntityMgr::hasInstance() ? EntityMgr::instance()->getPlayer() : nullptr;
    // Without a player, or with any flag other than 1, element 0 is chosen.
    const rapidjson::SizeType index = player && player->languageFlag == 1 ? 1 : 0;
    if (!doc.IsArray() || doc.Size() <= index || !doc[index].IsObject()) {
        STAGE_LOG_WARN("messageBox.json: no text object for language %u", index);
        none.SetNull();
        return none;
    }
    return doc[index];
}

std::string ConfigDataCenter::messageText(const char* key) {
    const rapidjson::Value& texts = messageBox();
    if (!texts.IsObject()) return "";
    auto it = texts.FindMember(key);
    if (it == texts.MemberEnd() || !it->value.IsString()) {
        STAGE_LOG_WARN("messageBox.json: no text \"%s\"", key);
        return "";
    }
    return it->value.GetString();
}
