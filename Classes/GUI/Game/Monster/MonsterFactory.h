#pragma once

#include "stage/base/Ref.h"
#include "toolkit/NoxSingleton.h"

class Monster;
class MonsterBase;

// Makes the problem class that a record's "Type" names.
class MonsterFactory : public stage::Ref, public nox::Singleton<MonsterFactory> {
  public:
    // The problem, initialised and autoreleased; null for types 26 and -1 and when it cannot be
    // initialised.
    MonsterBase* Create(Monster* record);

  private:
    friend class nox::Singleton<MonsterFactory>;
    MonsterFactory() = default;
};
