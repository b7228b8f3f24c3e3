/*
 * Answers the calls the game makes to its host activity when it runs on a desktop.
 * installDesktopHost registers a handler with HostCalls for each method name and JNI signature;
 * many give a fixed yes or no or do nothing, others show a card, write a file or start the mail
 * program. Rewarded requests and the quit question finish later: the call returns at once, and the
 * card's callback calls a native name back into the game. The reward option is captured at
 * registration, while language and folders are looked up at each call.
 */
#include "desktop/DesktopHost.h"

#include "desktop/DesktopServices.h"
#include "desktop/HostCards.h"
#include "shell/GameEntry.h"
#include "stage/app/Options.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/host/HostCalls.h"

#include <filesystem>
#include <fstream>
#include <string>

using stage::HostArg;
using stage::HostCalls;
using stage::HostResult;

namespace {

constexpr float REWARD_SECONDS = 5;

// Rewarded requests and the native callback that reports each one done.
struct VideoRequest {
    const char* method;
    const char* completion; // null: the game already heard of it when it asked
};
// Two requests may share one completion: playVideoAD and showGift both report
// watchVideoCompleteFree. playVideoGift has none, so its card closes without a call back.
constexpr VideoRequest VIDEO_REQUESTS[] = {
    {"playRewardVideo", "finishWatchView"},
    {"playLuckyVideo", "finishLuckyWatchView"},
    {"playVideoGift", nullptr},
    {"playVideoAD", "watchVideoCompleteFree"},
    {"showGift", "watchVideoCompleteFree"},
    {"playVideoGiftAD", "watchVideoCompleteGift"},
    {"showGiftAD", "watchVideoCompleteGift"},
    {"showGiftRewardAD", "watchVideoCompleteReward"},
};

// These answer yes unless rewards are switched off, in step with the requests above, which are
// ignored in that case.
constexpr const char* REWARD_QUERIES[] = {
    "isIncludeAd",          "isShowJiLi",
    "hasAwardVideoAd",      "hasAwardINTERSTITIALAd",
    "hasAwardVideoGiftAd",  "hasAwardINTERSTITIALGiftAd",
    "hasAwardVideoReardAd", "hasAwardINTERSTITIALRewardAd",
    "canPlayVideo",         "canPlayVideoGift",
};
// Adverts never show on the desktop, nor is there a store page to rate on.
constexpr const char* FALSE_QUERIES[] = {"isNativeLoaded", "canShowOptAD", "isNativeWithPop",
                                         "isDevAdSwitch",  "isShowRate",   "isshowEmailTip",
                                         "getfacebooktype"};
// The signature is kept beside the name because the ignored calls take different arguments:
// (IIII)V is four ints and no result.
struct SilentMethod {
    const char* name;
    const char* signature;
};
constexpr SilentMethod SILENT_METHODS[] = {
    {"showBannerAD", "()V"},
    {"hideBannerAD", "()V"},
    {"showOptAD", "(IIII)V"},
    {"hideOptAD", "()V"},
    {"showNativeAdWithRect", "(IIIII)V"},
    {"showNativeAdForLoading", "()V"},
    {"hideNativeAd", "()V"},
    {"showPopAD", "(Ljava/lang/String;)V"},
    {"showSuccessAdBegin", "()V"},
    {"showSuccessAdEnd", "()V"},
    {"devAdClick", "()V"},
};

// Gives null unless there is exactly one argument and it is a string. The pointer looks into args,
// so it must not be kept after the call.
const std::string* textArg(const std::vector<HostArg>& args) {
    return args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
}

void reg(const char* name, const char* signature, stage::HostMethod method) {
    HostCalls::registerMethod(game::hostActivity(), name, signature, std::move(method));
}
// ()Z is a method without arguments that returns a boolean; the answer is fixed when it is
// registered.
void regBool(const char* name, bool answer) {
    reg(name, "()Z", [answer](const std::vector<HostArg>&) { return HostResult(answer); });
}
// Wraps a body that returns nothing so that it still hands back the empty HostResult a HostMethod
// needs.
void regVoid(const char* name, const char* signature, std::function<void(const std::vector<HostArg>&)> body) {
    reg(name, signature, [body = std::move(body)](const std::vector<HostArg>& args) {
        body(args);
        return HostResult();
    });
}

// The host's own cards speak the game's language, as the bridge reports it.
bool gameIsChinese() {
    return game::languageFlag() == 1;
}

// Callers add names straight to the end, as in dataFolder() + "outbox", so the writable path has
// to end in a separator.
std::string dataFolder() {
    return stage::FileUtils::getInstance()->getWritablePath();
}
// New picture paths are made from this folder and sendEmail accepts pictures from it alone, so
// both must keep using this function.
std::string picturesFolder() {
    return desktop::userPicturesFolder() + "/Tressmoor";
}

// Shows the card and returns; the completion is called from the card's callback. If another card
// is up, showCard returns false and the request is dropped, with no completion sent.
void showRewardCard(const char* method, const char* completion) {
    // Copied into a string the callback can own; a null completion becomes empty, which means no
    // native call.
    const std::string native = completion ? completion : "";
    stage::Node* card = desktop::createRewardCard(REWARD_SECONDS, gameIsChinese(), [native] {
        if (!native.empty()) HostCalls::callNative(native);
    });
    if (!desktop::showCard(card)) STAGE_LOG_DEBUG("desktop host: %s while a card shows (ignored)", method);
}

// Tries xdg-email first and falls back to a message in the outbox folder when the program isn't
// found or doesn't start. A call without exactly one string is refused like a path outside the
// pictures folder.
void sendEmail(const std::vector<HostArg>& args) {
    const std::string* path = textArg(args);
    const std::string folder = picturesFolder();
    if (!path || !desktop::isInsideFolder(*path, folder)) {
        STAGE_LOG_WARN("sendEmail: refused a picture outside %s", folder.c_str());
        return;
    }
    if (!std::filesystem::is_regular_file(*path)) {
        STAGE_LOG_WARN("sendEmail: no picture at %s", path->c_str());
        return;
    }
    const std::string mailer = desktop::findProgram("xdg-email");
    if (!mailer.empty() &&
        desktop::startProgram(mailer, {"--utf8", "--subject", "My Tressmoor picture", "--attach", *path})) {
        STAGE_LOG_INFO("sendEmail: %s handed to xdg-email", path->c_str());
        return;
    }
    const std::string message = desktop::writeEmail(dataFolder() + "outbox", *path, stage::Clock::now());
    if (!message.empty()) STAGE_LOG_INFO("sendEmail: message left in %s", message.c_str());
}

// There is no social network to share to, so no share ever completes and the host pays no gift.
void share() {
    STAGE_LOG_DEBUG("share: the desktop has no social network to share to");
}

// The host pages the settings card opens on a phone. The desktop has none of them: the player
// is told so on a card instead of a button that seems to do nothing.
struct PageNotice {
    const char* method;
    const char* chinese;
    const char* english;
};
constexpr PageNotice PAGE_NOTICES[] = {
    {"comment", "谢谢你！这台电脑上没有可以评分的商店页面。",
     "Thank you! There is no store page to rate on this computer."},
    {"showParentsMail", "这台电脑上没有家长页面。", "There is no parents' page on this computer."},
    {"showfacebook", "这台电脑上没有社区页面。", "There is no friends' page on this computer."},
};

void showPageNotice(const PageNotice& notice) {
    STAGE_LOG_DEBUG("%s: no such page on the desktop", notice.method);
    // Read once, so the text and the card's language flag agree.
    const bool chinese = gameIsChinese();
    if (!desktop::showCard(desktop::createNoticeCard(chinese ? notice.chinese : notice.english, chinese)))
        STAGE_LOG_DEBUG("desktop host: %s while a card shows (ignored)", notice.method);
}

void exitAD() {
    stage::Node* card = desktop::createQuitCard(gameIsChinese(), [](bool yes) {
        if (!yes) return;
        // The game is told before the director is ended, while it can still act on the call.
        // Answering no does neither.
        HostCalls::callNative("gameExitComplete");
        stage::Director::getInstance()->end();
    });
    if (!desktop::showCard(card)) STAGE_LOG_DEBUG("desktop host: exitAD while a card shows (ignored)");
}

} // namespace

