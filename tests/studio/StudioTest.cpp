#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/MagazineForm.h"
#include "GUI/Form/PhotoForm.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/CameraForm.h"
#include "scenes/GameScene.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/UserDefault.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/skeleton/SkeletonBounds.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace stage;
using testsupport::ExpectLog;
using testsupport::FakeHost;
using testsupport::form;
using testsupport::GameSession;

namespace fs = std::filesystem;

namespace {

// Free play from its first room into the studio, a room switch every two frames.
CameraForm* walkFreePlayIntoStudio(GameSession& game) {
    player()->startRoom = ERoom_FreeMakeup;
    player()->freePlay = 1;
    player()->roleId = 0;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    GameScene* visit = GameScene::running();
    if (!visit) return nullptr;
    for (int room : {ERoom_FreeHair, ERoom_FreeDress, ERoom_Camera}) {
        visit->ExChangeAndBgAndGameForm(room);
        game.frames(2);
    }
    return dynamic_cast<CameraForm*>(visit->getGameForm());
}

CameraForm* openStudio(GameSession& game, int language = 0) {
    player()->startRoom = ERoom_Camera;
    player()->roleId = 0;
    player()->languageFlag = language;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    return form<CameraForm>(WID_CAMERA);
}

// The centre of a polygon's bounds in world space.
Vec2 centreOf(SkeletonAnimation* skeleton, const std::string& outline) {
    skeleton->update(0);
    SkeletonBounds bounds;
    bounds.update(skeleton->skeleton());
    const Polygon* polygon = bounds.findPolygon(outline);
    EXPECT_NE(polygon, nullptr) << outline;
    if (!polygon) return {};
    const Rect box = polygon->boundingBox();
    return skeleton->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
}

// Shutter, the magazine, and back in the studio view behind it.
MagazineForm* takePicture(GameSession& game) {
    game.tapNode("Button_danfan");
    game.tapNode("Button_paizhao");
    game.seconds(0.7f);
    return form<MagazineForm>(WID_MAGAZINE);
}

void closeMagazine(GameSession& game) {
    game.tapNode("Button_close");
    game.seconds(0.7f);
}

} // namespace

TEST(Studio, BackdropsCycleThroughTheFourSubItems) {
    GameSession game;
    CameraForm* studio = openStudio(game);
    ASSERT_NE(studio, nullptr);
    auto* bg = form<BgForm>(WID_BACKGROUND);
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(studio->getMenuControl()->isVisible());
    const char* expected[] = {"res/camera/backdrop_1.png", "res/camera/backdrop_2.png",
                              "res/camera/backdrop_3.png", "res/camera/backdrop_0.png",
                              "res/camera/backdrop_1.png"};
    for (const char* picture : expected) {
        game.tapNode("Image_qie");
        EXPECT_EQ(bg->getBackgroundImage()->getFile(), picture);
        EXPECT_EQ(bg->getFrameImage()->getFile(), picture);
    }
}

TEST(Studio, ZoomPointerScalesAndLowersTheCustomer) {
    GameSession game;
    CameraForm* studio = openStudio(game);
    ASSERT_NE(studio, nullptr);
    SkeletonAnimation* figure = form<PersonLayer>(WID_PERSON)->getSkeleton();
    BgForm* bg = form<BgForm>(WID_BACKGROUND);
    ASSERT_NE(figure, nullptr);
    game.tapNode("Button_danfan");
    ASSERT_TRUE(studio->isViewfinderActive());
    EXPECT_TRUE(bg->getFramePanel()->isVisible());
    EXPECT_FALSE(bg->getRoomPanel()->isVisible());

    // She grows from her feet and sinks so that the crosshair stays on the same spot of her.
    Node* crosshair = game.find("Image_zhunxin");
    ASSERT_NE(crosshair, nullptr);
    const Vec2 markWorld = crosshair->getParent()->convertToWorldSpace(crosshair->getPosition());
    const float mark = figure->getParent()->convertToNodeSpace(markWorld).y;
    struct Case {
        bool top; // the scale shown at its top: the pointer reads 54 + 145
        float scale;
    };
    float heightUnderMark[2] = {};
    for (const Case& c : {Case{true, 2.4f}, Case{false, 1.0f}}) {
        if (c.top)
            studio->getZoomScroll()->jumpToTop();
        else
            studio->getZoomScroll()->jumpToBottom();
        studio->onZoomEvent(studio->getZoomScroll(), ui::ScrollView::EventType::SCROLLING);
        EXPECT_NEAR(figure->getScaleX(), c.scale, 1e-4) << c.top;
        EXPECT_NEAR(bg->getFrameImage()->getScaleX(), c.scale, 1e-4) << c.top;
        heightUnderMark[c.top] = (mark - figure->getPositionY()) / c.scale;
    }
    // Zoomed out she is back at her studio place.
    EXPECT_NEAR(figure->getPositionY(), NOX_ROLE_VECCA.y * NOX_SCALE_Y, 1e-2);
    EXPECT_GT(heightUnderMark[0], 200) << "the crosshair is on her, well above her feet";
    EXPECT_NEAR(heightUnderMark[1], heightUnderMark[0], 0.5f);
    // The first slide dismisses the zoom hint for good.
    EXPECT_TRUE(player()->readIsShowTiaojiaoAni());

    // A finger pulling the scale down all the way zooms all the way in.
    const Vec2 slider = game.centreOf("ScrollView_Scroll");
    game.fingerDown(slider + Vec2(0, 80));
    game.fingerMoveTo(slider + Vec2(0, -120), 20);
    game.fingerUp();
    game.seconds(0.5f);
    EXPECT_NEAR(figure->getScaleX(), 2.4f, 0.05f);
}

