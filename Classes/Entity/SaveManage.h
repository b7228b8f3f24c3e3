/*
 * Offers the settings store by free string key or by SAVE_ID. The id overloads translate the id
 * through SaveMapping and then call the string overloads, so both routes end in the same store
 * entry. Access goes through the singleton base, and a default applies when the caller gives none.
 */
#pragma once

#include "toolkit/NoxSingleton.h"

#include <string>

// These values index the key table in SaveMapping, so renumbering one without moving its key would
// read and write another setting.
enum SAVE_ID {
    IS_MUSIC_ON = 1,
    IS_SOUND_ON = 2,
};

class SaveMapping {
  public:
    // The store key of an id; "" for an id outside the table.
    static const char* getSaveKey(SAVE_ID id);
};

// Typed access to the key-value store; every set is flushed at once.
class SaveManage : public nox::Singleton<SaveManage> {
  public:
    int getIntSave(const std::string& key, int defaultValue = 0);
    float getFloatSave(const std::string& key, float defaultValue = 0);
    bool getBoolSave(const std::string& key, bool defaultValue = false);
    // An id outside the table becomes the key "", so such ids would share one entry.
    int getIntSave(SAVE_ID id, int defaultValue = 0) {
        return getIntSave(SaveMapping::getSaveKey(id), defaultValue);
    }
    float getFloatSave(SAVE_ID id, float defaultValue = 0) {
        return getFloatSave(SaveMapping::getSaveKey(id), defaultValue);
    }
    bool getBoolSave(SAVE_ID id, bool defaultValue = false) {
        return getBoolSave(SaveMapping::getSaveKey(id), defaultValue);
    }

    void setIntSave(const std::string& key, int value);
    void setFloatSave(const std::string& key, float value);
    void setBoolSave(const std::string& key, bool value);
    void setIntSave(SAVE_ID id, int value) { setIntSave(SaveMapping::getSaveKey(id), value); }
    void setFloatSave(SAVE_ID id, float value) { setFloatSave(SaveMapping::getSaveKey(id), value); }
    void setBoolSave(SAVE_ID id, bool value) { setBoolSave(SaveMapping::getSaveKey(id), value); }

  private:
    // The constructor is private, and this friendship lets the singleton base build the instance.
    friend class nox::Singleton<SaveManage>;
    SaveManage() = default;
};
