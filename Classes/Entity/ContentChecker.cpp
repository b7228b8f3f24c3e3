/*
 * Compares the configuration tables and asset files with what the game's code relies on, and
 * gathers every mismatch as a line of text instead of stopping at the first. checkContent builds
 * its own set of tables from the parsed documents, then walks them one after another, looking up
 * ids across tables, which is why all are built before the first walk. The Checker collects the
 * faults and the list of placeholders and timelines left to do. Skeletons, room layouts and
 * message texts are read directly, and the mini-games' faults are appended at the end.
 */
#include "Entity/ContentChecker.h"

#include "Entity/Ani.h"
#include "Entity/CommonData.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/JsonReader.h"
#include "Entity/Level.h"
#include "Entity/Lucky.h"
#include "Entity/Monster.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ToolTable.h"
#include "minigames/MiniGameContent.h"
#include "stage/core/FileUtils.h"
#include "stage/skeleton/SkeletonData.h"

#include "stage/base/Json.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <tuple>

namespace {

// Tool ids run from 0 to 44. This is kept apart from tooltable::COUNT, which bounds the loop over
// the tool table.
constexpr int TOOL_COUNT = 45;
constexpr int TOP_LEVEL = 50;
// Entries a wish never asks for.
constexpr int NEVER_WISHED[] = {65, 97, 105, 108, 113, 169};
// Each of these entries must exist and have a Lock other than -1.
constexpr int SIGNIN_GIFTS[] = {139, 115, 147, 99, 107, 123, 163};
// Each language must have all of these as strings. A text the game newly asks for is checked only
// once its key is added here.
constexpr const char* MESSAGE_KEYS[] = {"Item1",  "Item2",  "Item3",  "Item4",  "Item10", "Item11",
                                        "Item12", "Item13", "Item14", "Item15", "Item18"};

// The constructor reads the JSON. A new object starts with one reference and the RefPtr adds its
// own, so the release leaves the RefPtr as sole owner and the table is freed when checkContent
// returns.
template <typename T> stage::RefPtr<T> build(rapidjson::Value& json) {
    stage::RefPtr<T> table(new T(json));
    table->release();
    return table;
}

bool contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

class Checker {
  public:
    ContentReport report;

    // In a method the attribute counts the hidden this as argument 1, so the format is argument 2
    // and the values start at 3. With it the compiler checks each call below against its format.
    void fault(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char buf[512];
        va_list args;
        va_start(args, format);
        // Cuts a longer line at 511 characters, since one byte of the buffer is needed for the
        // closing zero.
        std::vsnprintf(buf, sizeof buf, format, args);
        va_end(args);
        report.faults.emplace_back(buf);
    }

    void loadManifest() {
        const rapidjson::Value& doc = *JsonReader::instance()->open("res/placeholders.json");
        if (!doc.IsArray()) {
            fault("res/placeholders.json: not an array of paths");
            return;
        }
        // The manifest's paths are relative to res/, and the prefix makes them full names.
        // Elements that are not strings are passed over without a fault, and the set sorts the
        // names and drops repeats.
        for (const auto& v : doc.GetArray())
            if (v.IsString()) placeholders_.insert(std::string("res/") + v.GetString());
        // Replaces the whole list, so loadManifest has to run before timeline() appends to it.
        report.placeholders.assign(placeholders_.begin(), placeholders_.end());
    }

    // A named file must exist (a placeholder picture is still a file).
    void file(const std::string& name, const std::string& where) {
        // "NA" is how the tables say that there is no picture. Here that is a fault; fields that
        // may go without one are checked through optionalFile.
        if (name.empty() || name == "NA") {
            fault("%s: no file named", where.c_str());
            return;
        }
        if (!stage::FileUtils::getInstance()->isFileExist(name))
            fault("%s: missing file %s", where.c_str(), name.c_str());
    }
    // A hit-animation timeline not made yet is listed as left to do rather than as a fault.
    void timeline(const std::string& name, const std::string& where) {
        // An empty name is still a fault, because there is nothing to list as left to do.
        if (name.empty() || stage::FileUtils::getInstance()->isFileExist(name)) {
            if (name.empty()) fault("%s: no file named", where.c_str());
            return;
        }
        // The insert succeeds only for a new name, so a timeline shared by several animations is
        // listed once.
        if (pendingTimelines_.insert(name).second)
            report.placeholders.push_back(name + " (timeline not made yet)");
    }
    // Only "NA" is excused: an empty name goes on to file() and is a fault.
    void optionalFile(const std::string& name, const std::string& where) {
        if (name != "NA") file(name, where);
    }