TEST(Studio, ShutterFiresOnceUntilTheMagazineOpens) {
    GameSession game;
    CameraForm* studio = openStudio(game);
    ASSERT_NE(studio, nullptr);
    game.tapNode("Button_danfan");
    game.tapNode("Button_paizhao");
    EXPECT_FALSE(studio->isShootReady());
    EXPECT_FALSE(studio->isViewfinderActive());
    Node* flash = studio->getChildByTag(CameraForm::FLASH_TAG);
    ASSERT_NE(flash, nullptr);
    game.tapNode("Button_paizhao"); // still flashing: nothing more happens
    EXPECT_EQ(studio->getChildByTag(CameraForm::FLASH_TAG), flash);
    game.seconds(0.45f);
    EXPECT_NE(form<MagazineForm>(WID_MAGAZINE), nullptr);
    EXPECT_EQ(studio->getChildByTag(CameraForm::FLASH_TAG), nullptr);
    EXPECT_TRUE(studio->isShootReady());
    game.seconds(0.25f);
    // Back in the studio view behind the cover, which marks the shoot for the cover's close.
    EXPECT_TRUE(player()->dialogFlags[Player::STUDIO_FLAG]);
    EXPECT_TRUE(form<BgForm>(WID_BACKGROUND)->getRoomPanel()->isVisible());
}

TEST(Studio, ClosingTheCoverOffersAnotherShootOrTheStreet) {
    GameSession game;
    CameraForm* studio = openStudio(game);
    ASSERT_NE(studio, nullptr);
    ASSERT_NE(takePicture(game), nullptr);
    closeMagazine(game);
    EXPECT_EQ(form<MagazineForm>(WID_MAGAZINE), nullptr);
    EXPECT_FALSE(player()->dialogFlags[Player::STUDIO_FLAG]);
    SkeletonAnimation* wellDone = studio->getWellDone();
    ASSERT_NE(wellDone, nullptr);
    EXPECT_TRUE(wellDone->isVisible());

    game.tap(centreOf(wellDone, "02"));
    game.seconds(0.2f);
    EXPECT_EQ(studio->getWellDone(), nullptr);
    EXPECT_EQ(game.scene(), ESCENE_GAME);

    ASSERT_NE(takePicture(game), nullptr);
    closeMagazine(game);
    ASSERT_NE(studio->getWellDone(), nullptr);
    game.tap(centreOf(studio->getWellDone(), "01"));
    game.seconds(0.3f);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
}

// A cover closed while the studio view has not come back yet still goes away, and offers nothing.
TEST(Studio, CoverClosedBeforeTheStudioCameBackGoesWithoutTheOffer) {
    GameSession game;
    CameraForm* studio = openStudio(game);
    ASSERT_NE(studio, nullptr);
    ASSERT_NE(takePicture(game), nullptr);
    player()->dialogFlags[Player::STUDIO_FLAG] = false;
    closeMagazine(game);
    EXPECT_EQ(form<MagazineForm>(WID_MAGAZINE), nullptr);
    EXPECT_EQ(studio->getWellDone(), nullptr);
}

// A studio layout without its touch panel is broken: free play stays in the room it was in.
TEST(Studio, BrokenStudioLayoutLeavesTheVisitWhereItWas) {
    GameSession game;
    const std::string patched = testsupport::makeTempDir();
    {
        std::ifstream in(testsupport::resDir() + "/camera.csb");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find("\"Panel_touch\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 13, "\"Panel_gone\"");
        std::ofstream(patched + "/camera.csb") << text;
    }
    player()->startRoom = ERoom_Hair;
    player()->roleId = 0;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    auto* visit = GameScene::running();
    ASSERT_NE(visit, nullptr);
    GameForm* room = visit->getGameForm();
    Form* bg = visit->getBgForm();
    const std::vector<std::string> searchPaths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->addSearchPath(patched, true);
    ui::LayoutReader::purgeCache();
    {
        ExpectLog missing("Panel_touch");
        ExpectLog staying("cannot be built");
        visit->ExChangeAndBgAndGameForm(ERoom_Camera);
        EXPECT_EQ(missing.count(), 1);
    }
    EXPECT_EQ(visit->getGameForm(), room);
    EXPECT_EQ(visit->getBgForm(), bg);
    EXPECT_TRUE(room->isVisible());
    EXPECT_EQ(player()->startRoom, ERoom_Hair);
    EXPECT_EQ(form<CameraForm>(WID_CAMERA), nullptr);
    FileUtils::getInstance()->setSearchPaths(searchPaths);
    ui::LayoutReader::purgeCache();
}

