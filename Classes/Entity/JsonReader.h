#pragma once

#include "toolkit/NoxSingleton.h"

#include <rapidjson/fwd.h>

#include <map>
#include <memory>
#include <string>

// Parsed JSON documents, cached by path for the whole process. A file that is missing or does not
// parse gives a null-valued document (one log line), which every table reads as empty; it stays
// cached, so the file is not tried again.
class JsonReader : public nox::Singleton<JsonReader> {
  public:
    ~JsonReader() override;

    rapidjson::Document* open(const std::string& path);
    // Parses `text` as if it were the file `path` and caches it under that path (tests, fuzzing).
    rapidjson::Document* openFromMemory(const std::string& path, const std::string& text);
    bool purge(const std::string& path);
    void purgeAll();

  private:
    friend class nox::Singleton<JsonReader>;
    JsonReader();
    rapidjson::Document* parse(const std::string& path, const std::string& text);

    std::map<std::string, std::unique_ptr<rapidjson::Document>> documents_;
};
