/*
 * Holds constants read from one JSON array as counted records in an ordered map by id. Building
 * the list fills it; a second init or a release drops the records, and borrowed pointers from
 * lookups with them.
 */
#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>

// A general constant ("commonData.json"); id 1 is the starting coin total.
class CommonData : public stage::Ref {
  public:
    int ID = 0;
    int DefaultValue = 0;
    int Price = 0;
};

class CommonDataList : public stage::Ref {
  public:
    explicit CommonDataList(const rapidjson::Value& json) { initCommonDataList(json); }
    ~CommonDataList() override { releaseCommonDataList(); }

    void initCommonDataList(const rapidjson::Value& json);
    CommonData* getCommonDataByID(int id) const;
    void releaseCommonDataList() { records_.clear(); }
    const std::map<int, stage::RefPtr<CommonData>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<CommonData>> records_;
};
