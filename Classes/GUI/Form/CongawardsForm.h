#pragma once

#include "GUI/Form/Form.h"

#include <vector>

class Item;

// The level-up popup: the tools the new level opened. It closes itself after 5 s, or by its
// close button.
class CongawardsForm : public Form {
  public:
    CongawardsForm();
    bool init() override;

    // The tools listed at a level, in id order: those that open at exactly that level, have a
    // picture and are not the hidden tool 39.
    static std::vector<Item*> toolsOfLevel(int level);

  private:
    void close(float seconds);

    stage::Node* root = nullptr;
    bool closing = false;
};
