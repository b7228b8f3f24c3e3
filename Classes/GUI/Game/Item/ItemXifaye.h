#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The shampoo (tool 0; tool 13 works the same): foams up every foam spot it passes over.
class ItemXifaye : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    // Done: hands over to the next tool. No pen to lift.
    void TouchEnd() override;
    const char* typeName() const override { return "ItemXifaye"; }
};
