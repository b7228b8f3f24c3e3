#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/MagazineForm.h"
#include "GUI/Form/PhotoForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/PersonLayer.h"
#include "desktop/DesktopHost.h"
#include "platform/NoxSDK.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/app/Options.h"
#include "stage/core/Director.h"
#include "stage/core/Sprite.h"
#include "stage/core/UserDefault.h"
#include "stage/host/HostCalls.h"
#include "stage/render/Image.h"
#include "stage/render/RenderTexture.h"
#include "stage/ui/ImageView.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace stage;
using testsupport::ExpectLog;
using testsupport::FakeHost;
using testsupport::form;
using testsupport::GameSession;

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image decode(const std::string& path) {
    const std::vector<uint8_t> bytes = bytesOf(path);
    Image image;
    EXPECT_TRUE(image.loadData(bytes.data(), bytes.size())) << path;
    return image;
}

using testsupport::filesIn;
using testsupport::unbase64;

// A hair visit with the order card put away.
void openHairVisit(GameSession& game) {
    player()->startRoom = ERoom_Hair;
    player()->roleId = 0;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    game.frames(1);
}

PhotoForm* openSnapshot(GameSession& game) {
    GameScene* visit = GameScene::running();
    PhotoForm* photo = UIFactory::getInstance()->showPhotoForm(visit->getBgForm(), visit->getPersonLayer());
    if (photo) visit->addChild(photo, 5);
    game.seconds(0.4f);
    return photo;
}

void dismissMessageBox(GameSession& game) {
    if (Form* box = UIManager::getInstance()->findForm(WID_MESSAGE_BOX)) box->removeFromParent();
    game.frames(1);
}

