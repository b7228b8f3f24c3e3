#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Game/GameRoom.h"

#include <string>

namespace stage {
namespace ui {
class ImageView;
}
} // namespace stage

// The room behind the customer: one panel of "Background.csb" per room, the camera room's photo
// frame and the result backgrounds.
class BgForm : public Form {
  public:
    explicit BgForm(EGameRoom room) : Form(WID_BACKGROUND), room(room) {}
    bool init() override;

    // Loads the first picture into the room's background and the second into the photo frame.
    void RefreshBackground(const std::string& background, const std::string& frame);
    // The room panel when plain, the photo-frame panel otherwise.
    void ChangeCameraBg(bool plain);
    void ChangeBgScale(float scale);
    void setJiesuanBg(int variant, bool show);
    bool isJiesuanBgShown() const { return jiesuanShown; }
    // A window-sized picture of the background, without the result background.
    stage::RenderTexture* getPictureRender() override;

    EGameRoom getRoom() const { return room; }
    stage::Node* getRoomPanel() const { return roomPanel; }
    stage::Node* getFramePanel() const { return framePanel; }
    stage::ui::ImageView* getBackgroundImage() const { return backgroundImage; }
    stage::ui::ImageView* getFrameImage() const { return frameImage; }

  private:
    void setJiesuanBGVisual(int variant, bool show);

    stage::Node* root = nullptr;
    stage::ui::ImageView* backgroundImage = nullptr;
    stage::Node* roomPanel = nullptr;
    stage::Node* framePanel = nullptr;
    stage::ui::ImageView* frameImage = nullptr;
    EGameRoom room;
    bool jiesuanShown = false;
};
