#pragma once

#include "GUI/Form/Form.h"

// The coin purchase of a locked tool.
class DialogItemFrom : public Form {
  public:
    explicit DialogItemFrom(int toolId) : Form(WID_DIALOG_ITEM), toolId(toolId) {}
    bool init() override;

    // Called after a purchase with the tool id, so the visit's room can show the tool unlocked.
    static std::function<void(int toolId)>& onToolBought();

  private:
    void onCoin();

    int toolId;
    int price = 0;
    std::string picture;
    stage::Node* root = nullptr;
};
