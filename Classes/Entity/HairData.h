#pragma once

#include "stage/base/Color.h"

#include <string>
#include <vector>

class Player;

// Attribute indexes of a hair section.
enum EHairAttribute { HAIR_DIRECTION = 0, HAIR_LENGTH = 1, HAIR_TYPE = 2, HAIR_DABO = 3, HAIR_COLOR = 4 };

// The customer's hair: five sections (0 to 4, drawn by "hair1" to "hair5"), each an attribute
// vector [direction, length, style, curl, colour], now, at arrival and as wished, plus the head
// accessory worn and wished (sub-menu ids, -1 none).
class HairData {
  public:
    static constexpr int SECTIONS = 5;
    static constexpr int COLOR_COUNT = 30;

    HairData() = default;
    // The player whose tables and current hair section this hair state reads (not owned).
    void setPlayer(Player* player) { player_ = player; }

    // The hair colour table; indexes 9 to 29 are black, others out of range too.
    static stage::Color3B hairColor(int index);

    // A newly arrived customer: random colour and length, the plain style on every section.
    void readbiao();
    // Copies of a section's attributes; -1 is the player's current hair section, any other
    // value outside 0..4 gives an empty vector.
    std::vector<int> readhair(int s) const;
    // The same for the wished hair ("biao", target).
    std::vector<int> readBiaohair(int s) const;

    void savehairtype(int s, int k, int v);
    void savehairbiaotype(int s, int k, int v);
    void savehairAttribute(int s, int style, int length, int direction, int curl);
    void saveBiaohairAttribute(int s, int style, int length, int direction, int curl);
    void sethairid(int s, int id);
    void setbiaoid(int s, int id);
    int gethairid(int s) const;
    int getbiaoid(int s) const; // the wished ("biao") hair record of section s
    int getinitialid(int s) const;

    // Appends the id of the record for the attributes to the current, target and initial ids.
    void hairVector(const std::vector<int>& attributes);
    // Current id of section s := the record matching its current attributes (0 when none does).
    void IntdatahairID(int s);
    // Target id of section s := the record matching its target attributes (0 when none does).
    void IntdatabiaoID(int s);
    void removehairdata();

    // The attributes after hair tool `toolId` (3 to 10) worked on a section; other tools change
    // nothing here (dye and accessories are not part of the hair record).
    static std::vector<int> editedAttributes(int toolId, std::vector<int> attributes);

    // The automation dump: the worked section, the arrival colour and length, the accessories and
    // per section ("0" to "4") the current, initial and wished ids and attributes.
    std::string dumpJson() const;

    // A uniform integer from a to b.
    static int getRand(int a, int b);

    int colour = 0;
    int length = 0;
    int currentAccessory = -1;
    int targetAccessory = -1;
    std::vector<int> currentIds;
    std::vector<int> initialIds;
    std::vector<std::vector<int>> current;
    std::vector<std::vector<int>> target;
    std::vector<int> targetIds;

  private:
    int recordId(const std::vector<int>& attributes) const;
    int sectionIndex(int s) const;

    Player* player_ = nullptr;
};
