/*
 * Collects one line of text for each thing the mini-games need but cannot find in the two language
 * folders. checkMiniGameContent makes one Check and feeds it the tables of names below; its
 * methods look for files, open layouts, sheets and armatures, and add to one shared list of
 * faults. A fault does not end the run: a file that cannot be read only cuts short the checks that
 * need its content. The tables hold names as plain text, so a node or picture renamed in a game
 * has to be renamed here as well.
 */
#include "minigames/MiniGameContent.h"

#include "minigames/Fish.h"
#include "minigames/HitMouseRules.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGameCatalog.h"
#include "stage/armature/ArmatureData.h"
#include "stage/base/Json.h"
#include "stage/base/RefPtr.h"
#include "stage/core/FileUtils.h"
#include "stage/render/SpriteSheet.h"

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>

using namespace stage;

namespace {

// Named from the virtual root, so that the check holds whatever the search paths are.
constexpr const char* FOLDERS[] = {"res/Minigames_ch/", "res/Minigames_en/"};

// The nodes may sit anywhere under the layout's root, in any order, since the check compares them
// with a flat set of names. An initializer_list only refers to its elements: the lists written in
// place in the table below live as long as the table, but one taken from a temporary would be left
// dangling.
struct LayoutNeeds {
    const char* file;
    std::initializer_list<const char*> nodes;
};
const LayoutNeeds LAYOUTS[] = {
    {"Mini_UI_Loading.json",
     {"Image_Bg", "Image_Loading", "Image_Loading_Dot1", "Image_Loading_Dot2", "Image_Loading_Dot3"}},
    {"Mini_UI_List.json",
     {"Image_Bg", "Image_CoinBg", "Panel_Top", "Button_Close", "Img_Title", "Image_Bar", "ListView_Items",
      "Panel_Row", "Item_1", "Item_2", "Item_3"}},
    {"Mini_UI_Select.json",
     {"Image_Bg", "Panel_Top", "Button_Start", "Image_Bar", "Image_Preview", "Image_Game",
      "Image_Name_Title"}},
    {"Mini_Game_Pause.json",
     {"Img_Center", "Panel_Board", "Panel_Board_Top", "Panel_Board_Bottom", "Img_Title", "Button_Restart",
      "Button_Quit", "Button_Close"}},
    {"Mini_Game_GameOver.json",
     {"Img_Center", "Panel_Board", "Panel_Board_Top", "Panel_Board_Bottom", "Img_Success_Title",
      "Img_Fail_Title", "Img_Board_Bg", "Img_Bonus", "Img_Target", "Label_Ticket_1", "Label_Ticket_2",
      "Label_Ticket_3", "Button_Retry", "Button_Quit"}},
    {"Mini_Game_HitMouse.json",
     {"Panel_Game", "Panel_Top", "Img_Bar_Bg", "Button_Pause", "Image_House", "Image_Bg", "Image_Line",
      "Image_Board", "Label_Time", "Label_Coin", "Label_Target"}},
    {"Mini_Game_FindCat.json",
     {"Panel_Game", "Panel_Top", "Img_Bar_Bg", "Button_Pause", "Image_Bg", "Label_Round", "Label_Coin",
      "Label_Target"}},
    {"Mini_Game_Fishing.json",
     {"Panel_Top", "Img_Bar_Bg", "Button_Pause", "Image_Sea", "Image_Sky", "Label_Time", "Label_Coin",
      "Label_Target"}},
};

// Paths inside a language folder, each looked for in both. Only their presence is tested: the
// particle files are not opened.
constexpr const char* COMMON_PICTURES[] = {
    "Common/countdown_03.png",
    "Common/countdown_02.png",
    "Common/countdown_01.png",
    "Common/countdown_go.png",
    "Common/ui_minigame_floor_stars.png",
    "Common/mini_ui_info_time.png",
    "Fishing/fishrope.png",
    "Fishing/effect_diaoyu_paopao.plist",
    "HitMouse/effect_dalaoshu_bao_add.plist",
    "HitMouse/effect_dalaoshu_star.plist",
};

// The armature games: their sheet, their armature file, how many animations the game plays by
// index, and the frames the game itself takes from the sheet.
struct ArmatureNeeds {
    const char* sheet;
    const char* armature;
    // A lower bound on the size of the animation list: 8 covers the indexes 0 to 7.
    size_t animations;
    std::initializer_list<const char*> frames;
};
// The escape labels are read from the rules' own table, so a label renamed there is followed here.
// An empty frame list asks for no frames beyond those the bones display.
const ArmatureNeeds ARMATURES[] = {
    {"HitMouse/hitmouse.plist",
     "HitMouse/HitMouseAni.json",
     8,
     {hitmouse::KINDS[0].escapeLabel, hitmouse::KINDS[1].escapeLabel, hitmouse::KINDS[2].escapeLabel}},
    {"FindCat/FindCatAni.plist", "FindCat/FindCatAni.json", 7, {}},
};

constexpr const char* FISHING_FRAMES[] = {
    "fishing_ani_chuang.png", "fishing_ani_hook.png",   "fish_attack_effect.png",
    "fish_sub_5s.png",        "fish_sub_10s.png",       "fish_add_5s.png",
    "fish_add_10s.png",       "fish_ani_zengyi_01.png", "fish_ani_jianyi_01.png",
};

// The picture keys of our layout format.
constexpr const char* PICTURE_KEYS[] = {"image", "normal", "pressed", "disabled", "atlas", "bgImage", "file"};

class Check {
  public:
    // In the order the checks ran, with repeats kept: a picture missing from two layouts gives two
    // lines, each naming its layout.
    std::vector<std::string> faults;

