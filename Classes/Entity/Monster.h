/*
 * Keeps the problem records in nested maps that hold references to them. Releasing drops those
 * references and destroys the inner maps and vectors, so no pointer into them may be kept across
 * it.
 */
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A problem on the customer: foam, a spot, a painted region, a worn item ("Monster0.json").
class Monster : public stage::Ref {
  public:
    int SceneID = 0;
    int Type = 0;
    std::vector<int> ItemType;
    int ID = 0;
    std::string DefaultPic;
    int GraphicsBoardMode = -1;
    std::string BrushImg;
    std::vector<int> ImageID;
    stage::Vec2 Pos;
    bool Visible = true;
    int DoneNum = 0;
    int Flag = 0;
    int Rotation = 0;
    int Scale = 10;
    int AniID = -1;
    int AddType = 0;
    int Zorder = 0;
    std::vector<int> ProcessId;
};

// Problems by room, then by type, each list in file order.
class MonsterList : public stage::Ref {
  public:
    using Problems = std::vector<stage::RefPtr<Monster>>;
    using TypeMap = std::map<int, Problems>;

    explicit MonsterList(const rapidjson::Value& json) { initMonsterList(json); }
    ~MonsterList() override { releaseMonsterList(); }

    void initMonsterList(const rapidjson::Value& json);
    TypeMap* getMonsterType(int room);
    Problems* getMonsters(int room, int type);
    void removeMonster(int room, int type, int id);
    void removeMonster(Monster* monster);
    // Leaves an empty list object behind, so the player's pointer to it stays valid after the
    // problems are gone.
    void releaseMonsterList() { rooms_.clear(); }
    const std::map<int, TypeMap>& rooms() const { return rooms_; }

  private:
    // Walking it goes by ascending room, then ascending type, then file order within a type.
    std::map<int, TypeMap> rooms_;
};
