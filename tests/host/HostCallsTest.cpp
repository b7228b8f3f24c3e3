/*
 * Exercises HostCalls in both directions: methods looked up by class, name and JNI-style signature
 * that the program calls on its host, and native callbacks that are run by name alone. The table
 * behind these static functions is shared by the whole process, so the fixture empties it around
 * each test and a test registers its handlers before calling. Handlers receive their arguments as
 * a vector of HostArg, and several write to captured locals, which the test then compares. Refused
 * calls show up as log lines counted by ExpectLog. The last test puts FakeHost behind the same
 * entry points.
 */
#include "stage/host/HostCalls.h"

#include "support/FakeHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using stage::HostArg;
using stage::HostCalls;
using stage::HostResult;

const std::string ACTIVITY = "org/tressmoor/AppActivity";

class HostCallsTest : public ::testing::Test {
  protected:
    void SetUp() override { HostCalls::clear(); }
    // Handlers may hold references to locals of the finished test, so none may stay registered for
    // a later call to reach.
    void TearDown() override { HostCalls::clear(); }
};

TEST_F(HostCallsTest, MissingMethodsDoNothingAndAnswerFalseOrEmpty) {
    HostCalls::callVoid(ACTIVITY, "showBannerAD", "()V");
    // The arguments fit the signature, so the missing registration is the sole reason why nothing
    // happens here.
    HostCalls::callVoid(ACTIVITY, "showOptAD", "(IIII)V", {1, 2, 3, 4});
    EXPECT_FALSE(HostCalls::callBool(ACTIVITY, "isIncludeAd", "()Z"));
    EXPECT_EQ(HostCalls::callString(ACTIVITY, "getCaptureImgPath", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(HostCalls::hasMethod(ACTIVITY, "showBannerAD", "()V"));
    // callBool gives false both for a missing method and for a real false answer; tryCallBool
    // keeps the two apart with nullopt.
    EXPECT_EQ(HostCalls::tryCallBool(ACTIVITY, "canPlayVideo", "()Z"), std::nullopt);
}

TEST_F(HostCallsTest, RegisteredMethodsGetTheirArgumentsAndAnswer) {
    std::vector<HostArg> seen;
    HostCalls::registerMethod(ACTIVITY, "showNativeAdWithRect", "(IIIII)V",
                              [&](const std::vector<HostArg>& args) {
                                  seen = args;
                                  return HostResult();
                              });
    HostCalls::registerMethod(ACTIVITY, "isIncludeAd", "()Z",
                              [](const std::vector<HostArg>&) { return HostResult(true); });
    HostCalls::registerMethod(
        ACTIVITY, "getCaptureImgPath", "()Ljava/lang/String;",
        [](const std::vector<HostArg>&) { return HostResult(std::string("/pictures")); });
    HostCalls::registerMethod(
        ACTIVITY, "mixed", "(ZLjava/lang/String;I)Z", [](const std::vector<HostArg>& args) {
            // A Z argument arrives as an int, so it is read with std::get<int> and compared with
            // 1; asking for bool would not match what the caller passes.
            return HostResult(std::get<int>(args[0]) == 1 && std::get<std::string>(args[1]) == "step");
        });

    HostCalls::callVoid(ACTIVITY, "showNativeAdWithRect", "(IIIII)V", {200, 400, 600, 100, 2});
    EXPECT_EQ(seen, (std::vector<HostArg>{200, 400, 600, 100, 2}));
    EXPECT_TRUE(HostCalls::callBool(ACTIVITY, "isIncludeAd", "()Z"));
    EXPECT_EQ(HostCalls::tryCallBool(ACTIVITY, "isIncludeAd", "()Z"), true);
    EXPECT_TRUE(HostCalls::hasMethod(ACTIVITY, "isIncludeAd", "()Z"));
    // The signature is part of the lookup: the same name with ()V instead of ()Z is not found.
    EXPECT_FALSE(HostCalls::hasMethod(ACTIVITY, "isIncludeAd", "()V"));
    EXPECT_EQ(HostCalls::callString(ACTIVITY, "getCaptureImgPath", "()Ljava/lang/String;"), "/pictures");
    EXPECT_TRUE(
        HostCalls::callBool(ACTIVITY, "mixed", "(ZLjava/lang/String;I)Z", {1, std::string("step"), 3}));
    // Another class is another host.
    EXPECT_FALSE(HostCalls::callBool("org/other/Activity", "isIncludeAd", "()Z"));
}

// A method known under one signature but called with another never reaches the handler. Three
// calls with (IIIII)V log one line, and a first call with a String signature logs the second.
TEST_F(HostCallsTest, SignatureMismatchIsNotCalledAndWarnsOnce) {
    int called = 0;
    HostCalls::registerMethod(ACTIVITY, "showOptAD", "(IIII)V", [&](const std::vector<HostArg>&) {
        ++called;
        return HostResult();
    });
    testsupport::ExpectLog guard("showOptAD");
    for (int i = 0; i < 3; ++i)
        HostCalls::callVoid(ACTIVITY, "showOptAD", "(IIIII)V", {1, 2, 3, 4, 5});
    EXPECT_EQ(guard.count(), 1);
    HostCalls::callVoid(ACTIVITY, "showOptAD", "(Ljava/lang/String;)V", {std::string("x")});
    EXPECT_EQ(guard.count(), 2); // each signature once
    EXPECT_EQ(called, 0);
}

// Here the method is registered, but the arguments, the kind of call or the signature text do not
// fit. Such calls must be stopped before the handler runs, which the shared counter proves by
// staying at 0.
TEST_F(HostCallsTest, CallsThatBreakTheirSignatureAreRefused) {
    int called = 0;
    auto count = [&](const std::vector<HostArg>&) {
        ++called;
        return HostResult(true);
    };
    HostCalls::registerMethod(ACTIVITY, "showOptAD", "(IIII)V", count);
    HostCalls::registerMethod(ACTIVITY, "showPopAD", "(Ljava/lang/String;)V", count);
    HostCalls::registerMethod(ACTIVITY, "isIncludeAd", "()Z", count);

    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"too few",
         [] {
             HostCalls::callVoid(ACTIVITY, "showOptAD", "(IIII)V", {1, 2, 3});
         }},
        {"int for string", [] { HostCalls::callVoid(ACTIVITY, "showPopAD", "(Ljava/lang/String;)V", {5}); }},
        {"query called as void", [] { HostCalls::callVoid(ACTIVITY, "isIncludeAd", "()Z"); }},
        {"void called as query",
         [] {
             // A bool query needs a signature that returns Z; this one returns V.
             HostCalls::callBool(ACTIVITY, "showOptAD", "(IIII)V", {1, 2, 3, 4});
         }},
        {"unsupported type", [] { HostCalls::callVoid(ACTIVITY, "showOptAD", "(J)V", {1}); }},
        {"unclosed", [] { HostCalls::callVoid(ACTIVITY, "showOptAD", "(I", {1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ExpectLog guard("host call");
        c.call();
        // The repeat must stay silent, so the count is 1 per case. "too few" and "void called as
        // query" use the same method and signature and still warn once each, so the memory of past
        // warnings has to tell kinds of mistake apart.
        c.call();
        EXPECT_EQ(guard.count(), 1);
    }
    EXPECT_EQ(called, 0);

    testsupport::ExpectLog guard("not registered");
    // In order: an unsupported return type, no parentheses, an object type other than String, a
    // return type without its semicolon, and text left over after the return type. Registration
    // reports each one, even though the name repeats.
    for (const char* bad : {"()J", "IV", "(Ljava/lang/Object;)V", "()Ljava/lang/String", "(I)VV"})
        HostCalls::registerMethod(ACTIVITY, "bad", bad, count);
    EXPECT_EQ(guard.count(), 5);
}

TEST_F(HostCallsTest, NativeCallbacksRunByName) {
    std::vector<HostArg> got;
    HostCalls::registerNative("finishgift", [&](const std::vector<HostArg>& args) { got = args; });
    HostCalls::callNative("finishgift", {125});
    EXPECT_EQ(got, (std::vector<HostArg>{125}));

    // Running a callback that nobody registered logs one line naming it and otherwise does
    // nothing.
    testsupport::ExpectLog guard("watchVideoCompleteFree");
    HostCalls::callNative("watchVideoCompleteFree");
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(HostCallsTest, FakeHostRecordsAndAnswers) {
    testsupport::FakeHost host;
    host.answer("isIncludeAd", true);
    host.answer("getCaptureImgPath", "/tmp/pictures");
    // Methods without a scripted answer still exist on the fake host and answer false, as
    // isShowJiLi does below. missing() is what makes a method look unregistered.
    host.missing("canPlayVideo");
    int fired = 0;
    HostCalls::registerNative("watchVideoCompleteFree", [&](const std::vector<HostArg>&) { ++fired; });
    // The host fires the callback from inside the call, so fired is already 1 when callVoid
    // returns and no frame has to pass.
    host.onCall("playRewardVideo",
                [&](const testsupport::FakeHost::Call&) { host.fire("watchVideoCompleteFree"); });

    EXPECT_TRUE(HostCalls::callBool(ACTIVITY, "isIncludeAd", "()Z"));
    EXPECT_FALSE(HostCalls::callBool(ACTIVITY, "isShowJiLi", "()Z"));
    EXPECT_FALSE(HostCalls::hasMethod(ACTIVITY, "canPlayVideo", "()Z"));
    EXPECT_EQ(HostCalls::tryCallBool(ACTIVITY, "canPlayVideo", "()Z"), std::nullopt);
    EXPECT_TRUE(HostCalls::hasMethod(ACTIVITY, "isShowJiLi", "()Z"));
    EXPECT_EQ(HostCalls::callString(ACTIVITY, "getCaptureImgPath", "()Ljava/lang/String;"), "/tmp/pictures");
    HostCalls::callVoid(ACTIVITY, "showOptAD", "(IIII)V", {200, 400, 600, 100});
    HostCalls::callVoid(ACTIVITY, "playRewardVideo", "()V");

    // The five are isIncludeAd, isShowJiLi, getCaptureImgPath, showOptAD and playRewardVideo. The
    // hasMethod queries and the native callback leave no record either.
    ASSERT_EQ(host.calls().size(), 5u); // the missing method left no record
    EXPECT_EQ(host.calls()[0].method, "isIncludeAd");
    ASSERT_EQ(host.calls("showOptAD").size(), 1u);
    EXPECT_EQ(host.calls("showOptAD")[0].signature, "(IIII)V");
    EXPECT_EQ(host.calls("showOptAD")[0].args, (std::vector<HostArg>{200, 400, 600, 100}));
    EXPECT_EQ(host.calls("showOptAD")[0].cls, ACTIVITY);
    EXPECT_EQ(fired, 1);
}

} // namespace
