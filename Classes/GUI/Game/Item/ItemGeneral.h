#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The shower (tool 1), the sponge, the masks, the make-up brushes and their removers: each hit
// makes the hit problem react with the tool's process; painting tools finish by coverage.
class ItemGeneral : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    // Done: hands over to the next tool, then lifts the pen.
    void TouchEnd() override;
    const char* typeName() const override { return "ItemGeneral"; }
};