    void fault(const std::string& line) { faults.push_back(line); }
    // Records the fault itself, so a caller only has to stop when the answer is false.
    bool file(const std::string& name, const std::string& where) {
        if (FileUtils::getInstance()->isFileExist(name)) return true;
        fault(where + ": missing file " + name);
        return false;
    }

    // Walks a layout's node tree: names found, pictures named.
    void walk(const rapidjson::Value& node, const std::string& where, std::set<std::string>& names) {
        // A child that is not an object is passed over without a fault.
        if (!node.IsObject()) return;
        auto name = node.FindMember("name");
        if (name != node.MemberEnd() && name->value.IsString()) names.insert(name->value.GetString());
        // An empty string counts as no picture. Other values are looked up just as the layout
        // writes them, with no language folder put in front, unlike the names in the tables above.
        for (const char* key : PICTURE_KEYS) {
            auto it = node.FindMember(key);
            if (it != node.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0)
                file(it->value.GetString(), where);
        }
        auto children = node.FindMember("children");
        if (children != node.MemberEnd() && children->value.IsArray())
            for (const auto& child : children->value.GetArray())
                walk(child, where, names);
    }

    void layout(const std::string& folder, const LayoutNeeds& needs) {
        const std::string name = folder + needs.file;
        if (!file(name, "mini-games")) return;
        const std::string text = FileUtils::getInstance()->getStringFromFile(name);
        rapidjson::Document doc;
        // The tests below depend on their order: "root" is read only after the document is known
        // to be an object that has it, because RapidJSON asserts on a missing member.
        std::string error;
        // Read as the game reads layouts: nesting is bounded, so the walk below is too.
        if (!stage::parseJson(doc, text, error) || !doc.IsObject() || !doc.HasMember("root") ||
            !doc["root"].IsObject()) {
            fault(name + ": not a layout");
            return;
        }
        // Only names under the root count, and a name used twice is kept once.
        std::set<std::string> names;
        walk(doc["root"], name, names);
        for (const char* node : needs.nodes)
            if (!names.count(node)) fault(name + ": no node \"" + node + "\"");
    }

    // The frame names of a sheet; empty (with a fault) when it is missing or damaged.
    std::set<std::string> sheetFrames(const std::string& sheet, const std::string& where) {
        std::set<std::string> names;
        if (!file(sheet, where)) return names;
        const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(sheet);
        std::string error;
        const std::optional<SpriteSheet> parsed = parseSpriteSheet(data.data(), data.size(), &error);
        if (!parsed) {
            fault(sheet + ": not a sprite sheet (" + error + ")");
            return names;
        }
        for (const SpriteSheetFrame& frame : parsed->frames)
            names.insert(frame.name);
        return names;
    }

