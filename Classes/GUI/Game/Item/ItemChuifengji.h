#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The dryer (tool 2): dries the water drops; the hair is dry once nine in ten of them are gone.
class ItemChuifengji : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    void TouchEnd() override;
    // The room stepped back: the hair is wet again.
    void initMonsterImage(bool) override;
    const char* typeName() const override { return "ItemChuifengji"; }
};
