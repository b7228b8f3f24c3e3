// Builds every configuration table from its parsed JSON array. A damaged file never crashes the
// game: a top-level value that is not an array gives an empty table, an element without a usable
// id is skipped, and a missing or wrong-typed key keeps the field's default. Each case logs one
// line naming the table and the record.
#include "Entity/Ani.h"
#include "Entity/CommonData.h"
#include "Entity/Hair.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Level.h"
#include "Entity/Lucky.h"
#include "Entity/Monster.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"

#include "Entity/Player.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Monster/MonsterTypes.h"
#include "stage/core/Log.h"
#include "toolkit/NoxString.h"
#include "toolkit/NoxUtils.h"

#include <limits>

#include "stage/base/Json.h"

namespace {

// A table copied over and over would say each of its damaged records again, tens of thousands of
// lines for one fault. Each reading of a table says the first LIMIT lines about its records and
// counts the rest in one closing line.
class RecordLines {
  public:
    static constexpr int LIMIT = 20;
    // Readings may nest: the constructor makes this object the current one and remembers the one
    // before, and the destructor puts that one back. Objects must therefore be destroyed in
    // reverse order of creation, as locals are.
    explicit RecordLines(const char* table) : table_(table), outer_(current_) { current_ = this; }
    ~RecordLines() {
        current_ = outer_;
        // This line does not go through take(), so it appears although the limit is used up: 25
        // damaged records give 20 lines and then one that counts 5.
        if (unsaid_) STAGE_LOG_WARN("%s: %d more lines about its records left out", table_, unsaid_);
    }
    // A copy would restore current_ a second time and could leave it pointing at a destroyed
    // object.
    RecordLines(const RecordLines&) = delete;
    RecordLines& operator=(const RecordLines&) = delete;

    // Whether the next line about a record is said (always, outside the reading of a table).
    static bool take() {
        if (!current_) return true;
        if (current_->said_ < LIMIT) {
            ++current_->said_;
            return true;
        }
        ++current_->unsaid_;
        return false;
    }

  private:
    // The innermost reading in progress, null outside any. It is one plain pointer for the whole
    // program, so tables have to be read on one thread at a time.
    static inline RecordLines* current_ = nullptr;
    const char* table_;
    RecordLines* outer_;
    int said_ = 0;
    int unsaid_ = 0;
};

// The arguments are evaluated only when the line is said, so they must not have side effects. The
// do-while lets the macro stand as a single statement, even before an else.
#define RECORD_WARN(...)                                                                                     \
    do {                                                                                                     \
        if (RecordLines::take()) STAGE_LOG_WARN(__VA_ARGS__);                                                \
    } while (0)

// Reads the keys of one record, remembering which ones were missing or of the wrong type.
class Fields {
  public:
    // The element is held by reference and the table name by pointer, so both must outlive this
    // object. The element must be a JSON object, which recordId has confirmed before a Fields is
    // made.
    Fields(const rapidjson::Value& object, const char* table) : object_(object), table_(table) {}

    // IsInt holds only for integers that fit 32 bits: 3.0 or 3000000000 counts as wrong-typed and
    // leaves out untouched.
    void read(const char* key, int& out) {
        if (const auto* v = find(key); v && v->IsInt())
            out = v->GetInt();
        else
            bad(key);
    }
    // Both spellings are accepted: the integer 0 is false, any other integer such as 2 or -1 is
    // true, and a JSON true or false is taken as it is.
    void read(const char* key, bool& out) {
        if (const auto* v = find(key); v && v->IsInt())
            out = v->GetInt() != 0;
        else if (v && v->IsBool())
            out = v->GetBool();
        else
            bad(key);
    }
    // Text that is not UTF-8 cannot be drawn or compared: it keeps the default.
    void read(const char* key, std::string& out) {
        const auto* v = find(key);
        // Copies by the stored length, so text with a zero byte inside is kept whole. A missing or
        // wrong-typed value gives an empty string that the test below then refuses.
        std::string text =
            v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
        if (v && v->IsString() && nox::NoxString::isUtf8(text))
            out = std::move(text);
        else
            bad(key);
    }
    // A list is one comma-separated string in the file, such as "3,4,5"; a real JSON array counts
    // as wrong-typed and keeps the default.
    void read(const char* key, std::vector<int>& out) {
        if (const auto* v = find(key); v && v->IsString())
            out = nox::NoxUtils::SplitStringToInt(v->GetString(), ",");
        else
            bad(key);
    }
    // Points, like the rectangles below, are also written as strings. Only the JSON type is
    // checked here; what the text holds is left to the converter.
    void read(const char* key, stage::Vec2& out) {
        if (const auto* v = find(key); v && v->IsString())
            out = nox::NoxUtils::toPoint(v->GetString());
        else
            bad(key);
    }
    void read(const char* key, stage::Rect& out) {
        if (const auto* v = find(key); v && v->IsString())
            out = nox::NoxUtils::toRect(v->GetString());
        else
            bad(key);
    }

