#pragma once

#include <functional>
#include <string>

class Item;
class ItemSubMenu;
namespace stage {
class Node;
namespace ui {
class Widget;
}
} // namespace stage

// What the special dialogs share.
namespace dialogsupport {

bool chinese();
// Null with one log line when the record is missing.
const ItemSubMenu* subMenu(int id);
const Item* tool(int id);
// The tool's name in the player's language.
std::string toolName(const Item& tool);
// The tool's picture, with the Chinese caption of tool 5 where the language asks for it.
std::string toolPicture(const Item& tool);
// Press: click sound and the button bounce; release inside: the action.
void onRelease(stage::ui::Widget* widget, std::function<void()> action);
// Adds the dialog's layout to the form: "Panel_1" scaled to the window, the board `board`
// moved with it and bulging in, and the board's "Image_close" removing the form. Returns the
// layout's root, null (the reader logs) when the file is missing; `boardNode`, when given,
// receives the board (null when the layout lacks it).
stage::Node* addDialogLayout(stage::Node* form, const std::string& file, const std::string& board,
                             stage::Node** boardNode = nullptr);

} // namespace dialogsupport
