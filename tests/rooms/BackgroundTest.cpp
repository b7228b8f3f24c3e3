/*
 * Opens rooms in windows of different shapes and compares the background's world bounds with the
 * director's frame. A picture covers the frame when its lower edges are at or below 0 and its
 * upper edges reach the frame's width and height. The window is fixed when a session is created,
 * so each shape gets a new session, and the visit is opened before the background form is looked
 * up.
 */
#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/Room/CameraForm.h"
#include "stage/core/Director.h"
#include "support/Forms.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace rooms;
using testsupport::form;
using testsupport::GameSession;

// Each room's background covers the whole frame, from the widest (2:3) to the tallest (9:21)
// window shape: no band of bare black above the wall or below the floor.
TEST(RoomBackground, CoversTheFrameAtEveryShape) {
    struct Case {
        int room, windowId;
    } cases[] = {{ERoom_Hair, WID_HAIR}, {ERoom_Makeup, WID_MAKEUP}, {ERoom_Dress, WID_DRESS}};
    // 640x960 is 2:3, 1080x1920 is 9:16 and 540x1260 is 9:21.
    for (const Size window : {Size(640, 960), Size(1080, 1920), Size(540, 1260)}) {
        for (const Case& c : cases) {
            GameSession game(1766400000, window);
            // The three rooms have different form types, so the visit is opened through their
            // shared GameForm.
            ASSERT_NE(openVisit<GameForm>(game, c.room, 20, c.windowId), nullptr) << c.room;
            auto* bg = form<BgForm>(WID_BACKGROUND);
            ASSERT_NE(bg, nullptr);
            ASSERT_NE(bg->getBackgroundImage(), nullptr);
            const Rect picture = bg->getBackgroundImage()->getWorldBounds();
            // The frame is read from the director and not from the window above, so it is in the
            // same units as the picture's bounds.
            const Size frame = Director::getInstance()->getWinSize();
            // A picture starting at 1 would leave a strip one unit high at the bottom and fail;
            // starting below 0 is fine, as the overhang is outside the frame.
            EXPECT_LE(picture.getMinY(), 0) << c.room << " at " << window.width << "x" << window.height;
            EXPECT_GE(picture.getMaxY(), frame.height)
                << c.room << " at " << window.width << "x" << window.height;
            EXPECT_LE(picture.getMinX(), 0) << c.room;
            EXPECT_GE(picture.getMaxX(), frame.width) << c.room;
        }
    }
}

// The studio's backdrops cover the frame at every shape too: in the studio, and through the
// viewfinder (where the picked backdrop fills the polka-dot frame's window).
TEST(RoomBackground, StudioBackdropsCoverTheFrameAtEveryShape) {
    // This list also has a landscape window, 1280x720, where the width is the harder side to
    // cover.
    for (const Size window : {Size(640, 960), Size(1280, 720), Size(540, 1260)}) {
        for (int language : {0, 1}) {
            GameSession game(1766400000, window);
            game.enableRendering();
            // Set once the session exists and before the visit opens, so the studio is built in
            // that language.
            player()->languageFlag = language;
            ASSERT_NE(openVisit<CameraForm>(game, ERoom_Camera, 20, WID_CAMERA), nullptr);
            auto* bg = form<BgForm>(WID_BACKGROUND);
            ASSERT_NE(bg, nullptr);
            const Size frame = Director::getInstance()->getWinSize();
            // Gives names such as "640x960_en", which keep the shots of different shapes and
            // languages apart.
            const std::string shape = std::to_string(int(window.width)) + "x" +
                                      std::to_string(int(window.height)) + (language ? "_zh" : "_en");
            // An ASSERT inside a lambda leaves only the lambda, so after a missing picture the
            // test carries on with its next step.
            auto expectCovers = [&](ui::ImageView* picture, const std::string& what) {
                ASSERT_NE(picture, nullptr) << what;
                const Rect box = picture->getWorldBounds();
                EXPECT_LE(box.getMinY(), 0) << what << " at " << shape;
                EXPECT_GE(box.getMaxY(), frame.height) << what << " at " << shape;
                EXPECT_LE(box.getMinX(), 0) << what << " at " << shape;
                EXPECT_GE(box.getMaxX(), frame.width) << what << " at " << shape;
            };
            game.shot("studio_" + shape + ".png");
            for (int n = 0; n < 4; ++n) {
                // The tap comes before the check, so each pass measures the backdrop shown after a
                // change.
                game.tapNode("Image_qie");
                game.seconds(0.5f);
                expectCovers(bg->getBackgroundImage(), bg->getBackgroundImage()->getFile());
                game.shot("backdrop" + std::to_string(n) + "_" + shape + ".png");
            }
            game.tapNode("Button_danfan");
            game.seconds(0.5f);
            // In the viewfinder it is the frame image that has to cover the screen, so that
            // picture is measured in place of the background.
            expectCovers(bg->getFrameImage(), "viewfinder");
            game.shot("viewfinder_" + shape + ".png");
            game.tapNode("Button_paizhao");
            game.seconds(1);
            // The magazine page is saved as a shot without a bounds check.
            game.shot("magazine_" + shape + ".png");
        }
    }
}