    // The armature reads, plays every index the game asks for, and finds each display in its sheet.
    void armature(const std::string& folder, const ArmatureNeeds& needs) {
        // A missing or damaged sheet gives an empty set and the check goes on, so its own fault is
        // followed by one for each frame and display looked up in it.
        const std::set<std::string> frames = sheetFrames(folder + needs.sheet, "mini-games");
        const std::string name = folder + needs.armature;
        if (!file(name, "mini-games")) return;
        const std::string text = FileUtils::getInstance()->getStringFromFile(name);
        // The RefPtr holds the data while its animations and bones are read below.
        RefPtr<ArmatureData> data(ArmatureData::createWithJson(text.data(), text.size(), name));
        if (!data) {
            fault(name + ": not an armature");
            return;
        }
        // Extra animations are accepted; with 8 needed, a file with 7 is a fault, as index 7 would
        // have nothing to play.
        if (data->animations().size() < needs.animations)
            fault(name + ": fewer than " + std::to_string(needs.animations) + " animations");
        for (const char* frame : needs.frames)
            if (!frames.count(frame)) fault(folder + needs.sheet + ": no frame " + frame);
        for (const ArmatureBoneData& bone : data->bones())
            for (const std::string& display : bone.displays)
                if (!frames.count(display)) fault(name + ": no frame " + display + " in " + needs.sheet);
    }

    // Parses the sheet itself instead of calling sheetFrames, because it also needs the name of
    // the sheet's texture.
    void fishingSheet(const std::string& folder) {
        const std::string sheet = folder + "Fishing/Fishing.plist";
        if (!file(sheet, "fishing")) return;
        const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(sheet);
        std::string error;
        const std::optional<SpriteSheet> parsed = parseSpriteSheet(data.data(), data.size(), &error);
        if (!parsed) {
            fault(sheet + ": not a sprite sheet (" + error + ")");
            return;
        }
        // A sheet that names no texture is taken to use Fishing.png. The page is looked for beside
        // the sheet, and a missing one does not stop the frame checks that follow.
        const std::string page = parsed->textureFileName.empty() ? "Fishing.png" : parsed->textureFileName;
        file(folder + "Fishing/" + page, sheet);
        std::set<std::string> names;
        for (const SpriteSheetFrame& frame : parsed->frames)
            names.insert(frame.name);
        // The fish pictures come from the game's own level data, so a fish added there is checked
        // without a change here.
        for (const _FishData& fish : fishLevelDatas)
            if (!names.count(fish.image)) fault(sheet + ": no frame " + fish.image);
        for (const char* name : FISHING_FRAMES)
            if (!names.count(name)) fault(sheet + ": no frame " + name);
    }
};

} // namespace

std::vector<std::string> checkMiniGameContent() {
    Check c;
    for (const char* folder : FOLDERS) {
        for (const LayoutNeeds& needs : LAYOUTS)
            c.layout(folder, needs);
        // Each index below MINI_GAME_COUNT must have a row in the catalogue: the pointer is used
        // without a null test, so the count and the table have to grow together.
        for (int index = 0; index < MINI_GAME_COUNT; ++index) {
            const MiniGameInfo* game = miniGameInfo(index);
            const std::string where = std::string("mini-game ") + game->name;
            for (const char* picture : {game->listIcon, game->titleImage, game->previewImage})
                c.file(folder + std::string(picture), where);
        }
        for (const char* picture : COMMON_PICTURES)
            c.file(folder + std::string(picture), "mini-games");
        c.fishingSheet(folder);
        for (const ArmatureNeeds& needs : ARMATURES)
            c.armature(folder, needs);
    }
    // Sounds sit outside the loop over the folders because their paths start at res/ and are the
    // same for both languages. The cast relies on the effect values running from 0 without gaps up
    // to EFFECT_MUSIC_COUNT.
    for (int id = 0; id < EFFECT_MUSIC_COUNT; ++id)
        c.file(std::string("res/") + MiniGTools::soundFile(static_cast<EFFECT_MUSIC>(id)),
               "mini-game sounds");
    return c.faults;
}