    // One line per damaged record.
    void report(int id) const {
        // However many keys are bad, the record uses up one of the table's lines, because bad()
        // gathers all the names in one string.
        if (!badKeys_.empty())
            RECORD_WARN("%s: record %d has missing or wrong-typed keys:%s (defaults used)", table_, id,
                        badKeys_.c_str());
    }

  private:
    // Null stands for an absent key, which lets every read treat missing and wrong-typed values in
    // the same branch.
    const rapidjson::Value* find(const char* key) const {
        auto it = object_.FindMember(key);
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }
    void bad(const char* key) {
        badKeys_ += ' ';
        badKeys_ += key;
    }

    const rapidjson::Value& object_;
    const char* table_;
    std::string badKeys_;
};

// The id of an element, or false (with one log line) when the element cannot be a record.
bool recordId(const rapidjson::Value& element, const char* idKey, const char* table, size_t index, int& id) {
    if (!element.IsObject()) {
        RECORD_WARN("%s: element %zu is not an object (skipped)", table, index);
        return false;
    }
    // FindMember may only be called on a JSON object, so the type test above has to come first.
    auto it = element.FindMember(idKey);
    if (it == element.MemberEnd() || !it->value.IsInt()) {
        RECORD_WARN("%s: element %zu has no integer \"%s\" (skipped)", table, index, idKey);
        return false;
    }
    // Written only on success; after a failure the caller's variable still has its old value.
    id = it->value.GetInt();
    return true;
}

// Callers clear their table before asking, so a refusal leaves it empty instead of holding the
// records of an earlier read.
bool isTable(const rapidjson::Value& json, const char* table) {
    if (json.IsArray()) return true;
    // A null document is a file that was missing or did not parse: the reader said so already.
    if (!json.IsNull()) STAGE_LOG_WARN("%s: the file is not an array of records (table left empty)", table);
    return false;
}

// The readRecord overloads pair JSON keys with fields, and the record's type picks the overload. A
// field left out here keeps its default silently, while a key named here but absent from the file
// is reported. The key a table is ordered by is not read here: setId or the caller stores it.
void readRecord(CommonData& r, Fields& f) {
    f.read("DefaultValue", r.DefaultValue);
    f.read("Price", r.Price);
}
void readRecord(Level& r, Fields& f) {
    f.read("Experience", r.Experience);
    f.read("MaxEX", r.MaxEX);
    f.read("MaxGlob", r.MaxGlob);
}
// Which read runs depends on the field's declared type, so changing a type in the class also
// changes the JSON form the key must have.
void readRecord(Item& r, Fields& f) {
    f.read("scene", r.scene);
    f.read("Image", r.Image);
    f.read("Name", r.Name);
    f.read("Name_En", r.Name_En);
    f.read("UnlockCoins", r.UnlockCoins);
    f.read("UnlockLevel", r.UnlockLevel);
    f.read("UnlockItemLevel", r.UnlockItemLevel);
    f.read("IsMultiple", r.IsMultiple);
    f.read("IconResID", r.IconResID);
    f.read("GraphicsType", r.GraphicsType);
    f.read("BrushOrEraser", r.BrushOrEraser);
    f.read("Trigger", r.Trigger);
    f.read("SoundID", r.SoundID);
    f.read("AniID", r.AniID);
    f.read("ConfigPos", r.ConfigPos);
    f.read("RoleAniType", r.RoleAniType);
    f.read("MoveRange", r.MoveRange);
    f.read("Coin_DNC", r.Coin_DNC);
    f.read("Coin_C", r.Coin_C);
    f.read("ProcessID", r.ProcessID);
    f.read("State", r.State);
}
void readRecord(ItemSubMenu& r, Fields& f) {
    f.read("Icon", r.Icon);
    f.read("Image", r.Image);
    f.read("ItemImage", r.ItemImage);
    f.read("MissionIcon", r.MissionIcon);
    f.read("Flag", r.Flag);
    f.read("Lock", r.Lock);
    f.read("LockLeve", r.LockLeve);
    f.read("Price", r.Price);
    f.read("Scale", r.Scale);
    f.read("TextureResType", r.TextureResType);
    f.read("Room", r.Room);
    f.read("Weight", r.Weight);
    f.read("SpineType", r.SpineType);
    f.read("SpineID", r.SpineID);
    f.read("SpineIDHid", r.SpineIDHid);
    f.read("SubId", r.SubId);
    f.read("Item_id", r.Item_id);
}
void readRecord(Ani& r, Fields& f) {
    f.read("Spine", r.Spine);
    f.read("FilePath", r.FilePath);
    f.read("FileName", r.FileName);
    f.read("AniName", r.AniName);
}
void readRecord(Role& r, Fields& f) {
    f.read("Lock", r.Lock);
    f.read("Body_up", r.Body_up);
    f.read("Body_down", r.Body_down);
    f.read("Yanbai", r.Yanbai);
    f.read("Eyeball", r.Eyeball);
    f.read("Spa_Toufa", r.Spa_Toufa);
    f.read("Toufa", r.Toufa);
    f.read("CloseEye", r.CloseEye);
    f.read("YanbaiLeftPos", r.YanbaiLeftPos);
    f.read("YanbaiRightPos", r.YanbaiRightPos);
    f.read("EyeBallLeftPos", r.EyeBallLeftPos);
    f.read("EyeBallRightPos", r.EyeBallRightPos);
    f.read("CloseEyeLeftPos", r.CloseEyeLeftPos);
    f.read("CloseEyeRightPos", r.CloseEyeRightPos);
}
void readRecord(RoleSpine& r, Fields& f) {
    f.read("Scene", r.Scene);
    f.read("Name", r.Name);
    f.read("BslotName", r.BslotName);
    f.read("attachmentName", r.attachmentName);
    f.read("Image_1", r.Image_1);
    f.read("Image_2", r.Image_2);
    f.read("Image_3", r.Image_3);
}
// Scene group and ID are set by initHairList before this runs, because hair is grouped and not
// keyed by id.
void readRecord(Hair& r, Fields& f) {
    f.read("name", r.name);
    f.read("Image", r.Image);
    f.read("Direction", r.Direction);
    f.read("LeveUnlock", r.LeveUnlock);
    f.read("length", r.length);
    f.read("type", r.type);
    f.read("UnDabo", r.UnDabo);
    f.read("UnColor", r.UnColor);
    f.read("SpineID", r.SpineID);
}
// SceneID and Type are absent because initMonsterList reads them itself as grouping keys. ID is an
// ordinary key here: a problem without one is still kept, with the field's default.
void readRecord(Monster& r, Fields& f) {
    f.read("ItemType", r.ItemType);
    f.read("ID", r.ID);
    f.read("DefaultPic", r.DefaultPic);
    f.read("GraphicsBoardMode", r.GraphicsBoardMode);
    f.read("BrushImg", r.BrushImg);
    f.read("ImageID", r.ImageID);
    f.read("Pos", r.Pos);
    f.read("Visible", r.Visible);
    f.read("DoneNum", r.DoneNum);
    f.read("Flag", r.Flag);
    f.read("Rotation", r.Rotation);
    f.read("Scale", r.Scale);
    f.read("AniID", r.AniID);
    f.read("AddType", r.AddType);
    f.read("Zorder", r.Zorder);
    f.read("ProcessId", r.ProcessId);
}
void readRecord(Lucky& r, Fields& f) {
    f.read("type", r.type);
    f.read("Name", r.Name);
    f.read("Price", r.Price);
    f.read("probability", r.probability);
}
void readRecord(RandomData& r, Fields& f) {
    f.read("Num", r.Num);
    f.read("HairChuPool", r.HairChuPool);
    f.read("HairBiaoPool", r.HairBiaoPool);
    f.read("MakeupPool", r.MakeupPool);
    f.read("DressPool", r.DressPool);
    f.read("LuckyPool", r.LuckyPool);
    f.read("DressPooltao", r.DressPooltao);
}

// The key field is not named alike in all records (a Level has LevelID), so the generic code
// stores the id through these overloads.
void setId(CommonData& r, int id) {
    r.ID = id;
}
void setId(Level& r, int id) {
    r.LevelID = id;
}
void setId(Item& r, int id) {
    r.ID = id;
}
void setId(ItemSubMenu& r, int id) {
    r.ID = id;
}
void setId(Ani& r, int id) {
    r.ID = id;
}
void setId(Role& r, int id) {
    r.ID = id;
}
void setId(RoleSpine& r, int id) {
    r.ID = id;
}
void setId(Lucky& r, int id) {
    r.ID = id;
}
void setId(RandomData& r, int id) {
    r.ID = id;
}

// Makes the record of one element, or null when the element has no usable id.
template <typename R>
stage::RefPtr<R> makeRecord(const rapidjson::Value& element, const char* idKey, const char* table,
                            size_t index) {
    int id = 0;
    if (!recordId(element, idKey, table, index, id)) return nullptr;
    stage::RefPtr<R> record(new R());
    record->release(); // the RefPtr holds the only reference
    setId(*record, id);
    // From here on the record is certain to be returned: a bad key costs only its own field and a
    // part of the report line.
    Fields fields(element, table);
    readRecord(*record, fields);
    fields.report(id);
    return record;
}

// The ids a table may hold; a record outside them could never be looked up.
struct IdRange {
    // The defaults admit every int, so a table that passes no range refuses no id.
    int first = std::numeric_limits<int>::min();
    int last = std::numeric_limits<int>::max();
};

// An id table: the first record of each id wins.
template <typename R>
void fillTable(std::map<int, stage::RefPtr<R>>& records, const rapidjson::Value& json, const char* idKey,
               const char* table, std::vector<R*>* fileOrder = nullptr, IdRange ids = {}) {
    records.clear();
    // The vector holds borrowed pointers to the records, so it is emptied together with the map
    // that owns them.
    if (fileOrder) fileOrder->clear();
    if (!isTable(json, table)) return;
    // Lives until the function returns, which puts its closing line after the last record's.
    RecordLines lines(table);
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        // The record is built before its id is tested for range and repetition, so one that is
        // refused below may first have reported its bad keys.
        auto record = makeRecord<R>(json[i], idKey, table, i);
        if (!record) continue;
        int id = 0;
        // Reads the id again because makeRecord returns only the record, whose key field has no
        // common name. It cannot fail, as the same call has just succeeded for this element.
        recordId(json[i], idKey, table, i, id);
        // Both ends are allowed: for the tools, 0 and ITEM_COUNT - 1 pass, while -1 and ITEM_COUNT
        // are refused.
        if (id < ids.first || id > ids.last) {
            RECORD_WARN("%s: id %d is outside %d to %d (skipped)", table, id, ids.first, ids.last);
            continue;
        }
        // Ids 4, 7, 4 give two records; the second 4 is dropped from the file order as well, since
        // this test comes before the push.
        if (records.count(id)) {
            RECORD_WARN("%s: id %d appears again; the first record is kept", table, id);
            continue;
        }
        // Taken before the move below empties record. The pointer stays good because the map goes
        // on owning the same object.
        if (fileOrder) fileOrder->push_back(record.get());
        records.emplace(id, std::move(record));
    }
}