// The whole shoot drawn in both languages; the cover's middle banner follows the language.
TEST(Studio, ShootIsDrawnInBothLanguages) {
    for (int language : {0, 1}) {
        GameSession game;
        game.enableRendering();
        const std::string lang = language ? "zh" : "en";
        CameraForm* studio = openStudio(game, language);
        ASSERT_NE(studio, nullptr);
        game.shot("studio_" + lang + ".png");
        game.tapNode("Button_danfan");
        game.shot("first_viewfinder_" + lang + ".png");
        game.tapNode("Button_return");
        game.tapNode("Image_qie");
        game.seconds(0.5f);
        game.shot("backdrop_" + lang + ".png");
        game.tapNode("Button_danfan");
        game.shot("viewfinder_" + lang + ".png");
        studio->getZoomScroll()->jumpToTop();
        studio->onZoomEvent(studio->getZoomScroll(), ui::ScrollView::EventType::SCROLLING);
        game.shot("zoomed_" + lang + ".png");
        game.tapNode("Button_paizhao");
        game.seconds(1);
        MagazineForm* cover = form<MagazineForm>(WID_MAGAZINE);
        ASSERT_NE(cover, nullptr);
        auto* middle = dynamic_cast<ui::ImageView*>(ScriptRunner::findVisibleNode("Image_middle"));
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(middle->getFile(),
                  language ? "UI_CH/camera_zazhi_zhong.png" : "res/camera/camera_zazhi_zhong.png");
        game.shot("magazine_" + lang + ".png");
        closeMagazine(game);
        game.seconds(1);
        game.shot("welldone_" + lang + ".png");
    }
}

// Free play walks on from the free dress room into the studio, where the zoom takes the figure.
TEST(Studio, FreeDressLeadsIntoTheStudio) {
    GameSession game;
    CameraForm* studio = walkFreePlayIntoStudio(game);
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(player()->startRoom, ERoom_Camera);
    SkeletonAnimation* figure = form<PersonLayer>(WID_PERSON)->getSkeleton();
    ASSERT_NE(figure, nullptr);
    game.tapNode("Button_danfan");
    studio->getZoomScroll()->jumpToTop();
    studio->onZoomEvent(studio->getZoomScroll(), ui::ScrollView::EventType::SCROLLING);
    EXPECT_NEAR(figure->getScaleX(), 2.4f, 1e-4);
    ASSERT_NE(takePicture(game), nullptr);
}

// A tall window stretches the studio's layout but not her: through the lens she stands against the
// crosshair as on a 640 x 960 window, in the viewfinder and at full zoom, so she stays in the picture.
TEST(Studio, TheLensFramesHerAgainstTheCrosshairAtEveryWindowShape) {
    struct Framing {
        float opened, zoomed; // her feet below the crosshair
    };
    auto framing = [](Size window) -> Framing {
        GameSession game(1766400000, window);
        // The rooms straight after one another: placing her in the studio ends free dress's
        // step to its page's place, whether or not it has finished.
        CameraForm* studio = walkFreePlayIntoStudio(game);
        game.seconds(0.5f);
        SkeletonAnimation* figure = form<PersonLayer>(WID_PERSON)->getSkeleton();
        Node* crosshair = game.find("Image_zhunxin");
        EXPECT_TRUE(studio && figure && crosshair);
        if (!studio || !figure || !crosshair) return {};
        EXPECT_FLOAT_EQ(figure->getScale(), NOX_ROLE_SCALE_CA);
        EXPECT_FLOAT_EQ(figure->getPositionY(), NOX_ROLE_VECCA.y * NOX_SCALE_Y);
        auto below = [&] {
            const Vec2 feet = figure->getParent()->convertToWorldSpace(figure->getPosition());
            const Rect mark = crosshair->getWorldBounds();
            return mark.getMidY() - feet.y;
        };
        game.tapNode("Button_danfan");
        const float opened = below();
        studio->getZoomScroll()->jumpToTop();
        studio->onZoomEvent(studio->getZoomScroll(), ui::ScrollView::EventType::SCROLLING);
        EXPECT_NEAR(figure->getScaleX(), 2.4f, 1e-4);
        return {opened, below()};
    };
    const Framing authored = framing(Size(640, 960));
    // All the way in she is 2.4 times her size and the crosshair still on the same spot of her.
    EXPECT_NEAR(authored.zoomed, 2.4f * authored.opened, 0.5f);
    for (Size window : {Size(540, 1260), Size(1280, 720)}) {
        const Framing shown = framing(window);
        EXPECT_NEAR(shown.opened, authored.opened, 0.5f) << window.width << "x" << window.height;
        EXPECT_NEAR(shown.zoomed, authored.zoomed, 0.5f) << window.width << "x" << window.height;
    }
}
