/*
 * Keeps one slot per window id, filled and emptied by the forms themselves, so that other code can
 * ask which are open.
 */
#include "GUI/Form/UIManager.h"

#include "stage/core/Log.h"

void UIManager::createForm(int id, Form* form) {
    if (id == WID_NONE) return;
    if (!valid(id)) {
        STAGE_ASSERT(valid(id));
        return;
    }
    forms_[id] = form;
}

// An invalid id is answered like a closed form, with null.
Form* UIManager::findForm(int id) const {
    return valid(id) ? forms_[id] : nullptr;
}

void UIManager::releaseForm(int id) {
    if (valid(id)) forms_[id] = nullptr;
}

std::vector<int> UIManager::openIds() const {
    std::vector<int> ids;
    for (int id = 0; id < WID_COUNT; ++id)
        if (forms_[id]) ids.push_back(id);
    return ids;
}