// Sets environment variables for the life of a test and puts the old values back.
class Environment {
  public:
    void set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace(name, std::make_pair(old != nullptr, old ? std::string(old) : std::string()));
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() {
        HostCalls::clear(); // the desktop host's methods go with the test that installed them
        for (const auto& [name, value] : saved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::pair<bool, std::string>> saved;
};

} // namespace

// The tool bar's camera button on the desktop: the snapshot lands in the pictures folder as a
// picture of the room with the customer in it, and the e-mail (no mailer installed) carries it.
TEST(Pictures, SnapshotLandsInThePicturesFolderAndTheEmailCarriesIt) {
    const std::string home = testsupport::makeTempDir();
    Environment env;
    env.set("HOME", home);
    env.set("XDG_CONFIG_HOME", home + "/.config");
    env.set("PATH", home + "/bin");
    GameSession game;
    game.enableRendering();
    installDesktopHost(stage::Options());
    openHairVisit(game);
    const int coins = player()->getCurrGold();
    game.tapNode("Panel_menu/Image_camera");
    game.seconds(0.5f);
    PhotoForm* photo = form<PhotoForm>(WID_PHOTO);
    ASSERT_NE(photo, nullptr);
    game.shot("snapshot.png");

    game.tapNode("Button_photos");
    game.seconds(1.2f);
    const std::vector<std::string> saved = filesIn(home + "/Pictures/Tressmoor");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], photo->getSavedPath());
    const Image picture = decode(saved[0]);
    const Size window = Director::getInstance()->getWinSize();
    EXPECT_EQ(picture.width(), static_cast<int>(window.width));
    EXPECT_EQ(picture.height(), static_cast<int>(window.height));

    // Inside her rectangle the picture is clearly not the room alone.
    Image room;
    RefPtr<RenderTexture> bgOnly(GameScene::running()->getBgForm()->getPictureRender());
    ASSERT_TRUE(bgOnly->newImage(room));
    Node* body = form<PersonLayer>(WID_PERSON)->hairSprites().front();
    const Rect her = body->getWorldBounds();
    int differing = 0, total = 0;
    for (int y = static_cast<int>(her.getMinY()); y < static_cast<int>(her.getMaxY()); y += 4)
        for (int x = static_cast<int>(her.getMinX()); x < static_cast<int>(her.getMaxX()); x += 4) {
            const int row = picture.height() - 1 - y;
            ++total;
            if (picture.pixel(x, row) != room.pixel(x, row)) ++differing;
        }
    ASSERT_GT(total, 0);
    EXPECT_GT(differing, total / 3);
    EXPECT_EQ(player()->getCurrGold(), coins);

    dismissMessageBox(game);
    game.tapNode("Button_email");
    game.seconds(0.2f);
    EXPECT_EQ(filesIn(home + "/Pictures/Tressmoor").size(), 1u); // the same file, not a new one
    const std::vector<std::string> outbox = filesIn(game.dataDir() + "/outbox");
    ASSERT_EQ(outbox.size(), 1u);
    std::ifstream in(outbox[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string mail = text.str();
    const size_t start = mail.find("\r\n\r\n", mail.find("Content-Disposition: attachment"));
    const size_t end = mail.find("--", start);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(unbase64(mail.substr(start, end - start)), bytesOf(saved[0]));
    EXPECT_EQ(player()->getCurrGold(), coins + PictureForm::PHOTO_REWARD);
}

TEST(Pictures, OneFilePerPopupAndOnlyTheFirstEmailEverPays) {
    FakeHost host;
    GameSession game;
    const std::string dir = testsupport::makeTempDir();
    openHairVisit(game);
    const int coins = player()->getCurrGold();

    host.answer("getCaptureImgPath", dir + "/first.png");
    PhotoForm* first = openSnapshot(game);
    ASSERT_NE(first, nullptr);
    game.tapNode("Button_photos");
    dismissMessageBox(game);
    game.seconds(1.1f);
    EXPECT_EQ(host.calls("flushCameraEnviroment").size(), 1u);
    EXPECT_TRUE(fs::exists(dir + "/first.png"));
    game.tapNode("Button_photos"); // a second save from one popup: no new path, no new file
    dismissMessageBox(game);
    game.tapNode("Button_email");
    EXPECT_EQ(host.calls("getCaptureImgPath").size(), 1u);
    ASSERT_EQ(host.calls("sendEmail").size(), 1u);
    EXPECT_EQ(std::get<std::string>(host.calls("sendEmail")[0].args[0]), dir + "/first.png");
    EXPECT_EQ(player()->getCurrGold(), coins + PictureForm::PHOTO_REWARD);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("strPhotoReward"), 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"),
              coins + PictureForm::PHOTO_REWARD);
    EXPECT_NE(form<Form>(WID_CONGRATULATION), nullptr);
    first->removeFromParent();
    game.seconds(2.5f);

    // Another popup asks for its own file; its e-mail pays nothing any more.
    host.answer("getCaptureImgPath", dir + "/second.png");
    ASSERT_NE(openSnapshot(game), nullptr);
    game.tapNode("Button_email");
    game.seconds(1.1f);
    EXPECT_EQ(host.calls("getCaptureImgPath").size(), 2u);
    EXPECT_EQ(host.calls("sendEmail").size(), 2u);
    EXPECT_EQ(player()->getCurrGold(), coins + PictureForm::PHOTO_REWARD);
}

// The first-e-mail reward is the player's for good: after a restart on the same data folder,
// neither an e-mail nor a gallery save pays it again.
TEST(Pictures, TheFirstEmailRewardIsNotPaidAgainAfterARestart) {
    FakeHost host;
    const std::string dir = testsupport::makeTempDir();
    std::string data;
    int paid = 0;
    {
        GameSession game;
        data = game.dataDir();
        openHairVisit(game);
        host.answer("getCaptureImgPath", dir + "/first.png");
        ASSERT_NE(openSnapshot(game), nullptr);
        game.tapNode("Button_email");
        game.seconds(1.1f);
        ASSERT_TRUE(player()->readphotoReward());
        paid = player()->getCurrGold();
    }
    GameSession again(1766400000 + 60, data);
    again.seconds(3.2f);
    ASSERT_EQ(player()->getCurrGold(), paid);
    EXPECT_TRUE(player()->readphotoReward());
    openHairVisit(again);
    for (const char* button : {"Button_email", "Button_photos"}) {
        host.answer("getCaptureImgPath", dir + "/" + button + ".png");
        PhotoForm* photo = openSnapshot(again);
        ASSERT_NE(photo, nullptr);
        again.tapNode(button);
        again.seconds(1.1f);
        dismissMessageBox(again);
        EXPECT_TRUE(fs::exists(dir + "/" + button + ".png")) << button;
        EXPECT_EQ(player()->getCurrGold(), paid) << button;
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), paid) << button;
        EXPECT_EQ(form<Form>(WID_CONGRATULATION), nullptr) << button;
        if (Form* open = form<PhotoForm>(WID_PHOTO)) open->removeFromParent();
        again.frames(1);
    }
    EXPECT_EQ(host.calls("sendEmail").size(), 2u);
}

