/*
 * Keeps the attributes and record ids of a head of hair split into sections, once as it is now and
 * once as it is wished. readbiao() draws a random starting head in which both sides are equal; the
 * save methods then change attributes on one side. Attributes and ids are stored apart, so after
 * changing attributes a caller runs IntdatahairID() or IntdatabiaoID() to look the matching id up
 * again. Ids come from the player's hair list, which must be loaded before readbiao() or every id
 * becomes 0.
 */
#include "Entity/HairData.h"

#include "Entity/Hair.h"
#include "Entity/Player.h"
#include "stage/core/Log.h"
#include "stage/core/Random.h"

namespace {

constexpr stage::Color3B HAIR_COLORS[] = {
    {78, 33, 33},   {87, 40, 24},   {114, 58, 17},   {255, 206, 69},  {255, 89, 94},
    {255, 125, 56}, {248, 87, 138}, {255, 194, 242}, {222, 223, 226},
};

// A uniform draw in [0, 1) from the 31-bit generator.
double unitDraw() {
    return static_cast<double>(stage::lrand48()) / 2147483648.0;
}

bool validSection(int s) {
    return s >= 0 && s < HairData::SECTIONS;
}

} // namespace

// An index outside the table gives black instead of reading past the end.
stage::Color3B HairData::hairColor(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(HAIR_COLORS))) return HAIR_COLORS[index];
    return {0, 0, 0};
}

// Both ends are included: for 2 and 4 the draw is scaled to [0, 3), cut to 0, 1 or 2, and gives 2,
// 3 or 4.
int HairData::getRand(int a, int b) {
    return a + static_cast<int>(unitDraw() * (b - a + 1));
}

void HairData::readbiao() {
    removehairdata();
    currentIds.clear();
    initialIds.clear();
    targetIds.clear();
    // Gives 0 to 8, one index for each entry of HAIR_COLORS, so the factor must change with the
    // table.
    colour = static_cast<int>(unitDraw() * 9);
    length = getRand(2, 4);
    // Sections 0 and 1 face direction 3, 2 and 3 direction 2, the back hair direction 1.
    constexpr int directions[SECTIONS] = {3, 3, 2, 2, 1};
    for (int s = 0; s < SECTIONS; ++s) {
        std::vector<int> attributes = {directions[s], length, 1, 0, colour};
        current.push_back(attributes);
        target.push_back(attributes);
    }
    // Ids are appended, so this must run in section order for an id's position to equal its
    // section number.
    for (int s = 0; s < SECTIONS; ++s)
        hairVector(current[static_cast<size_t>(s)]);
}

// Turns -1 into the player's hairScratch section. Without a player, or with a section out of
// range, the result is -1, which readhair() answers with an empty list.
int HairData::sectionIndex(int s) const {
    if (s == -1 && player_) s = player_->hairScratch;
    return validSection(s) ? s : -1;
}

std::vector<int> HairData::readhair(int s) const {
    const int i = sectionIndex(s);
    if (i < 0 || i >= static_cast<int>(current.size())) return {};
    return current[static_cast<size_t>(i)];
}

// Unlike readhair(), -1 does not stand for the player's section here; it gives an empty list.
std::vector<int> HairData::readBiaohair(int s) const {
    if (!validSection(s) || s >= static_cast<int>(target.size())) return {};
    return target[static_cast<size_t>(s)];
}

namespace {
void setAttribute(std::vector<std::vector<int>>& sections, int s, int k, int v) {
    const bool inside = validSection(s) && s < static_cast<int>(sections.size()) && k >= 0 &&
                        k < static_cast<int>(sections[static_cast<size_t>(s)].size());
    STAGE_ASSERT(inside);
    // The write has its own check, so a bad index changes nothing even where the assertion lets
    // execution continue.
    if (inside) sections[static_cast<size_t>(s)][static_cast<size_t>(k)] = v;
}
void setId(std::vector<int>& ids, int s, int id) {
    const bool inside = validSection(s) && s < static_cast<int>(ids.size());
    STAGE_ASSERT(inside);
    if (inside) ids[static_cast<size_t>(s)] = id;
}
int getId(const std::vector<int>& ids, int s) {
    return validSection(s) && s < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(s)] : -1;
}
} // namespace

void HairData::savehairtype(int s, int k, int v) {
    setAttribute(current, s, k, v);
}
void HairData::savehairbiaotype(int s, int k, int v) {
    setAttribute(target, s, k, v);
}

// Leaves the colour entry and the stored id alone; the id matches again only after
// IntdatahairID(s).
void HairData::savehairAttribute(int s, int style, int length_, int direction, int curl) {
    setAttribute(current, s, HAIR_DIRECTION, direction);
    setAttribute(current, s, HAIR_LENGTH, length_);
    setAttribute(current, s, HAIR_TYPE, style);
    setAttribute(current, s, HAIR_DABO, curl);
}
void HairData::saveBiaohairAttribute(int s, int style, int length_, int direction, int curl) {
    setAttribute(target, s, HAIR_DIRECTION, direction);
    setAttribute(target, s, HAIR_LENGTH, length_);
    setAttribute(target, s, HAIR_TYPE, style);
    setAttribute(target, s, HAIR_DABO, curl);
}

