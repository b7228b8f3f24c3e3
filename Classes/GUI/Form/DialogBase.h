#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Form/MessageBox.h"

namespace stage {
namespace ui {
class Button;
}
} // namespace stage

// The text message box; Dialog_OK and Dialog_YesNo add the buttons.
class DialogBase : public Form {
  public:
    explicit DialogBase(const MessageBoxArg& arg);
    bool init() override;

  protected:
    // Shrinks the background and the buttons away, then runs `after` and removes the box.
    void closeBox(std::function<void()> after);
    // Puts a button under the card as the layout has it (its offset from the card in design
    // units), whatever the screen's shape stretches the card's own position to.
    void keepWithCard(stage::Node* button, float layoutOffsetY) const;

    std::string text;
    AlertHandler handler;
    stage::Node* root = nullptr;
    stage::Node* background = nullptr;
    stage::ui::Button* okButton = nullptr;
    stage::ui::Button* yesButton = nullptr;
    stage::ui::Button* noButton = nullptr;
};

class Dialog_OK : public DialogBase {
  public:
    explicit Dialog_OK(const MessageBoxArg& arg) : DialogBase(arg) {}
    bool init() override;
};

class Dialog_YesNo : public DialogBase {
  public:
    explicit Dialog_YesNo(const MessageBoxArg& arg) : DialogBase(arg) {}
    bool init() override;
};