// A path the picture cannot be written to ends the save with one line: nothing is handed to
// the host, nothing sent, nothing paid. A link already at the path is not followed, and a file
// with contents is never written over (only an empty file the host reserved is taken).
TEST(Pictures, UnwritablePathEndsTheSave) {
    const std::string dir = testsupport::makeTempDir();
    std::ofstream(dir + "/elsewhere.txt") << "keep me";
    std::ofstream(dir + "/taken.png") << "taken";
    fs::create_symlink(dir + "/elsewhere.txt", dir + "/link.png");
    for (const std::string& path : {dir + "/missing/folder/a.png", dir + "/link.png", dir + "/taken.png"}) {
        FakeHost host;
        GameSession game;
        openHairVisit(game);
        const int coins = player()->getCurrGold();
        host.answer("getCaptureImgPath", path);
        ASSERT_NE(openSnapshot(game), nullptr);
        {
            ExpectLog refused("cannot create image");
            game.tapNode("Button_email");
            game.seconds(1.2f);
            EXPECT_EQ(refused.count(), 1) << path;
        }
        EXPECT_TRUE(host.calls("flushCameraEnviroment").empty()) << path;
        EXPECT_TRUE(host.calls("sendEmail").empty()) << path;
        EXPECT_EQ(player()->getCurrGold(), coins) << path;
        EXPECT_FALSE(player()->readphotoReward()) << path;
    }
    std::ifstream kept(dir + "/elsewhere.txt");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
    std::ifstream taken(dir + "/taken.png");
    std::getline(taken, text);
    EXPECT_EQ(text, "taken");
}

// The magazine saves the cover itself, not the popup around it: where the popup shows its
// buttons, the file shows the cover's own foot.
TEST(Pictures, MagazineSavesTheWholeCoverWithoutThePopup) {
    FakeHost host;
    GameSession game;
    game.enableRendering();
    const std::string dir = testsupport::makeTempDir();
    host.answer("getCaptureImgPath", dir + "/cover.png");
    player()->startRoom = ERoom_Camera;
    player()->roleId = 0;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    game.tapNode("Button_danfan");
    game.tapNode("Button_paizhao");
    game.seconds(1);
    MagazineForm* cover = form<MagazineForm>(WID_MAGAZINE);
    ASSERT_NE(cover, nullptr);
    game.tapNode("Button_photos");
    dismissMessageBox(game);
    const Image saved = decode(dir + "/cover.png");
    const Size window = Director::getInstance()->getWinSize();
    ASSERT_EQ(saved.width(), static_cast<int>(window.width));
    Image page;
    ASSERT_TRUE(page.loadFile(MagazineForm::COVER_BACKGROUND));
    const Vec2 button(150, 75); // "Button_photos" in the page
    const int sx = static_cast<int>(button.x * window.width / page.width());
    const int sy = saved.height() - 1 - static_cast<int>(button.y * window.height / page.height());
    const uint32_t got = saved.pixel(sx, sy), want = page.pixel(150, page.height() - 1 - 75);
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF), static_cast<int>(want >> shift & 0xFF), 24);
    EXPECT_EQ(saved.alphaAt(saved.width() / 2, saved.height() / 2), 255);
}

// Closing the popup right after pressing e-mail still hands the picture over and sends it.
TEST(Pictures, CloseRightAfterTheEmailStillSendsIt) {
    FakeHost host;
    GameSession game;
    const std::string dir = testsupport::makeTempDir();
    openHairVisit(game);
    host.answer("getCaptureImgPath", dir + "/quick.png");
    ASSERT_NE(openSnapshot(game), nullptr);
    game.tapNode("Button_email");
    game.tapNode("Button_close");
    EXPECT_NE(form<Form>(WID_CONGRATULATION), nullptr); // on the visit, not on the closing popup
    game.seconds(1);
    EXPECT_EQ(form<PhotoForm>(WID_PHOTO), nullptr);
    EXPECT_EQ(host.calls("flushCameraEnviroment").size(), 1u);
    ASSERT_EQ(host.calls("sendEmail").size(), 1u);
    EXPECT_TRUE(player()->readphotoReward());
    EXPECT_NE(form<Form>(WID_CONGRATULATION), nullptr);
}