// Handlers keep their own copy of the reward switch, so changing options afterwards has no effect
// on them.
void installDesktopHost(const stage::Options& options) {
    const bool rewards = !options.noRewards;
    for (const char* query : REWARD_QUERIES)
        regBool(query, rewards);
    for (const char* query : FALSE_QUERIES)
        regBool(query, false);
    regBool("giftype", true); // a gift from this host is coins
    for (const SilentMethod& m : SILENT_METHODS)
        regVoid(m.name, m.signature, [](const std::vector<HostArg>&) {});

    for (const VideoRequest& request : VIDEO_REQUESTS) {
        // The handler outlives this loop, so it captures the two pointers by value; they point at
        // string literals, which last as long as the program.
        const char* method = request.method;
        const char* completion = request.completion;
        regVoid(method, "()V", [rewards, method, completion](const std::vector<HostArg>&) {
            if (!rewards) {
                STAGE_LOG_DEBUG("desktop host: %s with the reward features off (ignored)", method);
                return;
            }
            showRewardCard(method, completion);
        });
    }

    regVoid("share", "()V", [](const std::vector<HostArg>&) { share(); });
    for (const PageNotice& notice : PAGE_NOTICES) {
        regVoid(notice.method, "()V", [notice](const std::vector<HostArg>&) { showPageNotice(notice); });
    }
    regVoid("sendEmail", "(Ljava/lang/String;)V", sendEmail);
    // Only hands out a path, built from the folder and the current time; the picture itself isn't
    // written here.
    reg("getCaptureImgPath", "()Ljava/lang/String;", [](const std::vector<HostArg>&) {
        return HostResult(desktop::newPicturePath(picturesFolder(), stage::Clock::now()));
    });
    regVoid("flushCameraEnviroment", "(Ljava/lang/String;)V", [](const std::vector<HostArg>& args) {
        const std::string* path = textArg(args);
        if (path) STAGE_LOG_INFO("picture saved: %s", path->c_str());
    });
    // Each named event is appended to events.jsonl in the data folder; a call without exactly one
    // string is dropped.
    regVoid("censusEventTimes", "(Ljava/lang/String;)V", [](const std::vector<HostArg>& args) {
        if (const std::string* name = textArg(args))
            desktop::appendEvent(dataFolder() + "events.jsonl", *name, stage::Clock::now());
    });
    regVoid("exitAD", "()V", [](const std::vector<HostArg>&) { exitAD(); });
}
