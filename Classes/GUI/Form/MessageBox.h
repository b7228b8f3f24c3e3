#pragma once

#include <functional>
#include <map>
#include <string>

// Message box type: one OK button, or Yes and No.
enum MT_TYPE { MT_OK = 0, MT_YESNO = 1 };

struct FontStyle {
    std::string fontFile;
    int size = 0;
};

// What a message box calls when one of its buttons is pressed (button: MBCLICK_TYPE).
struct AlertHandler {
    template <typename T> using Member = void (T::*)(int button, void* data);

    AlertHandler() = default;
    explicit AlertHandler(std::function<void(int, void*)> plain, void* data = nullptr)
        : plainCallback(std::move(plain)), userData(data) {}
    template <typename T>
    AlertHandler(T* receiver, Member<T> member, void* data = nullptr) : target(receiver), userData(data) {
        memberCallback = [receiver, member](int button, void* d) { (receiver->*member)(button, d); };
    }

    void call(int button) const;
    bool empty() const { return !plainCallback && !target; }

    void* target = nullptr;
    std::function<void(int, void*)> memberCallback;
    std::function<void(int, void*)> plainCallback;
    void* userData = nullptr;
};

struct MessageBoxArg {
    std::string text;
    AlertHandler handler;
    int type = MT_OK;
    std::map<std::string, FontStyle> fonts;
};

// OK box with the text, no handler.
void showMessageBox(const std::string& text);
void showMessageBox(const std::string& text, const AlertHandler& handler, int type);
// The text of a message key in the player's language.
std::string getMessageStringID(const std::string& key);
void showMessageBoxID(const std::string& key);
void showMessageBoxID(const std::string& key, const AlertHandler& handler, int type);
