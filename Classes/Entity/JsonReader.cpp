/*
 * Loads JSON text from files or memory and keeps each parsed document by path, so opening a path
 * again returns the same object. Both routes meet in parse, which stores the result even when
 * parsing failed. The returned pointers belong to the cache and dangle once their path is purged
 * or loaded again from memory.
 */
#include "Entity/JsonReader.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

#include "stage/base/Json.h"

JsonReader::JsonReader() = default;
JsonReader::~JsonReader() = default;

rapidjson::Document* JsonReader::open(const std::string& path) {
    auto found = documents_.find(path);
    if (found != documents_.end()) return found->second.get();
    auto* files = stage::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        STAGE_LOG_WARN("missing file: %s", path.c_str());
        auto& doc = documents_[path];
        doc = std::make_unique<rapidjson::Document>();
        return doc.get();
    }
    return parse(path, files->getStringFromFile(path));
}

rapidjson::Document* JsonReader::openFromMemory(const std::string& path, const std::string& text) {
    documents_.erase(path);
    return parse(path, text);
}

rapidjson::Document* JsonReader::parse(const std::string& path, const std::string& text) {
    auto doc = std::make_unique<rapidjson::Document>();
    std::string error;
    if (!stage::parseJson(*doc, text, error)) {
        STAGE_LOG_WARN("JsonReader: %s does not parse (%s)", path.c_str(), error.c_str());
        // A fresh document is null-valued, so nothing left behind by the failed parse gets cached.
        doc = std::make_unique<rapidjson::Document>();
    }
    auto& slot = documents_[path];
    slot = std::move(doc);
    return slot.get();
}

bool JsonReader::purge(const std::string& path) {
    return documents_.erase(path) > 0;
}

void JsonReader::purgeAll() {
    documents_.clear();
}
