/*
 * Checks the background form that stands behind the rooms: which panel and picture a room number
 * selects, how the camera room swaps its room for the photo frame, and how the result background
 * steps aside while a picture is taken. Each form comes from the factory and is hung into the
 * running scene, so a game session has to exist first.
 */
#include "GUI/Game/BgForm.h"
#include "GUI/Form/UIFactory.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/RenderTexture.h"
#include "stage/ui/ImageView.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;

namespace {

const char* const kRoomPanels[] = {"Panel_Spa", "Panel_Makeup", "Panel_Dress", "Panel_Camera"};

// The factory returns null while a background is already open. That is reported here, and null is
// passed on for the caller to assert on.
BgForm* openBackground(int room) {
    BgForm* form = UIFactory::getInstance()->showBackgroundForm(room);
    EXPECT_NE(form, nullptr);
    if (form) Director::getInstance()->getRunningScene()->addChild(form, 1);
    return form;
}

// Rooms 4 to 6 share the panels of rooms 1, 0 and 2, and the unlisted number 9 falls back to the
// spa panel.
TEST(Background, EachRoomShowsItsOwnPanel) {
    struct Case {
        int room;
        const char* panel;
        const char* picture;
    } cases[] = {
        {0, "Panel_Spa", "res/bg/bg_spa.png"},       {1, "Panel_Makeup", "res/bg/bg_makeup.png"},
        {2, "Panel_Dress", "res/bg/bg_dress.png"},   {3, "Panel_Camera", "res/bg/bg_camera.png"},
        {4, "Panel_Makeup", "res/bg/bg_makeup.png"}, {5, "Panel_Spa", "res/bg/bg_spa.png"},
        {6, "Panel_Dress", "res/bg/bg_dress.png"},   {9, "Panel_Spa", "res/bg/bg_spa.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // A fresh session for each case, since the background of the previous one would make the
        // factory refuse the next.
        GameSession game;
        BgForm* form = openBackground(c.room);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getWindowId(), WID_BACKGROUND);
        for (const char* name : kRoomPanels)
            EXPECT_EQ(form->findChildByName(name)->isVisible(), std::string(name) == c.panel) << name;
        ASSERT_NE(form->getBackgroundImage(), nullptr);
        EXPECT_EQ(form->getBackgroundImage()->getParent()->getName(), c.panel);
        // A picture that failed to load would leave the image without a width.
        EXPECT_NE(form->getBackgroundImage()->getContentSize().width, 0);
        EXPECT_FALSE(form->findChildByName("Panel_Paizhao")->isVisible());
        // One background at a time.
        EXPECT_EQ(UIFactory::getInstance()->showBackgroundForm(c.room), nullptr);
    }
}

TEST(Background, TheCameraRoomSwitchesBetweenItsRoomAndThePhotoFrame) {
    GameSession game;
    BgForm* form = openBackground(3);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->getFrameImage(), nullptr);
    form->ChangeCameraBg(false);
    EXPECT_FALSE(form->getRoomPanel()->isVisible());
    EXPECT_TRUE(form->getFramePanel()->isVisible());
    // The scale is applied to the picture inside the frame panel, so it is read from there.
    form->ChangeBgScale(0.5f);
    EXPECT_FLOAT_EQ(form->getFrameImage()->getScale(), 0.5f);
    form->ChangeCameraBg(true);
    EXPECT_TRUE(form->getRoomPanel()->isVisible());
    EXPECT_FALSE(form->getFramePanel()->isVisible());
    form->RefreshBackground("res/camera/backdrop_1.png", "res/bg/bg_frame.png");
    // The height shows that the new backdrop really replaced the room's first picture.
    EXPECT_EQ(form->getBackgroundImage()->getContentSize().height, 1590);
}

TEST(Background, TheResultBackgroundIsOffWhileThePictureIsTaken) {
    GameSession game;
    BgForm* form = openBackground(2);
    ASSERT_NE(form, nullptr);
    Node* result = form->findChildByName("Panel_2");
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible());
    form->setJiesuanBg(2, true);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(form->isJiesuanBgShown());
    RenderTexture* picture = form->getPictureRender();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize().width, Director::getInstance()->getWinSize().width);
    // Taking the picture hides the result panel at once and brings it back within the next two
    // frames, so code that reads its visibility in between sees it off.
    EXPECT_FALSE(result->isVisible());
    game.frames(2);
    EXPECT_TRUE(result->isVisible());
    form->setJiesuanBg(2, false);
    EXPECT_FALSE(result->isVisible());
}

} // namespace
