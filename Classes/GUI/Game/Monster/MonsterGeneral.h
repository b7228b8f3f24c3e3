#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A problem with the common hit reactions and nothing else.
class MonsterGeneral : public MonsterBase {
  public:
    using MonsterBase::MonsterBase;
    bool init() override { return MonsterBase::init(); }
    const char* typeName() const override { return "MonsterGeneral"; }
};
