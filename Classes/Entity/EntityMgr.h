#pragma once

#include "stage/base/Ref.h"
#include "toolkit/NoxSingleton.h"

class Player;

// Creates and owns the one player record.
class EntityMgr : public stage::Ref, public nox::Singleton<EntityMgr> {
  public:
    ~EntityMgr() override;

    // Creates the player on the first call (loading every table and the saved state).
    Player* createPlayer();
    Player* getPlayer() const { return player_; }
    void clearPlayer();

  private:
    friend class nox::Singleton<EntityMgr>;
    EntityMgr() = default;
    Player* player_ = nullptr;
};

// The player record, for code that reads or changes it (null until createPlayer()).
inline Player* player() {
    return EntityMgr::getInstance()->getPlayer();
}