// Returns a borrowed pointer, or null for an unknown id. It is good while the table keeps the
// record, so callers must not hold it across a new read or a release.
template <typename R> R* findRecord(const std::map<int, stage::RefPtr<R>>& records, int id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second.get();
}

} // namespace

void CommonDataList::initCommonDataList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "commonData.json");
}
CommonData* CommonDataList::getCommonDataByID(int id) const {
    return findRecord(records_, id);
}

void LevelList::initLevelList(const rapidjson::Value& json) {
    fillTable(records_, json, "Level", "Level.json");
}
Level* LevelList::getLevelByID(int level) const {
    return findRecord(records_, level);
}

void ItemList::initItemList(const rapidjson::Value& json) {
    // The cached result holds raw pointers to the records, so it is emptied before fillTable drops
    // them.
    levelResult_.clear();
    // Tool ids index the player's per-tool arrays.
    fillTable<Item>(records_, json, "ID", "Item.json", nullptr, IdRange{0, Player::ITEM_COUNT - 1});
}
Item* ItemList::getItemByID(int id) const {
    return findRecord(records_, id);
}
std::vector<Item*>& ItemList::getItemBylevel(int level) {
    for (int id = 0; id < static_cast<int>(records_.size()); ++id) {
        Item* item = getItemByID(id);
        STAGE_ASSERT(item != nullptr); // tool ids run from 0 without gaps
        if (item && item->UnlockLevel == level) levelResult_.push_back(item);
    }
    return levelResult_;
}
void ItemList::releaseItemList() {
    levelResult_.clear();
    records_.clear();
}

