#pragma once

#include "GUI/Game/Item/ItemTypes.h"

class MonsterBase;

// What a problem asks of the tool that hit it: the tool handed to `MonsterBase::onHitStart` is
// the one it answers to. A problem never looks further inside the tool.
class MonsterTool {
  public:
    // The tool's id: the index of its per-tool values in the Player.
    virtual EGameItemType getID() const = 0;
    // The problem's life is used up: the tool forgets it (the problem takes itself and its record
    // out of the visit right after).
    virtual void removeHitMonster(MonsterBase* problem) = 0;
    // A problem hit with notify set has been dealt with.
    virtual void TargetEnd() = 0;
    // The problem finished the tool's stroke: the tool is let go as if the finger had lifted.
    virtual void TouchEnd() = 0;

  protected:
    ~MonsterTool() = default;
};
