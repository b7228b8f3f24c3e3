/*
 * Turns a text or message key into a MessageBoxArg for UIFactory; every variant ends in the
 * three-argument showMessageBox. The keyed variants first record on the player which message is
 * opening.
 */
#include "GUI/Form/MessageBox.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"

void AlertHandler::call(int button) const {
    // The plain callback wins over the member one; an empty handler does nothing.
    if (plainCallback)
        plainCallback(button, userData);
    else if (target && memberCallback)
        memberCallback(button, userData);
}

void showMessageBox(const std::string& text) {
    showMessageBox(text, AlertHandler(), MT_OK);
}

void showMessageBox(const std::string& text, const AlertHandler& handler, int type) {
    MessageBoxArg arg;
    arg.text = text;
    arg.handler = handler;
    arg.type = type;
    UIFactory::getInstance()->showMessgeBox(arg);
}

std::string getMessageStringID(const std::string& key) {
    return ConfigDataCenter::getInstance()->messageText(key.c_str());
}

void showMessageBoxID(const std::string& key) {
    if (Player* player = EntityMgr::getInstance()->getPlayer()) {
        // Both flags are rewritten each time, so "Item1" clears them.
        player->dialogFlags[2] = key == "Item4";
        player->dialogFlags[3] = key == "Item12";
    }
    showMessageBox(getMessageStringID(key));
}

void showMessageBoxID(const std::string& key, const AlertHandler& handler, int type) {
    // False for "Item2" alone, true for any other key.
    if (Player* player = EntityMgr::getInstance()->getPlayer()) player->dialogFlags[1] = key != "Item2";
    showMessageBox(getMessageStringID(key), handler, type);
}