void ItemSubMenuList::initItemSubMenuList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "ItemSubMenu.json");
    for (const auto& [id, record] : records_)
        STAGE_LOG_DEBUG("ItemSubMenuID%d", id);
}
ItemSubMenu* ItemSubMenuList::getItemSubMenuByID(int id) const {
    return findRecord(records_, id);
}

void AniList::initAniList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "Ani.json");
}
Ani* AniList::getAniByID(int id) const {
    return findRecord(records_, id);
}

void RoleList::initRoleList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "Role.json");
}
Role* RoleList::getRoleByID(int id) const {
    return findRecord(records_, id);
}

void RoleSpineList::initRoleSpineList(const rapidjson::Value& json) {
    // The map runs by rising id, so the order of the file is kept apart in fileOrder_ for callers
    // that need it.
    fillTable(records_, json, "ID", "Role_spine.json", &fileOrder_);
}
RoleSpine* RoleSpineList::getRoleSpineByID(int id) const {
    return findRecord(records_, id);
}
void RoleSpineList::releaseRoleSpineList() {
    // The borrowed pointers go first, so none is left pointing at a freed record.
    fileOrder_.clear();
    records_.clear();
}

void LuckyList::initLuckyList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "Lucky.json");
}
Lucky* LuckyList::getLuckyByID(int id) const {
    return findRecord(records_, id);
}

