#pragma once

#include "GUI/Form/WindowId.h"
#include "toolkit/NoxSingleton.h"

#include <array>
#include <vector>

class Form;

// Which forms are open, by window id. Not owning: a form registers itself in its constructor and
// leaves in its destructor.
class UIManager : public nox::Singleton<UIManager> {
  public:
    void createForm(int id, Form* form);
    Form* findForm(int id) const;
    // The open form of that id as the class it is, or null when none is open or it is another.
    template <typename T> T* findForm(int id) const { return dynamic_cast<T*>(findForm(id)); }
    void releaseForm(int id);
    // Ids of the open forms, rising.
    std::vector<int> openIds() const;

  private:
    friend class nox::Singleton<UIManager>;
    UIManager() = default;
    static bool valid(int id) { return id >= 0 && id < WID_COUNT; }
    std::array<Form*, WID_COUNT> forms_{};
};
