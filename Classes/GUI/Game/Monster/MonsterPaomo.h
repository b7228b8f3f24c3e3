#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// Foam on the hair: the shampoo foams it up (wash stage 1), the shower rinses it (stage 2).
class MonsterPaomo : public MonsterBase {
  public:
    using MonsterBase::MonsterBase;
    using MonsterBase::RefreshMonster;
    bool init() override { return MonsterBase::init(); }
    void onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) override;
    // Rinses the foam away again when it shows; the wash stage stays.
    void initMonsterStatus() override;
    // Back at the origin, hidden, at full opacity: ready to be foamed again.
    void RefreshMonster();
    const char* typeName() const override { return "MonsterPaomo"; }

  private:
    void rinse();
};
