/*
 * Loads armature files on request and shares the parsed data by armature name. A second map
 * remembers which name each resolved path gave, so that a repeated load is skipped and a file can
 * be removed by its path.
 */
#include "stage/armature/ArmatureDataManager.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

namespace stage {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty() || !files->isFileExist(file)) {
        STAGE_LOG_WARN("armature missing: %s", file.c_str());
        return false;
    }
    // Compares resolved paths, so two spellings of one file count as the same.
    if (nameOfFile_.count(path)) return true;
    const std::string json = files->getStringFromFile(file);
    RefPtr<ArmatureData> data(ArmatureData::createWithJson(json.data(), json.size(), file));
    if (!data) return false;
    nameOfFile_[path] = data->name();
    armatures_[data->name()] = data;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const auto it = nameOfFile_.find(FileUtils::getInstance()->fullPathForFilename(file));
    if (it == nameOfFile_.end()) return;
    // Must come before the path entry goes, as the name is read from it. Armature nodes hold their
    // own reference and keep working.
    armatures_.erase(it->second);
    nameOfFile_.erase(it);
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.get();
}

void ArmatureDataManager::removeAll() {
    armatures_.clear();
    nameOfFile_.clear();
}

} // namespace stage
