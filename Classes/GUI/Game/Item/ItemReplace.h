#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The tools that are never dragged: the head accessory, the lenses, the clothes and the choice of
// customer. A variant picked in the sub-menu goes straight onto the customer.
class ItemReplace : public ItemBase {
  public:
    using ItemBase::ItemBase;
    void TouchBegin() override;
    void TouchMove() override;
    void TouchEnd() override;
    void RefreshItemAndMonsterImage(int variant) override;
    const char* typeName() const override { return "ItemReplace"; }
};
