#pragma once

#include "GUI/Form/Form.h"
#include "stage/base/RefPtr.h"

#include <string>

namespace stage {
class RenderTexture;
namespace ui {
class Widget;
}
} // namespace stage

// What the magazine cover and the quick snapshot share: the picture composed from the room's
// background and the customer (each rendered off-screen by its own getPictureRender), shown in
// the popup's photo frame, saved into the user's pictures (one file per popup) and sent by e-mail.
// The first e-mail ever pays the photo reward.
class PictureForm : public Form {
  public:
    static constexpr int PHOTO_REWARD = 100;

    // Either source may be null: the picture then lacks that layer.
    PictureForm(int windowId, Form* background, Form* customer);
    bool init() override;

    const std::string& getSavedPath() const { return savedPath; }
    bool isFileSaved() const { return fileSaved; }
    bool isEmailRequested() const { return emailRequested; }
    stage::Node* getPage() const { return page; }
    stage::Node* getPhotoFrame() const { return photoFrame; }

    // The buttons of both popups.
    void onEmail();
    void onPhotos();
    virtual void onClose() = 0;

  protected:
    virtual const char* layoutFile() const = 0;
    virtual std::string logoPicture() const = 0;
    // Where the logo sits on the picture, as shares of the window's width and height.
    virtual stage::Vec2 logoPlace() const = 0;
    // The popup's own nodes of the page (after the page and the frame are taken).
    virtual void takePageNodes() {}
    // The window-sized picture that a save writes into the file.
    virtual stage::RenderTexture* renderSaved() = 0;

    // The composition (background, customer, logo) rendered into a new window-sized texture.
    stage::RenderTexture* renderComposition();
    // Renders a tree laid out in window coordinates into a new window-sized texture.
    static stage::RenderTexture* renderWindow(stage::Node* tree);
    // What a close does first: a hand-over still waiting for its second runs now. False when the
    // popup is already closing (a second press of the close button).
    bool beginClose();
    // Shrinks the page away, then runs `then`.
    void shrinkPage(std::function<void()> then);
    void bindButton(stage::Node* parent, const char* name, void (PictureForm::*handler)());

    // Which button also asks the host for the "save" pop-up advert.
    bool advertAfterEmail = false;
    bool advertAfterPhotos = false;
    stage::Node* root = nullptr;
    stage::Node* page = nullptr;       // "Image_bg"
    stage::Node* photoFrame = nullptr; // "Panel_photo"

  private:
    void save();
    void handOver();
    void sendIfReady();
    void payFirstEmail();

    // Held only while the picture is composed.
    stage::RefPtr<Form> background;
    stage::RefPtr<Form> customer;
    stage::Node* composition = nullptr;
    stage::RenderTexture* shown = nullptr;
    std::string savedPath;
    bool emailRequested = false;
    bool fileSaved = false;
    bool handOverPending = false;
    bool closing = false;
};
