#pragma once

#include "GUI/Form/PictureForm.h"

// The studio's picture on a magazine cover, over the studio after the shutter.
class MagazineForm : public PictureForm {
  public:
    static constexpr const char* COVER_BACKGROUND = "res/camera/camera_zazhi_di.png";

    MagazineForm(Form* background, Form* customer) : PictureForm(WID_MAGAZINE, background, customer) {
        advertAfterPhotos = true;
    }
    bool init() override;
    void onClose() override;

  protected:
    const char* layoutFile() const override { return "magazine.csb"; }
    std::string logoPicture() const override { return "logo.png"; }
    stage::Vec2 logoPlace() const override { return stage::Vec2(0.8f, 0.07f); }
    void takePageNodes() override;
    // The whole cover: its background, the picture in the frame's place and both banners.
    stage::RenderTexture* renderSaved() override;

  private:
    void closed();

    stage::Node* middleBanner = nullptr; // "Image_middle"
    stage::Node* topBanner = nullptr;    // "Image_top"
};