void HairData::sethairid(int s, int id) {
    setId(currentIds, s, id);
}
void HairData::setbiaoid(int s, int id) {
    setId(targetIds, s, id);
}
int HairData::gethairid(int s) const {
    return getId(currentIds, s);
}
int HairData::getbiaoid(int s) const {
    return getId(targetIds, s);
}
int HairData::getinitialid(int s) const {
    return getId(initialIds, s);
}

// Returns 0 when the list is short, the player or hair list is missing, or no record matches; only
// the last case is logged. This differs from the id getters, where -1 means there is no such
// section.
int HairData::recordId(const std::vector<int>& attributes) const {
    if (attributes.size() < 4 || !player_ || !player_->hairList) return 0;
    const Hair* hair = player_->hairList->gethairs(attributes[HAIR_TYPE], attributes[HAIR_DIRECTION],
                                                   attributes[HAIR_LENGTH], attributes[HAIR_DABO]);
    if (!hair) {
        STAGE_LOG_WARN("Hair.json: no hair for direction %d length %d type %d curl %d",
                       attributes[HAIR_DIRECTION], attributes[HAIR_LENGTH], attributes[HAIR_TYPE],
                       attributes[HAIR_DABO]);
        return 0;
    }
    return hair->ID;
}

// All three lists start with the same id. Nothing here rewrites initialIds until the next
// readbiao(), so it keeps the starting look for comparison.
void HairData::hairVector(const std::vector<int>& attributes) {
    const int id = recordId(attributes);
    currentIds.push_back(id);
    targetIds.push_back(id);
    initialIds.push_back(id);
}

// When no record matches, the section's id becomes 0 rather than keeping its previous value.
void HairData::IntdatahairID(int s) {
    if (!validSection(s) || s >= static_cast<int>(current.size())) return;
    sethairid(s, recordId(current[static_cast<size_t>(s)]));
}

void HairData::IntdatabiaoID(int s) {
    if (!validSection(s) || s >= static_cast<int>(target.size())) return;
    setbiaoid(s, recordId(target[static_cast<size_t>(s)]));
}

namespace {
std::string jsonList(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}
} // namespace

// Works before readbiao() too: ids then read -1, attribute lists are empty, and the section is 0
// without a player.
std::string HairData::dumpJson() const {
    std::string json = "{\"section\":" + std::to_string(player_ ? player_->hairScratch : 0);
    json += ",\"colour\":" + std::to_string(colour) + ",\"length\":" + std::to_string(length);
    json += ",\"accessory\":{\"current\":" + std::to_string(currentAccessory) +
            ",\"target\":" + std::to_string(targetAccessory) + "}";
    json += ",\"sections\":{";
    for (int s = 0; s < SECTIONS; ++s) {
        if (s) json += ",";
        json += "\"" + std::to_string(s) + "\":{\"current\":" + std::to_string(gethairid(s));
        json += ",\"initial\":" + std::to_string(getinitialid(s));
        json += ",\"target\":" + std::to_string(getbiaoid(s));
        json += ",\"attributes\":" + jsonList(readhair(s));
        json += ",\"wished\":" + jsonList(readBiaohair(s)) + "}";
    }
    return json + "}}";
}

// Drops the attributes only; the id lists stay readable until readbiao() clears them.
void HairData::removehairdata() {
    current.clear();
    target.clear();
}

// Works on its own copy and stores nothing, so the caller must save the result. Lists under four
// entries and unknown tools come back unchanged.
std::vector<int> HairData::editedAttributes(int toolId, std::vector<int> a) {
    if (a.size() < 4) return a;
    int& length_ = a[HAIR_LENGTH];
    int& style = a[HAIR_TYPE];
    int& curl = a[HAIR_DABO];
    switch (toolId) {
    case 3: // scissors
        // Length stops at 1, but style 5 turns into 6 even then: length 2 with style 5 becomes
        // length 1 with style 6.
        if (length_ > 1) --length_;
        if (style == 5) style = 6;
        break;
    case 4: // curling iron
        if (style == 5 || style == 1) style = 6;
        curl = 1;
        break;
    case 5: // hair grower
        // Length stops at 4; at that limit the tool still removes the curl.
        if (length_ < 4) ++length_;
        curl = 0;
        break;
    case 6:
        style = 2;
        break;
    case 7:
        style = 3;
        break;
    case 8:
        style = 4;
        break;
    case 9:
        style = 5;
        curl = 0;
        break;
    case 10:
        style = 6;
        break;
    default:
        break;
    }
    return a;
}
