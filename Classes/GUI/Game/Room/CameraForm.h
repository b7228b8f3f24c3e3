#pragma once

#include "GUI/Game/GameForm.h"
#include "stage/skeleton/SkeletonBounds.h"
#include "stage/ui/ScrollView.h"

class ItemSubMenu;
namespace stage {
class SkeletonAnimation;
class Touch;
} // namespace stage

// The photo studio: the player picks a backdrop, looks through the viewfinder, zooms on the
// customer and takes her picture, which opens as a magazine cover. Closing the cover offers the
// way on: back to the street ("01") or another shoot ("02").
class CameraForm : public GameForm {
  public:
    // Sub-menu entries of the backdrops: the counter runs 241, 242, 243, 240, 241...
    static constexpr int FIRST_BACKDROP = 240;
    static constexpr int LAST_BACKDROP = 243;
    static constexpr int FLASH_TAG = 100;
    static constexpr int MASK_TAG = 444;
    static constexpr int WELL_DONE_TAG = 555;
    // The zoom scale's marks, in the scale picture's space: y 54 is no zoom, 54 + 145 the most.
    static constexpr float ZOOM_BASE_Y = 54;
    static constexpr float ZOOM_SPAN_Y = 145;

    CameraForm();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void showTips() override {}
    void hideTips() override {}
    void LeftBtnCallBackFunc(stage::Node*) override {}
    void RightBtnCallBackFunc(stage::Node*) override {}
    void RefreshBackgroundImage(int subItemId) override;

    // "REMOVE_Jiesuan_Spine": the magazine closed after a picture.
    void onremovejiesuan();
    void playWellDownAni(bool show);
    void onZoomEvent(stage::Ref* sender, stage::ui::ScrollView::EventType type);

    int getBackdropCounter() const { return backdropCounter; }
    bool isViewfinderActive() const { return viewfinderActive; }
    bool isShootReady() const { return shootReady; }
    stage::SkeletonAnimation* getWellDone() const { return wellDone; }
    stage::ui::ScrollView* getZoomScroll() const { return zoomScroll; }

  private:
    const ItemSubMenu* backdrop(int subItemId) const;
    void onBackdrop();
    void onViewfinder();
    void onShutterBegan();
    void onShutter();
    void pictureTaken();
    void returnToStudio();
    void onHouse();
    void checkZoomSound();
    // The pointer's place in the scale picture's space.
    stage::Vec2 pointerOnScale() const;
    stage::Vec2 zoomPosition(float t) const;
    float dropUnderCrosshair(stage::Node* figure) const;
    bool onWellDoneTouch(stage::Touch* touch);
    void chooseWellDone(bool toStreet);

    stage::Node* studioPanel = nullptr;     // "Panel_zhaoxiangguan"
    stage::Node* filmRoll = nullptr;        // "Image_jiaojuan"
    stage::Node* viewfinderPanel = nullptr; // "Panel_paizhao"
    stage::Node* zoomImage = nullptr;       // "Image_jiaoju"
    stage::Node* hand = nullptr;            // "Image_hand"
    stage::ui::ScrollView* zoomScroll = nullptr;
    stage::Node* zoomPointer = nullptr; // "Image_zhizhen"
    stage::Node* zoomScale = nullptr;   // "Image_kedu"
    bool viewfinderActive = false;
    float crosshairStretch = 0;       // how far the window's stretch lifted the crosshair
    float zoomLift = 0;               // how far the lens lifts her above her place in the studio
    stage::Node* crosshair = nullptr; // "Image_zhunxin"
    float zoomDrop = 0; // how far she sinks at full zoom, to keep the crosshair on her (set by the lens)
    bool zoomSoundPlaying = false;
    stage::Vec2 lastPointer;
    stage::Vec2 previousPointer;
    int backdropCounter = FIRST_BACKDROP;
    bool shootReady = true;
    stage::Node* wellDonePanel = nullptr; // "Panel_star"
    stage::SkeletonAnimation* wellDone = nullptr;
    stage::Node* cameraRoot = nullptr;
    stage::Polygon streetButton; // "01"
    stage::Polygon againButton;  // "02"
    bool choosing = false;
    bool backdropPicked = false;
};
