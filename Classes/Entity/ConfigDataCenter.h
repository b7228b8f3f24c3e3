#pragma once

#include "toolkit/NoxSingleton.h"

#include <rapidjson/fwd.h>

#include <string>

// The configuration files under res/Config, each parsed on first use and kept by the JsonReader.
class ConfigDataCenter : public nox::Singleton<ConfigDataCenter> {
  public:
    static constexpr const char* COMMON_DATA = "res/Config/commonData.json";
    static constexpr const char* ITEM_SUB_MENU = "res/Config/ItemSubMenu.json";
    static constexpr const char* ITEM = "res/Config/Item.json";
    static constexpr const char* ANI = "res/Config/Ani.json";
    static constexpr const char* ROLE = "res/Config/Role.json";
    static constexpr const char* RANDOM_DATA = "res/Config/RandomData.json";
    static constexpr const char* LUCKY = "res/Config/Lucky.json";
    static constexpr const char* MONSTER = "res/Config/Monster0.json";
    static constexpr const char* LEVEL = "res/Config/Level.json";
    static constexpr const char* HAIR = "res/Config/Hair.json";
    static constexpr const char* ROLE_SPINE = "res/Config/Role_spine.json";
    static constexpr const char* MESSAGE_BOX = "res/Config/messageBox.json";

    ~ConfigDataCenter() override;

    rapidjson::Value& CommonData();
    rapidjson::Value& ItemSubMenu();
    rapidjson::Value& item();
    rapidjson::Value& animation();
    rapidjson::Value& role();
    rapidjson::Value& RandomData();
    rapidjson::Value& Lucky();
    // Every customer shares one problem file; the role id is not used.
    rapidjson::Value& monster(int roleId);
    rapidjson::Value& Level();
    rapidjson::Value& Hair();
    rapidjson::Value& RoleSpine();
    // The texts of the player's language: element 1 of the file when the language flag is 1
    // (Chinese), else element 0; a null value when the file lacks that element.
    rapidjson::Value& messageBox();
    // One text of messageBox(), or "" (with a log line) when the key is missing.
    std::string messageText(const char* key);

  private:
    friend class nox::Singleton<ConfigDataCenter>;
    ConfigDataCenter() = default;
};
