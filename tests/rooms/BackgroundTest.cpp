#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/BgForm.h"
#include "stage/core/Director.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace rooms;
using testsupport::GameSession;

// Each room's background covers the whole frame, from the widest (2:3) to the tallest (9:21)
// window shape: no band of bare black above the wall or below the floor.
TEST(RoomBackground, CoversTheFrameAtEveryShape) {
    struct Case {
        int room, windowId;
    } cases[] = {{ERoom_Hair, WID_HAIR}, {ERoom_Makeup, WID_MAKEUP}, {ERoom_Dress, WID_DRESS}};
    for (const Size window : {Size(640, 960), Size(1080, 1920), Size(540, 1260)}) {
        for (const Case& c : cases) {
            GameSession game(1766400000, window);
            ASSERT_NE(openVisit<GameForm>(game, c.room, 20, c.windowId), nullptr) << c.room;
            auto* bg = UIManager::getInstance()->findForm<BgForm>(WID_BACKGROUND);
            ASSERT_NE(bg, nullptr);
            ASSERT_NE(bg->getBackgroundImage(), nullptr);
            const Rect picture = bg->getBackgroundImage()->getWorldBounds();
            const Size frame = Director::getInstance()->getWinSize();
            EXPECT_LE(picture.getMinY(), 0) << c.room << " at " << window.width << "x" << window.height;
            EXPECT_GE(picture.getMaxY(), frame.height)
                << c.room << " at " << window.width << "x" << window.height;
            EXPECT_LE(picture.getMinX(), 0) << c.room;
            EXPECT_GE(picture.getMaxX(), frame.width) << c.room;
        }
    }
}
