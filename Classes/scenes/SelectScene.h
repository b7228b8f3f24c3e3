#pragma once

#include "stage/core/Scene.h"

class SelectForm;

// The salon street; its one form is the hub.
class SelectScene : public stage::Scene {
  public:
    static SelectScene* create();
    bool init() override;
    ~SelectScene() override;
    const char* typeName() const override { return "SelectScene"; }

    SelectForm* getSelectForm() const { return selectForm; }

  private:
    SelectForm* selectForm = nullptr;
};
