#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The hair tools 3 to 10 (scissors, curler, hair grower, stylers): the section under the tool
// flashes; lifting the finger there plays the tool over it and edits the section.
class ItemXiuHair : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    void TouchEnd() override;
    // The hair tools have no variants.
    void RefreshItemAndMonsterImage(int) override {}
    // ("on release") The stroke over the section ended: the section changes.
    void OnRlease();
    const char* typeName() const override { return "ItemXiuHair"; }
};
