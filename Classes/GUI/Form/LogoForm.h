#pragma once

#include "GUI/Form/Form.h"

// The splash shown once at start-up; after 3 s it leads to the home screen.
class LogoForm : public Form {
public:
    LogoForm() : Form(WID_LOGO) {}
    bool init() override;
    void goHome(float dt);
};