    std::set<std::string> placeholders_;
    std::set<std::string> pendingTimelines_;
};

// Makes the text that opens a fault line, such as "Item.json tool 12".
std::string at(const char* table, int id) {
    return std::string(table) + " " + std::to_string(id);
}

} // namespace

ContentReport checkContent() {
    Checker c;
    c.loadManifest();
    ConfigDataCenter* config = ConfigDataCenter::instance();
    // These tables belong to the check alone, so any the game has built are untouched, though the
    // documents they are read from are shared through the JsonReader.
    auto items = build<ItemList>(config->item());
    auto subs = build<ItemSubMenuList>(config->ItemSubMenu());
    auto anis = build<AniList>(config->animation());
    auto monsters = build<MonsterList>(config->monster(0));
    auto hairs = build<HairList>(config->Hair());
    auto levels = build<LevelList>(config->Level());
    auto roles = build<RoleList>(config->role());
    auto spines = build<RoleSpineList>(config->RoleSpine());
    auto randoms = build<RandomDataList>(config->RandomData());
    auto luckies = build<LuckyList>(config->Lucky());
    auto commons = build<CommonDataList>(config->CommonData());

    // Tools.
    if (static_cast<int>(items->records().size()) != TOOL_COUNT)
        c.fault("Item.json: %zu tools, expected ids 0 to 44", items->records().size());
    // Every id is looked up besides the total, so a fault names the tool that is missing and not
    // just a wrong count.
    for (int id = 0; id < TOOL_COUNT; ++id) {
        const Item* item = items->getItemByID(id);
        if (!item) {
            c.fault("Item.json: tool %d missing", id);
            continue;
        }
        const std::string where = at("Item.json tool", id);
        c.file(item->Image, where + " Image");
        if (item->IsMultiple == 1 && item->IconResID.size() < 2)
            c.fault("%s: a tool with variants needs at least two \"IconResID\" entries", where.c_str());
        // Each variant must exist and name this tool as its owner. Entry 169, the empty accessory,
        // is excused from the second rule and may stand under any tool.
        for (int sid : item->IconResID) {
            const ItemSubMenu* entry = subs->getItemSubMenuByID(sid);
            if (!entry)
                c.fault("%s: variant %d missing from ItemSubMenu.json", where.c_str(), sid);
            else if (entry->Item_id != id && sid != 169)
                c.fault("%s: variant %d belongs to tool %d", where.c_str(), sid, entry->Item_id);
        }
        if (!item->AniID.empty() && item->AniID.size() != 4)
            c.fault("%s: \"AniID\" needs none or four ids", where.c_str());
        for (int aid : item->AniID)
            if (!anis->getAniByID(aid)) c.fault("%s: animation %d missing from Ani.json", where.c_str(), aid);
        if (item->SoundID.size() != 3) c.fault("%s: \"SoundID\" needs three codes", where.c_str());
        // The last two digits must be at most 49 and the hundreds 0 or 1: 0 to 49 and 100 to 149
        // pass, while 50, 150 and 200 are faults. A -1 passes as well.
        for (int code : item->SoundID)
            if (code != -1 && (code < 0 || code % 100 > 49 || code / 100 > 1))
                c.fault("%s: sound code %d is not a sound", where.c_str(), code);
        // A tool without variants and with an unlock level above 0 is the kind bought with coins,
        // and its first UnlockCoins entry is the price. The test for an empty list must come
        // before that entry is read.
        if (item->IsMultiple == 0 && item->UnlockLevel > 0 &&
            (item->UnlockCoins.empty() || item->UnlockCoins[0] <= 0))
            c.fault("%s: a tool bought with coins needs a price", where.c_str());
    }
    // What the code decides by tool (the tool table) and the item table must agree on.
    for (int id = 0; id < tooltable::COUNT; ++id) {
        const Item* item = items->getItemByID(id);
        // Gaps among ids 0 to 44 already have their line from the loop above.
        if (!item) continue;
        const ToolTraits& tool = tooltable::of(id);
        if (tool.hitsOnAnimationEnd && item->AniID.size() != 4)
            c.fault("Item.json tool %d: needs its four animations", id);
        if (tool.inOrder && (item->IsMultiple != 0 || item->UnlockLevel != 0))
            c.fault("Item.json tool %d: must be owned from the start", id);
        if (tool.variants && item->IsMultiple != 1)
            c.fault("Item.json tool %d: a tool with variants needs \"IsMultiple\" 1", id);
        // A negative startState, like a negative process below, means the tool table asks for
        // nothing, and the item's own value is not compared.
        if (tool.startState >= 0 && item->State != tool.startState)
            c.fault("Item.json tool %d: \"State\" must be %d", id, tool.startState);
        if (tool.process >= 0 && item->ProcessID != tool.process)
            c.fault("Item.json tool %d: \"ProcessID\" must be %d", id, tool.process);
        if (tool.paint == ToolPaint::Board && item->GraphicsType != 0 && item->GraphicsType != 1)
            c.fault("Item.json tool %d: a hair tool needs \"GraphicsType\" 0 or 1", id);
        if (tool.paint == ToolPaint::Eraser && (item->GraphicsType != 1 || item->BrushOrEraser != 0))
            c.fault("Item.json tool %d: a remover paints type 1 with the eraser", id);
    }

    // Variants.
    for (const auto& [sid, entry] : subs->records()) {
        const std::string where = at("ItemSubMenu.json entry", sid);
        c.file(entry->Icon, where + " Icon");
        c.optionalFile(entry->Image, where + " Image");
        c.optionalFile(entry->ItemImage, where + " ItemImage");
        c.optionalFile(entry->MissionIcon, where + " MissionIcon");
        // A Lock of -1 marks an entry that is never locked; any other value needs a price above 0.
        if (entry->Lock != -1 && entry->Price <= 0)
            c.fault("%s: a locked entry needs a price", where.c_str());
        // An Item_id of -1 means no tool owns the entry, so there is nothing to look up.
        if (entry->Item_id != -1 && !items->getItemByID(entry->Item_id))
            c.fault("%s: owning tool %d missing", where.c_str(), entry->Item_id);
        for (int rid : entry->SpineID)
            if (!spines->getRoleSpineByID(rid)) c.fault("%s: skeleton slot %d missing", where.c_str(), rid);
        for (int rid : entry->SpineIDHid) {
            // A -1 ends this list and what follows is not looked at: 26, -1, 99 checks slot 26
            // alone. SpineID above has no such end mark, and a -1 there is looked up like any
            // other id.
            if (rid == -1) break;
            if (!spines->getRoleSpineByID(rid)) c.fault("%s: skeleton slot %d missing", where.c_str(), rid);
        }
        for (int other : entry->SubId)
            if (!subs->getItemSubMenuByID(other)) c.fault("%s: sub-entry %d missing", where.c_str(), other);
    }
    // Gives -1 both for a missing tool and for one without variants, so the comparisons below fail
    // in either case.
    auto first = [&](int tool) -> int {
        const Item* item = items->getItemByID(tool);
        return item && !item->IconResID.empty() ? item->IconResID[0] : -1;
    };
    if (first(11) != 161) c.fault("Item.json tool 11: the first dye must be 161");
    if (first(12) != 169) c.fault("Item.json tool 12: the first accessory must be 169 (none)");
    // A missing entry 169 gives no line here; the variant loop names it if tool 12 lists it.
    if (const ItemSubMenu* none = subs->getItemSubMenuByID(169); none && none->Lock != -1)
        c.fault("ItemSubMenu.json entry 169: \"no accessory\" is never locked");
    if (const Item* dye = items->getItemByID(11)) {
        // Starts below 0 so that a first dye at level 0 passes.
        int lastLevel = -1;
        for (size_t i = 0; i < dye->IconResID.size(); ++i) {
            const ItemSubMenu* entry = subs->getItemSubMenuByID(dye->IconResID[i]);
            if (!entry) continue;
            // The position in the list must equal the colour number, and levels may repeat but not
            // fall: 0, 3, 3, 7 passes, while 0, 5, 3 is a fault at the third dye.
            if (entry->TextureResType != static_cast<int>(i) || entry->LockLeve < lastLevel)
                c.fault("Item.json tool 11: dyes must be colours 0, 1, 2, ... by rising level (entry %d)",
                        entry->ID);
            // Updated even after a fault, so the next dye is compared with its direct neighbour
            // and not with the highest level so far.
            lastLevel = entry->LockLeve;
        }
    }
    // The position in the list serves as the model's TextureResType and as the customer's id in
    // Role.json at once, so reordering the variants breaks both links.
    if (const Item* chooser = items->getItemByID(43))
        for (size_t i = 0; i < chooser->IconResID.size(); ++i)
            if (const ItemSubMenu* entry = subs->getItemSubMenuByID(chooser->IconResID[i]);
                entry &&
                (entry->TextureResType != static_cast<int>(i) || !roles->getRoleByID(entry->TextureResType)))
                c.fault("Item.json tool 43: model %d must name customer %zu", entry->ID, i);
    // The level must be equal, so a note that opens too early is as much a fault as one that opens
    // too late.
    const std::tuple<int, int> dialogs[] = {{230, 5}, {231, 10}, {232, 15}};
    for (auto [sid, level] : dialogs) {
        const ItemSubMenu* entry = subs->getItemSubMenuByID(sid);
        if (!entry || entry->LockLeve != level)
            c.fault("ItemSubMenu.json entry %d: the building note must open at level %d", sid, level);
    }
    for (int sid : {120, 240, 241, 242, 243})
        if (!subs->getItemSubMenuByID(sid)) c.fault("ItemSubMenu.json entry %d missing", sid);
    for (int sid : SIGNIN_GIFTS) {
        const ItemSubMenu* entry = subs->getItemSubMenuByID(sid);
        if (!entry || entry->Lock == -1)
            c.fault("ItemSubMenu.json entry %d: a sign-in gift must be lockable", sid);
    }
    if (const ItemSubMenu* top = subs->getItemSubMenuByID(97); !top || top->Item_id != 33)
        c.fault("ItemSubMenu.json entry 97: the everyday top belongs to tool 33");
    if (const ItemSubMenu* bottom = subs->getItemSubMenuByID(105); !bottom || bottom->Item_id != 34)
        c.fault("ItemSubMenu.json entry 105: the everyday bottom belongs to tool 34");

    // Problems.
    std::set<std::tuple<int, int, int>> problemIds;
    // These two sets are filled during the walk and tested after it, since whether some problem
    // covers a length or a tool is known only once all have been seen.
    std::set<int> foamLengths;
    std::set<int> dressTools;
    if (monsters->rooms().empty()) c.fault("Monster0.json: no problems");
    for (const auto& [room, types] : monsters->rooms()) {
        for (const auto& [type, list] : types) {
            for (const auto& m : list) {
                const std::string where = "Monster0.json room " + std::to_string(room) + " type " +
                                          std::to_string(type) + " id " + std::to_string(m->ID);
                // The table keeps repeated ids, and removeMonster erases every problem sharing
                // room, type and id, so with a repeat one removal would take away two problems.
                if (!problemIds.insert({room, type, m->ID}).second)
                    c.fault("%s: the id appears twice in its room and type", where.c_str());
                // A board mode of 0 or more makes the picture compulsory; below 0 the table may
                // say "NA".
                if (m->GraphicsBoardMode >= 0)
                    c.file(m->DefaultPic, where + " DefaultPic");
                else
                    c.optionalFile(m->DefaultPic, where + " DefaultPic");
                c.optionalFile(m->BrushImg, where + " BrushImg");
                for (int tool : m->ItemType)
                    if (!items->getItemByID(tool)) c.fault("%s: tool %d missing", where.c_str(), tool);
                if (m->DoneNum == 0 || m->DoneNum < -1)
                    c.fault("%s: \"DoneNum\" must be above 0 or -1", where.c_str());
                // ProcessId lists the arrival lengths a foam problem serves, so a single one with
                // 2 and 3 covers both.
                if (room == 0 && type == 0) foamLengths.insert(m->ProcessId.begin(), m->ProcessId.end());
                // In room 2, types 12 and 16 to 25 are the worn items. Their tools are compared
                // with the tool table's dressing tools after the walk.
                if (room == 2 && (type == 12 || (type >= 16 && type <= 25)))
                    for (int tool : m->ItemType)
                        dressTools.insert(tool);
                // Type 2 is excused here, so a water drop may name tool 0 beside the dryer,
                // whereas foam may not name tool 2 under the next rule.
                if (type != 0 && type != 2 && contains(m->ItemType, 0))
                    c.fault("%s: only foam answers the shampoo", where.c_str());
                if (type != 2 && contains(m->ItemType, 2))
                    c.fault("%s: only water drops answer the dryer", where.c_str());
            }
        }
    }
    for (int length : {2, 3, 4})
        if (!foamLengths.count(length))
            c.fault("Monster0.json room 0: no foam for arrival length %d", length);
    // Works from the tool table towards the problems: a dressing tool no worn item names would
    // have nothing to act on.
    for (int tool = 0; tool < tooltable::COUNT; ++tool)
        if (tooltable::of(tool).room == ERoom_Dress && !dressTools.count(tool))
            c.fault("Monster0.json room 2: no worn item for tool %d", tool);

    // Hair: every state the arrivals, the trim wishes and the hair tools reach has a record.
    const auto* hairGroup = hairs->group(0);
    if (!hairGroup || hairGroup->empty()) c.fault("Hair.json: no hair in group 0");
    std::set<std::tuple<int, int, int, int>> seen;
    if (hairGroup) {
        for (const auto& h : *hairGroup) {
            c.file(h->Image, at("Hair.json hair", h->ID) + " Image");
            if (!seen.insert({h->Direction, h->length, h->type, h->UnDabo}).second)
                c.fault("Hair.json hair %d: a second record for the same hair is never used", h->ID);
        }
    }
    // Searches all hair states that play can reach. It starts from 12 (three directions times four
    // lengths, each with type 1 and curl 0), demands a record for every new state, and queues what
    // each of the tools 3 to 10 makes of it.
    std::vector<std::vector<int>> pending;
    std::set<std::vector<int>> reached;
    for (int d = 1; d <= 3; ++d)
        for (int length = 1; length <= 4; ++length)
            pending.push_back({d, length, 1, 0});
    while (!pending.empty()) {
        // Copied, not referenced, because pop_back destroys the element.
        std::vector<int> state = pending.back();
        pending.pop_back();
        // Tools can lead back to a state already seen; skipping it here is what lets the loop end.
        if (!reached.insert(state).second) continue;
        // The state holds direction, length, type and curl in that order, while gethairs takes
        // type first, so the values are picked by index name.
        if (!hairs->gethairs(state[HAIR_TYPE], state[HAIR_DIRECTION], state[HAIR_LENGTH], state[HAIR_DABO]))
            c.fault("Hair.json: no hair for direction %d length %d type %d curl %d", state[0], state[1],
                    state[2], state[3]);
        // A state without a record is still carried further, so one missing hair does not hide the
        // others reached through it.
        for (int tool = 3; tool <= 10; ++tool)
            pending.push_back(HairData::editedAttributes(tool, state));
    }
    for (int d = 1; d <= 3; ++d) {
        // One hair is enough: an id from 1 to 119 with this direction and an unlock level of 4 or
        // less.
        bool early = false;
        if (hairGroup)
            for (const auto& h : *hairGroup)
                early |= h->ID >= 1 && h->ID <= 119 && h->Direction == d && h->LeveUnlock <= 4;
        if (!early) c.fault("Hair.json: direction %d has no wish open by level 4", d);
    }

    // Levels.
    for (int level = 1; level <= TOP_LEVEL; ++level) {
        const Level* l = levels->getLevelByID(level);
        if (!l) {
            c.fault("Level.json: level %d missing", level);
            continue;
        }
        // Null at a gap or at the ends of the table. Comparisons with a missing neighbour are
        // skipped, as a gap between 1 and 50 gets its own line.
        const Level* previous = levels->getLevelByID(level - 1);
        if (level == 1 && l->Experience != 0) c.fault("Level.json: level 1 starts at experience 0");
        if (previous && l->Experience <= previous->Experience)
            c.fault("Level.json: level %d must need more experience than level %d", level, level - 1);
        const Level* next = levels->getLevelByID(level + 1);
        const Level* afterNext = levels->getLevelByID(level + 2);
        // One payout is taken as at most twice MaxEX, and the worst case is a player one point
        // short of the next level. With MaxEX 30 that is 60: next levels at 100 and 160 pass,
        // since 99 + 60 = 159, but 100 and 150 would let two levels be gained.
        if (next && afterNext && 2 * l->MaxEX > afterNext->Experience - next->Experience)
            c.fault("Level.json: one payout at level %d could gain two levels", level);
        // The division drops the remainder, so a maximum of 9 gives 180 / 200 = 0 and a fault,
        // while 10 gives exactly 1. Both maxima therefore need to be 10 or more.
        if (20 * l->MaxGlob / 200 < 1 || 20 * l->MaxEX / 200 < 1)
            c.fault("Level.json: level %d pays nothing for one matched hair section", level);
    }

    // Customers and the skeleton's slots.
    for (int rid = 0; rid <= 2; ++rid) {
        const Role* r = roles->getRoleByID(rid);
        if (!r) {
            c.fault("Role.json: customer %d missing", rid);
            continue;
        }
        const std::string where = at("Role.json customer", rid);
        // All of these go through file(), so "NA" is a fault for a customer's picture.
        for (const std::string* picture :
             {&r->Body_up, &r->Body_down, &r->Yanbai, &r->Eyeball, &r->Spa_Toufa, &r->Toufa, &r->CloseEye})
            c.file(*picture, where);
    }
    for (int rid : {26, 27, 28, 48, 49, 50, 51, 52})
        if (!spines->getRoleSpineByID(rid)) c.fault("Role_spine.json: slot %d missing", rid);
    for (const RoleSpine* s : spines->inFileOrder()) {
        // Pictures are demanded for scene 0 only; the skeleton check below covers the slots of
        // every scene.
        if (s->Scene != 0) continue;
        const std::string where = at("Role_spine.json slot", s->ID);
        c.file(s->Image_1, where + " Image_1");
        c.file(s->Image_2, where + " Image_2");
        c.file(s->Image_3, where + " Image_3");
    }

    // The dressing skeleton must have every slot and attachment the table names, the two
    // animations the rooms play and the blink events they listen to.
    {
        const char* json = "res/person/spine/renwu.json";
        const std::string bytes = stage::FileUtils::getInstance()->getStringFromFile(json);
        // Without bytes there is nothing to parse, so a missing file and a broken one end in the
        // same fault. The RefPtr holds its own reference, which keeps the skeleton past the drain
        // until the block ends.
        stage::RefPtr<stage::SkeletonData> skeleton(
            bytes.empty()
                ? nullptr
                : stage::SkeletonData::createWithJson(bytes.data(), bytes.size(), nullptr, 1, json));
        if (!skeleton) {
            c.fault("%s: missing or unreadable", json);
        } else {
            for (const RoleSpine* s : spines->inFileOrder()) {
                const int slot = skeleton->findSlot(s->BslotName);
                // The attachment is asked for only with a valid index, so a misspelt slot gives
                // one fault and not two.
                if (slot < 0)
                    c.fault("%s: no slot \"%s\" (Role_spine.json slot %d)", json, s->BslotName.c_str(),
                            s->ID);
                else if (!skeleton->attachment(slot, s->attachmentName))
                    c.fault("%s: slot \"%s\" has no attachment \"%s\" (Role_spine.json slot %d)", json,
                            s->BslotName.c_str(), s->attachmentName.c_str(), s->ID);
            }
            for (const char* animation : {"stand", "stand1"})
                if (!skeleton->findAnimation(animation)) c.fault("%s: no animation \"%s\"", json, animation);
            for (const char* event : {"event01", "event02"})
                if (!skeleton->findEvent(event)) c.fault("%s: no event \"%s\"", json, event);
        }
        // The check runs outside the frame loop, so nothing else drains the pool.
        stage::AutoreleasePool::drain();
    }
    // The street's gift box: its three kinds fall and wait, its thud is an event, and its
    // outline is what a touch is tested against.
    {
        const char* json = "res/common/box.json";
        const std::string bytes = stage::FileUtils::getInstance()->getStringFromFile(json);
        stage::RefPtr<stage::SkeletonData> box(
            bytes.empty()
                ? nullptr
                : stage::SkeletonData::createWithJson(bytes.data(), bytes.size(), nullptr, 1, json));
        if (!box) {
            c.fault("%s: missing or unreadable", json);
        } else {
            const int slot = box->findSlot("collision");
            // An unknown slot gives a negative index, which must not reach attachment(). A missing
            // slot and a missing attachment both leave outline null and share one fault.
            const stage::Attachment* outline = slot >= 0 ? box->attachment(slot, "collision") : nullptr;
            if (!outline || outline->type != stage::AttachmentType::BoundingBox)
                c.fault("%s: no bounding box \"collision\" in slot \"collision\" (the box cannot be touched)",
                        json);
            // Kind 2 asks for diaoluo_box02 and stand_box02, so six names are tested in all.
            for (int kind = 1; kind <= 3; ++kind)
                for (const char* pattern : {"diaoluo_box0%d", "stand_box0%d"}) {
                    char name[32];
                    std::snprintf(name, sizeof name, pattern, kind);
                    if (!box->findAnimation(name)) c.fault("%s: no animation \"%s\"", json, name);
                }
            if (!box->findEvent("sound")) c.fault("%s: no event \"sound\"", json);
        }
        c.file("res/common/box.atlas", "the gift box");
        stage::AutoreleasePool::drain();
    }
    // Dirty-hair overlays, by the length of the front section.
    for (int length = 1; length <= 4; ++length)
        for (const char* pattern :
             {"res/hair/hair_zangfa_0%d.png", "res/hair/hair_hui_0%d.png", "res/hair/hair_shuye_0%d.png"}) {
            // Length 3, for example, asks for res/hair/hair_zangfa_03.png and the two other
            // overlays with the same number.
            char name[64];
            std::snprintf(name, sizeof name, pattern, length);
            c.file(name, "dirty-hair overlay");
        }

    // Wish pools.
    if (const RandomData* pools = randoms->getRandomDataByID(0)) {
        // Makes two demands on a pool: at least one tool must be open by level openBy, and every
        // tool must have something to wish for at the level where it is judged. An empty pool
        // fails the first.
        auto checkPool = [&](const char* name, const std::vector<int>& pool, int openBy, int minLevel) {
            bool open = false;
            for (int tool : pool) {
                const Item* item = items->getItemByID(tool);
                if (!item) {
                    c.fault("RandomData.json %s: tool %d missing", name, tool);
                    continue;
                }
                open |= item->UnlockLevel <= openBy;
                // Judged at the later of the tool's own level and minLevel: in DressPool a tool
                // unlocked at 14 is judged at 14, one unlocked at 3 at level 10.
                const int level = std::max(item->UnlockLevel, minLevel);
                bool any = false;
                for (int sid : item->IconResID) {
                    const ItemSubMenu* entry = subs->getItemSubMenuByID(sid);
                    // A variant counts only if it exists, is open by then and is not barred from
                    // wishes, so a tool whose sole open variant is 97 is a fault.
                    any |= entry && entry->LockLeve <= level &&
                           std::find(std::begin(NEVER_WISHED), std::end(NEVER_WISHED), sid) ==
                               std::end(NEVER_WISHED);
                }
                if (!any)
                    c.fault("RandomData.json %s: tool %d has no variant to wish at level %d", name, tool,
                            level);
            }
            if (!open) c.fault("RandomData.json %s: no tool open by level %d", name, openBy);
        };
        checkPool("MakeupPool", pools->MakeupPool, 5, 5);
        checkPool("DressPool", pools->DressPool, 10, 10);
        checkPool("DressPooltao", pools->DressPooltao, 20, 20);
        for (int tool : pools->DressPool)
            if (tooltable::of(tool).room != ERoom_Dress || tool >= tooltable::COUNT)
                c.fault("RandomData.json DressPool: tool %d is not clothing", tool);
        if (pools->LuckyPool.size() < 2) c.fault("RandomData.json LuckyPool: needs at least two entries");
        for (int sid : pools->LuckyPool)
            if (!subs->getItemSubMenuByID(sid)) c.fault("RandomData.json LuckyPool: entry %d missing", sid);
    } else {
        c.fault("RandomData.json: record 0 missing");
    }

    // Coin prizes pass with any price; only the reset item is tied to one.
    for (int id = 1; id <= 5; ++id) {
        const Lucky* prize = luckies->getLuckyByID(id);
        if (!prize)
            c.fault("Lucky.json: prize %d missing", id);
        else if (prize->type != 0 && !(prize->type == 1 && prize->Price == 235))
            c.fault("Lucky.json prize %d: coins (type 0) or the reset item (type 1, price 235)", id);
    }
    if (!commons->getCommonDataByID(1)) c.fault("commonData.json: the starting coins (id 1) missing");
    // Checks that the named file is there, not that it holds the animation AniName asks for.
    for (const auto& [id, ani] : anis->records())
        c.timeline(ani->FilePath, at("Ani.json animation", id));
    // The rooms' layouts: a visit whose room cannot be built is refused at the street.
    for (int room : {ERoom_Hair, ERoom_Makeup, ERoom_Dress}) {
        const std::string file = std::string("res/") + roomLayout(room);
        if (!stage::FileUtils::getInstance()->isFileExist(file)) {
            c.fault("room %d: missing file %s", room, file.c_str());
            continue;
        }
        rapidjson::Document doc;
        std::string error;
        // A file that parses but holds something other than an object, such as an array, is
        // refused as well.
        if (!stage::parseJson(doc, stage::FileUtils::getInstance()->getStringFromFile(file), error) ||
            !doc.IsObject())
            c.fault("room %d: %s is not a layout", room, file.c_str());
    }

    // Opened directly, because messageBox() gives only the texts of the player's current language
    // and both must be checked.
    const rapidjson::Value& texts = *JsonReader::instance()->open(ConfigDataCenter::MESSAGE_BOX);
    for (rapidjson::SizeType language = 0; language < 2; ++language) {
        if (!texts.IsArray() || texts.Size() <= language || !texts[language].IsObject()) {
            c.fault("messageBox.json: texts of language %u missing", language);
            continue;
        }
        for (const char* key : MESSAGE_KEYS) {
            auto it = texts[language].FindMember(key);
            if (it == texts[language].MemberEnd() || !it->value.IsString())
                c.fault("messageBox.json: language %u has no text \"%s\"", language, key);
        }
    }
    for (const std::string& line : checkMiniGameContent())
        c.report.faults.push_back(line);
    // What the mini-games' check made is only autoreleased; a check run alone has no frame after it.
    stage::AutoreleasePool::drain();
    return c.report;
}
