/*
 * Looks up a tool's animation and sound ids by slot; a slot outside the list trips the assertion
 * and yields -1.
 */
#include "Entity/Item.h"

#include "stage/core/Log.h"

int Item::getAniID(int slot) const {
    const bool inside = slot >= 0 && slot < static_cast<int>(AniID.size());
    STAGE_ASSERT(inside);
    return inside ? AniID[static_cast<size_t>(slot)] : -1;
}

int Item::getSoundID(int slot, int& group) const {
    const bool inside = slot >= 0 && slot < static_cast<int>(SoundID.size());
    STAGE_ASSERT(inside);
    if (!inside) return -1;
    const int code = SoundID[static_cast<size_t>(slot)];
    // A code of 103 gives group 1 and sound 3; on -1 `group` keeps its old value.
    if (code == -1) return -1;
    group = code / 100;
    return code % 100;
}
