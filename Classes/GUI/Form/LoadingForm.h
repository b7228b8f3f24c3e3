#pragma once

#include "GUI/Form/Form.h"

// The loading screen before a salon visit; after 3 s it starts the visit.
class LoadingForm : public Form {
  public:
    LoadingForm() : Form(WID_LOADING) {}
    bool init() override;
};

namespace logoscreen {
// Fills "Panel_person" and "Panel_loading" of the logo layout.
void fillLoadingPanels(stage::Node* root);
} // namespace logoscreen
