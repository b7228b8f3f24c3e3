#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A pimple: squeezed (stage 1), then dabbed away a life at a time (stage 2). It fades but never
// leaves the face.
class MonsterDouDou : public MonsterBase {
  public:
    using MonsterBase::MonsterBase;
    bool init() override;
    void onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) override;
    const char* typeName() const override { return "MonsterDouDou"; }
};
