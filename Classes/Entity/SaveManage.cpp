/*
 * Passes typed reads and writes on to UserDefault and turns a setting id into its store key by
 * table. A read hands the caller's default along, and each write is followed by its own flush, so
 * a run of writes costs one flush apiece.
 */
#include "Entity/SaveManage.h"

#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"

#include <iterator>

namespace {
// The position is the SAVE_ID value, so a new id needs its key at the matching index. Slot 0 is a
// filler because the ids start at 1.
constexpr const char* SAVE_KEYS[] = {"", "IS_MUSIC_ON", "IS_SOUND_ON"};
stage::UserDefault* store() {
    return stage::UserDefault::getInstance();
}
} // namespace

const char* SaveMapping::getSaveKey(SAVE_ID id) {
    const int index = static_cast<int>(id);
    // The table has three entries, so 1 and 2 pass while 0, 3 and negative values fail. The cast
    // keeps the comparison signed.
    const bool inside = index > 0 && index < static_cast<int>(std::size(SAVE_KEYS));
    STAGE_ASSERT(inside);
    return inside ? SAVE_KEYS[index] : "";
}

int SaveManage::getIntSave(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key.c_str(), defaultValue);
}
float SaveManage::getFloatSave(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key.c_str(), defaultValue);
}
bool SaveManage::getBoolSave(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key.c_str(), defaultValue);
}
void SaveManage::setIntSave(const std::string& key, int value) {
    store()->setIntegerForKey(key.c_str(), value);
    store()->flush();
}
void SaveManage::setFloatSave(const std::string& key, float value) {
    store()->setFloatForKey(key.c_str(), value);
    store()->flush();
}
void SaveManage::setBoolSave(const std::string& key, bool value) {
    store()->setBoolForKey(key.c_str(), value);
    store()->flush();
}
