/*
 * Keeps integer pools in records filed by id. The list's constructor fills the map from already
 * parsed JSON, and a lookup hands out a bare pointer to a record that the map holds through a
 * RefPtr.
 */
#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <vector>

// Pools the customers' random wishes draw from ("RandomData.json").
class RandomData : public stage::Ref {
  public:
    int ID = 0;
    int Num = 0;
    std::vector<int> HairChuPool;
    std::vector<int> HairBiaoPool;
    std::vector<int> MakeupPool;
    std::vector<int> DressPool;
    std::vector<int> LuckyPool;
    std::vector<int> DressPooltao;
};

class RandomDataList : public stage::Ref {
  public:
    explicit RandomDataList(const rapidjson::Value& json) { initRandomDataList(json); }
    ~RandomDataList() override { releaseRandomDataList(); }

    void initRandomDataList(const rapidjson::Value& json);
    RandomData* getRandomDataByID(int id) const;
    // Gives up the list's references, so a RandomData pointer fetched earlier may dangle unless
    // its holder keeps a RefPtr of its own.
    void releaseRandomDataList() { records_.clear(); }
    const std::map<int, stage::RefPtr<RandomData>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<RandomData>> records_;
};
