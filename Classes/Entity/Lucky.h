/*
 * Holds the prize records built from a JSON table and finds them by id. The map's RefPtr entries
 * keep the records alive, so a pointer from a lookup is borrowed and may dangle after the list is
 * released.
 */
#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A prize of the lucky wheel ("Lucky.json").
class Lucky : public stage::Ref {
  public:
    int ID = 0;
    int type = 0;
    std::string Name;
    int Price = 0;
    std::vector<int> probability;
};

class LuckyList : public stage::Ref {
  public:
    explicit LuckyList(const rapidjson::Value& json) { initLuckyList(json); }
    ~LuckyList() override { releaseLuckyList(); }

    void initLuckyList(const rapidjson::Value& json);
    Lucky* getLuckyByID(int id) const;
    void releaseLuckyList() { records_.clear(); }
    const std::map<int, stage::RefPtr<Lucky>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<Lucky>> records_;
};