void RandomDataList::initRandomDataList(const rapidjson::Value& json) {
    fillTable(records_, json, "ID", "RandomData.json");
}
RandomData* RandomDataList::getRandomDataByID(int id) const {
    return findRecord(records_, id);
}

// Hair is grouped by the integer under "Scence" and not keyed by ID. Records with equal ids
// therefore all stay, in file order, and only elements without a usable group number are skipped.
void HairList::initHairList(const rapidjson::Value& json) {
    groups_.clear();
    if (!isTable(json, "Hair.json")) return;
    RecordLines lines("Hair.json");
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        int scene = 0;
        if (!recordId(json[i], "Scence", "Hair.json", i, scene)) continue;
        stage::RefPtr<Hair> hair(new Hair());
        // Gives back the creator's reference, as makeRecord does, so the group's RefPtr alone owns
        // the hair.
        hair->release();
        hair->Scence = scene;
        Fields fields(json[i], "Hair.json");
        // ID is not the table's key, so a hair lacking it is kept and reported under the field's
        // default.
        fields.read("ID", hair->ID);
        readRecord(*hair, fields);
        fields.report(hair->ID);
        // The group is made on first use, so a group that exists here has at least one hair.
        groups_[scene].push_back(std::move(hair));
    }
}
const std::vector<stage::RefPtr<Hair>>* HairList::group(int scene) const {
    auto it = groups_.find(scene);
    return it == groups_.end() ? nullptr : &it->second;
}
// Looks in group 0 alone: hair filed under another group is not found, and of two hairs with the
// same id the first in the file is returned.
Hair* HairList::gethairID(int id) const {
    if (const auto* hairs = group(0))
        for (const auto& hair : *hairs)
            if (hair->ID == id) return hair.get();
    return nullptr;
}
// All four attributes must match exactly, there is no nearest match, and the first match in the
// file wins. Null also covers a missing group 0. The arguments are four plain ints, so a swapped
// pair compiles and just finds other hair.
Hair* HairList::gethairs(int type, int direction, int length, int dabo) const {
    if (const auto* hairs = group(0)) {
        for (const auto& hair : *hairs) {
            STAGE_LOG_DEBUG("getMUnDabo%d  getMDirection%d  getMlength%d  getMtype%d", hair->UnDabo,
                            hair->Direction, hair->length, hair->type);
            if (hair->UnDabo == dabo && hair->type == type && hair->length == length &&
                hair->Direction == direction)
                return hair.get();
        }
    }
    return nullptr;
}

