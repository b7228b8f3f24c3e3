/*
 * Turns a record's type number into an initialised problem object. The number is looked up in a
 * table to give a Kind, the Kind selects the class to construct, and init() then decides whether
 * the object may be handed out. Each failure is reported through refuse() and gives the caller
 * null, so the result has to be checked.
 */
#include "GUI/Game/Monster/MonsterFactory.h"

#include "Entity/Monster.h"
#include "GUI/Game/Monster/MonsterChuifengji.h"
#include "GUI/Game/Monster/MonsterDouDou.h"
#include "GUI/Game/Monster/MonsterGeneral.h"
#include "GUI/Game/Monster/MonsterPaomo.h"
#include "GUI/Game/Monster/MonsterReplace.h"
#include "GUI/Game/Monster/MonsterShader.h"
#include "stage/core/Log.h"

namespace {

enum class Kind { None, General, Shader, Replace, Paomo, DouDou, Chuifengji };

// The class of each type from -1 to 26; anything outside is a general problem.
constexpr Kind KINDS[] = {
    Kind::None,                                                                   // -1
    Kind::Paomo,                                                                  // 0 foam
    Kind::Shader,                                                                 // 1
    Kind::Chuifengji,                                                             // 2 water drops
    Kind::Replace,                                                                // 3
    Kind::General,                                                                // 4
    Kind::Shader,                                                                 // 5 dust
    Kind::DouDou,                                                                 // 6 pimples
    Kind::Shader,     Kind::Shader,  Kind::Shader,  Kind::Shader,  Kind::Shader,  // 7 to 11
    Kind::Replace,                                                                // 12
    Kind::Shader,     Kind::Shader,  Kind::Shader,                                // 13 to 15
    Kind::Replace,    Kind::Replace, Kind::Replace, Kind::Replace, Kind::Replace, // 16 to 20
    Kind::Replace,    Kind::Replace, Kind::Replace, Kind::Replace, Kind::Replace, // 21 to 25
    Kind::None,                                                                   // 26
};
constexpr int FIRST_TYPE = -1;
constexpr int TYPE_COUNT = static_cast<int>(sizeof KINDS / sizeof KINDS[0]);
// Ties the table to the enum: 28 entries from -1 end at 26. Adding a type without its table row,
// or a row without its type, stops the build.
static_assert(FIRST_TYPE + TYPE_COUNT - 1 == EMonster_Max);

Kind kindOf(int type) {
    // Type 5 gives index 6, a Shader. Types -2 and 27 give -1 and 28, both outside the table, and
    // become General.
    const int index = type - FIRST_TYPE;
    return index >= 0 && index < TYPE_COUNT ? KINDS[index] : Kind::General;
}

MonsterBase* construct(Kind kind, Monster* record) {
    // There is no default, so a compiler that warns about unhandled enum values can point at a
    // Kind added without a class.
    switch (kind) {
    case Kind::Paomo:
        return new MonsterPaomo(record);
    case Kind::Shader:
        return new MonsterShader(record);
    case Kind::Chuifengji:
        return new MonsterChuifengji(record);
    case Kind::Replace:
        return new MonsterReplace(record);
    case Kind::DouDou:
        return new MonsterDouDou(record);
    case Kind::General:
        return new MonsterGeneral(record);
    case Kind::None:
        break;
    }
    return nullptr;
}

// The line is passed in because __LINE__ used here would name this function instead of the check
// that failed.
void refuse(int line, const char* what) {
    stage::assertionFailed("Classes/GUI/Game/Monster/MonsterFactory", "Create", line, what);
}

} // namespace

MonsterBase* MonsterFactory::Create(Monster* record) {
    if (!record) {
        refuse(__LINE__, "record");
        return nullptr;
    }
    MonsterBase* monster = construct(kindOf(record->Type), record);
    if (!monster) {
        refuse(__LINE__, "type makes a problem");
        return nullptr;
    }
    if (!monster->init()) {
        refuse(__LINE__, "init");
        // The object still holds the reference from new, and nobody else has it yet, so releasing
        // it here frees it.
        monster->release();
        return nullptr;
    }
    // Hands that first reference to the autorelease pool: the caller has to add the problem to a
    // parent or retain it to keep it.
    monster->autorelease();
    return monster;
}
