/*
 * Drives the desktop host through the game's NoxSDK calls and checks what a player would notice:
 * cards on screen, notifications to the game, and files on disk. The fixture points the home
 * folder and PATH at a private folder before it installs the host, so no real folder or program is
 * used. Time moves only as the tests run frames; cards are found by node path and pressed by taps,
 * and posts counts the notifications a test has asked to watch. The service functions for folders,
 * mail, the event log and the language are also called directly, without a game.
 */
#include "desktop/DesktopHost.h"
#include "desktop/DesktopServices.h"
#include "desktop/HostCards.h"
#include "platform/BridgeFixture.h"
#include "stage/app/Input.h"
#include "stage/app/Options.h"
#include "stage/core/EventDispatcher.h"
#include "stage/render/Image.h"
#include "stage/ui/Text.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ExpectLog;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file fails the caller's
// comparison.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using testsupport::filesIn;
using testsupport::unbase64;

// The desktop host over a headless game, with a private home folder and no outside programs on
// PATH (no xdg-user-dir, no xdg-email).
class DesktopHost : public BridgeFixture {
  protected:
    // The base comes first because it provides dir. The environment is set before the install, so
    // the host finds the private folders from its first call.
    void SetUp() override {
        BridgeFixture::SetUp();
        home = dir + "/home";
        fs::create_directories(home);
        fs::create_directories(dir + "/bin");
        keep("HOME", home);
        keep("PATH", dir + "/bin");
        keep("XDG_CONFIG_HOME", home + "/.config");
        install(false);
    }
    // The game is taken down while the private environment still holds; only then do the old
    // values return. A variable that was unset is unset again, not left empty.
    void TearDown() override {
        BridgeFixture::TearDown();
        for (const auto& [name, value] : saved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // Sets a variable and remembers its old value for TearDown. The old text is copied before
    // setenv, which may invalidate the pointer. Use it once per name: a second call would remember
    // the private value as the old one.
    void keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved[name] = {old != nullptr, old ? old : ""};
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Puts in a host with or without rewards. A test may call it again to replace the one from
    // SetUp.
    void install(bool noRewards) {
        stage::Options options;
        options.noRewards = noRewards;
        installDesktopHost(options);
        NoxSDK::getInstance();
    }
    // Press and release at one point, then a frame, so that the effect is there for the next
    // check.
    void tap(stage::Vec2 at) {
        stage::input::touchDown(at);
        stage::input::touchUp(at);
        frame();
    }
    // A missing node is recorded as a failure and gives the zero point, so the test goes on
    // without touching a null pointer.
    stage::Vec2 centreOf(const std::string& path) {
        stage::Node* node = stage::ScriptRunner::findVisibleNode(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return {};
        const stage::Rect r = node->getWorldBounds();
        return {r.getMidX(), r.getMidY()};
    }

    std::string home;
    // The bool tells whether the variable was set at all, which an empty string alone could not.
    std::map<std::string, std::pair<bool, std::string>> saved;
};

TEST_F(DesktopHost, AnswersQueriesAsADesktopWithRewards) {
    EXPECT_TRUE(NoxSDK::getisIncludeAd());
    EXPECT_TRUE(NoxSDK::getisShowJiLi());
    EXPECT_TRUE(NoxSDK::hasAwardVideoAd());
    EXPECT_TRUE(NoxSDK::hasAwardINTERSTITIALRewardAd());
    EXPECT_TRUE(NoxSDK::canPlayVideo());
    EXPECT_TRUE(NoxSDK::gettype());
    EXPECT_FALSE(NoxSDK::haveNativeAd());
    EXPECT_FALSE(NoxSDK::CanShowOptAD());
    EXPECT_FALSE(NoxSDK::getIsShowRate());
    EXPECT_FALSE(NoxSDK::showEmailTip());
    EXPECT_FALSE(NoxSDK::getfacebooktype());
    NoxSDK::showBannerAD();
    NoxSDK::showPopAD("home");
    NoxSDK::showNativeWithRect(stage::Rect(0, 0, 10, 10), 0);
    frame();
    EXPECT_FALSE(desktop::isCardShowing()); // no advert ever shows
}

TEST_F(DesktopHost, RewardVideoIsACountdownCardThatThenReportsCompletion) {
    watch("ENotify_Finish_WatchVideo");
    int gameTouches = 0;
    auto* listener = stage::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it: the count is above 0 after each one, so the result is true.
    listener->onTouchBegan = [&](stage::Touch*, stage::Event*) { return ++gameTouches > 0; };
    stage::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                 scene);

    NoxSDK::playVideo();
    ASSERT_NE(stage::ScriptRunner::findVisibleNode("RewardCard"), nullptr);
    EXPECT_NE(stage::ScriptRunner::findVisibleNode("RewardCard/title"), nullptr);
    EXPECT_NE(stage::ScriptRunner::findVisibleNode("RewardCard/countdown"), nullptr);
    tap(stage::Vec2(20, 20)); // the game hears nothing while the card shows
    EXPECT_EQ(gameTouches, 0);
    // 4.9 seconds bring nothing and the next 0.1 completes the five, so the reward can come
    // neither early nor twice.
    seconds(4.9);
    EXPECT_EQ(posts["ENotify_Finish_WatchVideo"], 0);
    seconds(0.1);
    EXPECT_EQ(posts["ENotify_Finish_WatchVideo"], 1);
    EXPECT_FALSE(desktop::isCardShowing());
    // The same tap now reaches the listener, which shows that it was the card that held back the
    // first one.
    tap(stage::Vec2(20, 20));
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(DesktopHost, EachRewardRequestEndsInItsNotification) {
    // A way of asking for a reward and the notification the game waits for afterwards.
    struct Case {
        std::function<void()> request;
        const char* notification;
    } cases[] = {
        {NoxSDK::playluckyVideo, "ENotify_LUCKY_WatchVideo"},
        {[] { NoxSDK::PlayVideoAD(nullptr, nullptr); }, "rewardfree"},
        {[] { NoxSDK::ShowGift(nullptr, nullptr); }, "rewardfree"},
        {[] { NoxSDK::playVideoGiftAD(nullptr, nullptr); }, "ENotify_Finish_BOXWatchVideo"},
        {[] { NoxSDK::showGiftAD(nullptr, nullptr); }, "ENotify_Finish_BOXWatchVideo"},
        {[] { NoxSDK::showRewardAD(nullptr, nullptr); }, "ENotify_LUCKY_WatchVideo"},
    };
    for (const Case& c : cases) {
        watch(c.notification);
        // Some requests share a notification, so the count from the row before has to go.
        posts[c.notification] = 0;
        c.request();
        EXPECT_TRUE(desktop::isCardShowing()) << c.notification;
        // Just past the five-second countdown.
        seconds(5.1);
        EXPECT_EQ(posts[c.notification], 1) << c.notification;
        EXPECT_FALSE(desktop::isCardShowing()) << c.notification;
    }
}

TEST_F(DesktopHost, NoRewardsTurnsTheRewardFeaturesOff) {
    // Removes the host from SetUp, so that the answers below come from the one without rewards.
    stage::HostCalls::clear();
    install(true);
    watch("ENotify_Finish_WatchVideo");
    EXPECT_FALSE(NoxSDK::getisIncludeAd());
    EXPECT_FALSE(NoxSDK::hasAwardVideoGiftAd());
    EXPECT_FALSE(NoxSDK::canPlayVideo());
    EXPECT_FALSE(NoxSDK::CanVideoGift());
    NoxSDK::playVideo();
    EXPECT_FALSE(desktop::isCardShowing());
    // Longer than the countdown, so a reward running without a card would have been reported by
    // now.
    seconds(6);
    EXPECT_EQ(posts["ENotify_Finish_WatchVideo"], 0);
}

TEST_F(DesktopHost, EmailWithoutXdgEmailLeavesOneMessageInTheOutbox) {
    const std::string path = NoxSDK::getCaptureImgPath();
    // rfind from position 0 is a test for the start of the string: the picture must go into the
    // game's folder under the private home.
    ASSERT_EQ(path.rfind(home + "/Pictures/Tressmoor/", 0), 0u) << path;
    // The small, uneven size of 3 by 2 lets the decoded attachment be recognised at the end.
    ASSERT_TRUE(stage::Image(3, 2).savePng(path));
    NoxSDK::FlushCapturePicture(path);
    EXPECT_NE(NoxSDK::getCaptureImgPath(), path); // every picture gets a path of its own

    NoxSDK::shareToEmail(path);
    const std::vector<std::string> outbox = filesIn(dir + "/outbox");
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(fs::path(outbox[0]).extension(), ".eml");
    const std::string mail = readText(outbox[0]);
    for (const char* header :
         {"MIME-Version: 1.0\r\n",
          "Subject: ", "Date: ", "Content-Type: multipart/mixed; boundary=", "Content-Type: image/png",
          "Content-Transfer-Encoding: base64\r\n", "Content-Disposition: attachment; filename=\""})
        EXPECT_NE(mail.find(header), std::string::npos) << header;

    // The attachment decodes back into the picture.
    const size_t start = mail.find("\r\n\r\n", mail.find("Content-Disposition: attachment"));
    // The picture's data lies between the blank line after the part's headers and the next
    // boundary. Base64 has no '-', so "\r\n--" cannot occur inside it.
    const size_t end = mail.find("\r\n--", start);
    ASSERT_NE(start, std::string::npos);
    const std::vector<uint8_t> png = unbase64(mail.substr(start, end - start));
    stage::Image decoded;
    ASSERT_TRUE(decoded.loadData(png.data(), png.size()));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_EQ(decoded.height(), 2);
}

TEST_F(DesktopHost, EmailOfAFileOutsideThePicturesFolderIsRefused) {
    const std::string folder = home + "/Pictures/Tressmoor";
    fs::create_directories(folder);
    // The file exists, so it is refused for where it lies and not because it is missing.
    std::ofstream(home + "/secret.png") << "not yours";
    // The second path starts with the permitted folder but leads out of it: two steps up from
    // Pictures/Tressmoor is the home folder again. The relative and the empty path must be refused
    // too.
    for (const std::string& path : {home + "/secret.png", folder + "/../../secret.png",
                                    std::string("/etc/passwd"), std::string("relative.png"), std::string()}) {
        ExpectLog guard("refused");
        NoxSDK::shareToEmail(path);
        EXPECT_EQ(guard.count(), 1) << path;
    }
    EXPECT_TRUE(filesIn(dir + "/outbox").empty());
}

TEST_F(DesktopHost, AnalyticsEventsLandInEventsJsonl) {
    NoxSDK::ShowUmEvent("MINIGAME_UM");
    // Game time moves the stamp: 1773133200 becomes 1773133202.
    seconds(2);
    NoxSDK::ShowUmEvent("GIFT_\"UM\"\n");
    EXPECT_EQ(readText(dir + "/events.jsonl"),
              "{\"time\":1773133200,\"event\":\"MINIGAME_UM\"}\n"
              "{\"time\":1773133202,\"event\":\"GIFT_\\\"UM\\\"\\u000a\"}\n");
}

TEST_F(DesktopHost, ShareCompletesNothingAndPaysNothing) {
    // The settings card pays its own 100 once; a host with no social network adds nothing.
    player()->totalGoldSum = 100;
    NoxSDK::share();
    NoxSDK::share();
    // Gives a delayed payment time to arrive before the sum is checked.
    seconds(1);
    EXPECT_EQ(player()->totalGoldSum, 100);
}

TEST_F(DesktopHost, LanguageComesFromTheFirstLocaleVariableSet) {
    // The three locale variables in order of precedence; null means not set.
    struct Case {
        const char *all, *messages, *lang, *expected;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {"", "zh_TW.UTF-8", "en_GB", "zh"},
        {"en_US.UTF-8", "zh_CN", "zh_CN", "en"},
        {nullptr, "", "zh_HK", "zh"},
    };
    // An empty variable counts as unset, so "" gives way to zh_TW and the result is zh, while
    // en_US in the first place wins over two Chinese values. A language other than Chinese gives
    // en.
    for (const Case& c : cases)
        EXPECT_EQ(desktop::languageFromLocale(c.all, c.messages, c.lang), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// The settings card's rating, parents' and social buttons open pages the desktop lacks: each says
// so on a card in the game's language, OK closes it, and nothing is paid or stored.
TEST_F(DesktopHost, PagesTheDesktopLacksAreExplainedOnACard) {
    struct Case {
        void (*call)();
        const char* word; // a part of the English message
    } cases[] = {
        {NoxSDK::comment, "rate"}, {NoxSDK::showParentsMail, "parents"}, {NoxSDK::showfacebook, "friends"}};
    player()->totalGoldSum = 100;
    // Flag 0 asks for English and 1 for Chinese, so the English word has to be on the card in the
    // first round and absent in the second.
    for (const int flag : {0, 1}) {
        player()->languageFlag = flag;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.word) + (flag ? " zh" : " en"));
            c.call();
            auto* message =
                dynamic_cast<stage::ui::Text*>(stage::ScriptRunner::findVisibleNode("NoticeCard/message"));
            // An assertion, because the text is read through this pointer; it also fails if the
            // node is not a text.
            ASSERT_NE(message, nullptr);
            const std::string text = message->getString();
            if (flag)
                EXPECT_EQ(text.find(c.word), std::string::npos) << text;
            else
                EXPECT_NE(text.find(c.word), std::string::npos) << text;
            // A second ask while the card shows opens no second card.
            c.call();
            tap(centreOf("NoticeCard/message")); // beside the button: the card stays
            EXPECT_TRUE(desktop::isCardShowing());
            tap(centreOf("NoticeCard/ok"));
            // One press of OK leaves no card, so the second request did not put another one
            // underneath.
            EXPECT_FALSE(desktop::isCardShowing());
        }
    }
    EXPECT_EQ(player()->totalGoldSum, 100);
}

// The callback given to exitAD waits for the answer: No closes the card and leaves it uncalled,
// Yes runs it and asks the director to quit.
TEST_F(DesktopHost, QuitCardAsksAndYesEndsTheGameAfterTheKeptCallback) {
    int exits = 0;
    NoxSDK::exitAD([&] { ++exits; });
    ASSERT_NE(stage::ScriptRunner::findVisibleNode("QuitCard"), nullptr);
    tap(centreOf("QuitCard/no"));
    EXPECT_FALSE(desktop::isCardShowing());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(stage::Director::getInstance()->isQuitRequested());

    NoxSDK::exitAD([&] { ++exits; });
    tap(centreOf("QuitCard/yes"));
    // Both requests add to the same counter, so 1 also shows that the callback from the refused
    // quit did not run late.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(stage::Director::getInstance()->isQuitRequested());
    EXPECT_FALSE(desktop::isCardShowing());
}

TEST(DesktopServices, PicturesFolderFromUserDirs) {
    // The text of a user-dirs file and the folder it should give for the home /home/kid.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/kid/Bilder"},
        {"XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
        {"XDG_PICTURES_DIR=relative\n", ""},
        {"XDG_PICTURES_DIR=\"pics\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    // $HOME is replaced by the given home. A path that is not absolute counts as no answer, with
    // or without quotes, and so does a file that names no pictures folder.
    for (const Case& c : cases)
        EXPECT_EQ(desktop::picturesFromUserDirs(c.text, "/home/kid"), c.expected) << c.text;
}

TEST(DesktopServices, InsideFolderAndBase64) {
    EXPECT_TRUE(desktop::isInsideFolder("/p/Tressmoor/a.png", "/p/Tressmoor"));
    EXPECT_TRUE(desktop::isInsideFolder("/p/Tressmoor/sub/a.png", "/p/Tressmoor/"));
    // The folder is not inside itself.
    EXPECT_FALSE(desktop::isInsideFolder("/p/Tressmoor", "/p/Tressmoor"));
    // The name must be followed by a slash; comparing the start of the text alone would let
    // TressmoorX pass.
    EXPECT_FALSE(desktop::isInsideFolder("/p/TressmoorX/a.png", "/p/Tressmoor"));
    // The path begins with the folder but steps out of it by "..".
    EXPECT_FALSE(desktop::isInsideFolder("/p/Tressmoor/../a.png", "/p/Tressmoor"));

    // One, two and three bytes cover the three kinds of padding: two signs, one and none. The last
    // pair has bytes above 127, which must be read as unsigned.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases) {
        const std::string text = plain;
        EXPECT_EQ(desktop::base64(std::vector<uint8_t>(text.begin(), text.end())), encoded) << plain;
    }
}

} // namespace

namespace {

TEST_F(DesktopHost, EmailGoesThroughXdgEmailWithTheFileAsOneArgument) {
    const std::string record = dir + "/xdg-email-args";
    {
        std::ofstream script(dir + "/bin/xdg-email");
        // Stands in for the mail program: it writes its arguments one per line, then renames the
        // finished file, so the wait below cannot see half a record. mv has a full path because
        // PATH holds only the private folder.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << ".tmp' && /bin/mv '" << record
               << ".tmp' '" << record << "'\n";
    }
    // Without the execute permission the script could not be started.
    fs::permissions(dir + "/bin/xdg-email", fs::perms::owner_all);
    const std::string folder = home + "/Pictures/Tressmoor";
    fs::create_directories(folder);
    const std::string path = folder + "/a b;$(touch x).png"; // never seen by a shell
    ASSERT_TRUE(stage::Image(1, 1).savePng(path));

    NoxSDK::shareToEmail(path);
    // The program runs on its own, so the test looks for its record every 10 ms, for at most two
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        usleep(10000);
    // The path is on one line, spaces and signs included, so it arrived as a single argument.
    EXPECT_EQ(readText(record), "--utf8\n--subject\nMy Tressmoor picture\n--attach\n" + path + "\n");
    EXPECT_TRUE(filesIn(dir + "/outbox").empty());
    // A file named x would mean that part of the picture's name had been run as a command.
    EXPECT_FALSE(fs::exists("x"));
}

} // namespace

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A symlink planted where the next picture or message would go is never followed: the name is
// skipped and the file it points at stays as it was.
TEST(DesktopServices, NewFilesAreNeverWrittenThroughAPlantedLink) {
    const std::string dir = testsupport::makeTempDir();
    const std::string target = dir + "/precious.txt";
    std::ofstream(target) << "keep me";
    const int64_t epoch = 1766400000;
    // Asks for a name in another folder first. The same second then gives the same name below, and
    // the test need not work out the date or the time zone.
    const std::string stamp = desktop::newPicturePath(dir + "/probe", epoch);
    ASSERT_FALSE(stamp.empty());
    const std::string name = fs::path(stamp).stem().string(); // Tressmoor-<date>-<time>

    fs::create_directories(dir + "/pictures");
    // Takes the name the next picture would get; the link leads to the file that must stay
    // unchanged.
    fs::create_symlink(target, dir + "/pictures/" + name + ".png");
    const std::string picture = desktop::newPicturePath(dir + "/pictures", epoch);
    EXPECT_EQ(picture, dir + "/pictures/" + name + "-1.png");
    // symlink_status looks at the entry itself and does not follow a link. The file already exists
    // although only its path was asked for, so the name is taken at once.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));

    fs::create_directories(dir + "/outbox");
    fs::create_symlink(target, dir + "/outbox/" + name + ".eml");
    // Message and picture names share the same stamp, so the planted link is in the way here as
    // well and "-1" is added again.
    const std::string message = desktop::writeEmail(dir + "/outbox", picture, epoch);
    EXPECT_EQ(message, dir + "/outbox/" + name + "-1.eml");
    EXPECT_NE(contents(message).find("My Tressmoor picture"), std::string::npos);
    EXPECT_EQ(contents(target), "keep me");
}

TEST(DesktopServices, TheEventLogKeepsOneOlderCopyWhenItIsFull) {
    const std::string file = testsupport::makeTempDir() + "/events.jsonl";
    // Fills the log to exactly the limit: one character less, plus the line break.
    std::ofstream(file) << std::string(desktop::EVENT_LOG_LIMIT - 1, 'x') << "\n";
    // The full log is moved to ".1" and this event starts a new file; the second event finds room
    // and is added to it.
    ASSERT_TRUE(desktop::appendEvent(file, "first", 1));
    EXPECT_EQ(fs::file_size(file + ".1"), desktop::EVENT_LOG_LIMIT);
    EXPECT_EQ(contents(file), "{\"time\":1,\"event\":\"first\"}\n");
    ASSERT_TRUE(desktop::appendEvent(file, "second", 2));
    EXPECT_EQ(contents(file), "{\"time\":1,\"event\":\"first\"}\n{\"time\":2,\"event\":\"second\"}\n");
}

// An xdg-user-dir that never answers is given up after a moment, for the usual folder.
TEST(DesktopServices, AHangingXdgUserDirFallsBackToPictures) {
    const std::string home = testsupport::makeTempDir();
    fs::create_directories(home + "/bin");
    // exec turns the shell into the sleep, so the script is a single process that stays silent for
    // 30 seconds.
    std::ofstream(home + "/bin/xdg-user-dir") << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(home + "/bin/xdg-user-dir", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const char* oldHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointers from getenv.
    const std::string savedPath = oldPath ? oldPath : "", savedHome = oldHome ? oldHome : "";
    // The private folder comes first so that its script is found; the system folders stay because
    // the script needs sleep.
    setenv("PATH", (home + "/bin:/usr/bin:/bin").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    // Nothing exists there, so no user-dirs file can name another folder.
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    testsupport::ExpectLog guard("did not answer");
    // A steady clock, so a change of the system time cannot spoil the measurement.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(desktop::userPicturesFolder(), home + "/Pictures");
    // Ten seconds are far less than the sleep of 30, so the call cannot have waited for the script
    // to end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(guard.count(), 1);
    setenv("PATH", savedPath.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
