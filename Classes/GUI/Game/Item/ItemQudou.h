#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The pimple tools: the squeezer (tool 44) squeezes every pimple, the dabber (tool 15) dabs them
// away; both check their progress every 0.2 s once they have touched a pimple.
class ItemQudou : public ItemBase {
  public:
    using ItemBase::ItemBase;
    bool init() override;
    bool onTriggerMonster() override;
    void TouchEnd() override;
    // ("update dou", dou = pimple) every 0.2 s while a spot tool works: counts squeezed and
    // dabbed spots and finishes the tool.
    void updatedr(float dt);
    const char* typeName() const override { return "ItemQudou"; }
};
