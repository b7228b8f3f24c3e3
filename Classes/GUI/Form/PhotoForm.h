#pragma once

#include "GUI/Form/PictureForm.h"

// The quick snapshot of the tool bar's camera button: the room and the customer in a photo card.
class PhotoForm : public PictureForm {
  public:
    PhotoForm(Form* background, Form* customer) : PictureForm(WID_PHOTO, background, customer) {
        advertAfterEmail = true;
    }
    void onClose() override;

  protected:
    const char* layoutFile() const override { return "photo.csb"; }
    std::string logoPicture() const override;
    stage::Vec2 logoPlace() const override { return stage::Vec2(0.75f, 0.07f); }
    stage::RenderTexture* renderSaved() override { return renderComposition(); }
};
