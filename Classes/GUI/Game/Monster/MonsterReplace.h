#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A worn item (an accessory, a piece of clothing) that a picked variant replaces.
class MonsterReplace : public MonsterBase {
  public:
    using MonsterBase::MonsterBase;
    bool init() override;
    // Shows the variant's picture ("Image" of its sub-menu entry).
    void ChangeMonsterImage(int variant) override;
    const char* typeName() const override { return "MonsterReplace"; }
};
