#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// Water drops on the washed hair. A shown drop keeps popping up and running down until the dryer
// dries it (wash stage 1).
class MonsterChuifengji : public MonsterBase {
  public:
    using MonsterBase::MonsterBase;
    bool init() override { return MonsterBase::init(); }
    void onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) override;
    void RefreshMonster(bool show) override;
    // Runs down and fades, then pops up again.
    void ShowAutoDisappear();
    // The splash of a dried drop.
    void ShowAction();
    const char* typeName() const override { return "MonsterChuifengji"; }
};
