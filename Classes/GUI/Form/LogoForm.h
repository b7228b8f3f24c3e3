#pragma once

#include "GUI/Form/Form.h"

#include <string>
#include <vector>

// The splash shown once at start-up; after 3 s it leads to the home screen.
class LogoForm : public Form {
  public:
    LogoForm() : Form(WID_LOGO) {}
    bool init() override;
    void goHome(float dt);
};

namespace logoscreen {
// The pictures the logo screen draws in its first frame, in the given language.
std::vector<std::string> firstPictures(int languageFlag);
} // namespace logoscreen
