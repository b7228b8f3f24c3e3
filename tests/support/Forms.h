#pragma once
// The game's open forms, looked up by window id.
#include "GUI/Form/UIManager.h"

namespace testsupport {

// The open form of that window id as a T, or null when none is open or it is another class.
template <typename T> T* form(int id) {
    return UIManager::getInstance()->findForm<T>(id);
}

// Whether a form of that window id is open.
inline bool isOpen(int id) {
    return UIManager::getInstance()->findForm(id) != nullptr;
}

} // namespace testsupport
