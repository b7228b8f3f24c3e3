#pragma once

#include "GUI/Form/Form.h"

// The notice of the level at which something unlocks: kind 0 a variant (its unlock level),
// kind 2 a variant with the level given as the id, any other kind a tool.
class DialogTextFrom : public Form {
  public:
    DialogTextFrom(int kind, int id) : Form(WID_DIALOG_TEXT), kind(kind), id(id) {}
    bool init() override;

  private:
    int kind;
    int id;
};
