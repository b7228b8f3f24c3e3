#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The dye (tool 11): a picked colour, then lifting the finger over a section paints it in that
// colour.
class ItemRanfa : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    void TouchEnd() override;
    // A colour from the sub-menu: the bowl shows it; the use does not change.
    void RefreshItemAndMonsterImage(int variant) override;
    // ("on release") The stroke over the section ended: the section takes the dye's colour.
    void OnRlease();
    const char* typeName() const override { return "ItemRanfa"; }
};