namespace {

// Problems the table keeps but no visit can finish: the first of each fault and how many share it,
// said in one line per fault once the table is read (a table shifted as a whole says so once).
struct UnusableProblems {
    struct Fault {
        int count = 0;
        unsigned element = 0;
        int value = 0;
        // Only the first call stores the place and the value. Faults at elements 5, 6 and 9 leave
        // count 3 and element 5.
        void add(unsigned at, int v) {
            if (count++ == 0) element = at, value = v;
        }
    };
    Fault kind;
    Fault tool;

    void check(const Monster& m, unsigned element) {
        if (m.Type < EMonster_None || m.Type > EMonster_Max) kind.add(element, m.Type);
        for (int id : m.ItemType)
            if (id < 0 || id >= Player::ITEM_COUNT) {
                tool.add(element, id);
                // One bad id is enough, so the count is of problems and not of ids.
                break;
            }
    }
    // Logs directly and not through RECORD_WARN, so these lines appear even when damaged records
    // have used up the table's limit.
    void report() const {
        if (kind.count)
            STAGE_LOG_WARN(
                "Monster0.json: %d problems have a type outside %d to %d (first element %u, type %d); they "
                "are made plain problems, which the room's tools may never finish",
                kind.count, EMonster_None, EMonster_Max, kind.element, kind.value);
        if (tool.count)
            STAGE_LOG_WARN(
                "Monster0.json: %d problems name tools outside 0 to %d (first element %u, tool %d); no "
                "tool acts on those ids",
                tool.count, Player::ITEM_COUNT - 1, tool.element, tool.value);
    }
};

} // namespace

void MonsterList::initMonsterList(const rapidjson::Value& json) {
    rooms_.clear();
    if (!isTable(json, "Monster0.json")) return;
    UnusableProblems unusable;
    RecordLines lines("Monster0.json");
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        const rapidjson::Value& element = json[i];
        int room = 0;
        int type = 0;
        // The second call runs only if the first succeeds, so an element lacking both keys gives
        // one line and not two.
        if (!recordId(element, "SceneID", "Monster0.json", i, room) ||
            !recordId(element, "Type", "Monster0.json", i, type))
            continue;
        // Tested before anything is stored, so an unknown room number never gets an entry in
        // rooms_.
        if (room < ERoom_Hair || room > ERoom_FreeDress) {
            RECORD_WARN("Monster0.json: element %u names room %d, which is no room (skipped)", i, room);
            continue;
        }
        stage::RefPtr<Monster> monster(new Monster());
        monster->release();
        monster->SceneID = room;
        monster->Type = type;
        Fields fields(element, "Monster0.json");
        readRecord(*monster, fields);
        fields.report(monster->ID);
        STAGE_LOG_DEBUG("monsterValueID%d", monster->ID);
        unusable.check(*monster, i);
        // The move empties monster, so the check above has to come first. Room and type entries
        // are made on first use, which means no list or room is empty after the read.
        rooms_[room][type].push_back(std::move(monster));
    }
    unusable.report();
}
// Null means the room has no problems, as removeMonster erases a room with its last one. A pointer
// obtained earlier is dead from that moment.
MonsterList::TypeMap* MonsterList::getMonsterType(int room) {
    auto it = rooms_.find(room);
    return it == rooms_.end() ? nullptr : &it->second;
}
MonsterList::Problems* MonsterList::getMonsters(int room, int type) {
    TypeMap* types = getMonsterType(room);
    if (!types) return nullptr;
    auto it = types->find(type);
    return it == types->end() ? nullptr : &it->second;
}
// Takes away every problem with this id in the room and type, repeated ids included. Unknown keys
// change nothing.
void MonsterList::removeMonster(int room, int type, int id) {
    auto roomIt = rooms_.find(room);
    if (roomIt == rooms_.end()) return;
    auto typeIt = roomIt->second.find(type);
    if (typeIt == roomIt->second.end()) return;
    Problems& list = typeIt->second;
    std::erase_if(list, [id](const stage::RefPtr<Monster>& m) { return m->ID == id; });
    // Empty lists and rooms are erased so that a null from the getters keeps meaning that nothing
    // is left. After this line list refers to a destroyed vector and must not be used.
    if (list.empty()) roomIt->second.erase(typeIt);
    if (roomIt->second.empty()) rooms_.erase(roomIt);
}
// Removes by key and not by address: another problem with the same room, type and id goes as well.
void MonsterList::removeMonster(Monster* monster) {
    if (!monster) return;
    // The record may be released below: take its keys first.
    const int room = monster->SceneID, type = monster->Type, id = monster->ID;
    removeMonster(room, type, id);
}
