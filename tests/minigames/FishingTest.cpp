/*
 * Plays the fishing game through the engine, entered from the mini-game list like a player would.
 * Most tests clear the sea, wait for the line to be ready, let it swing to a chosen angle, cast,
 * and put their own fish on the line's path. That order matters: a tap casts only in the ready
 * phase, and the rope keeps the angle it had at the cast. Durations are counted in frames, sixty
 * to the second, and compared with the formulas in the fishing rules.
 */
#include "MiniGameSession.h"
#include "minigames/Fish.h"
#include "minigames/FishingRules.h"
#include "stage/core/Action.h"
#include "stage/core/Animation.h"
#include "stage/core/AnimationCache.h"
#include "stage/core/Sprite.h"

#include <cmath>

using namespace stage;

namespace {

class Fishing : public MiniGameSession {
  protected:
    // The base set-up has to come first, since it prepares the session used here. The frames after
    // each tap let the next screen come up before it is used.
    void SetUp() override {
        MiniGameSession::SetUp();
        openList();
        game.tapNode("Item_3");
        game.frames(2);
        game.tapNode("Button_Start");
        game.frames(1);
        fishing = running<MiniFishingScene>();
        ASSERT_NE(fishing, nullptr);
    }
    // No waves: only the fish a test puts in the water.
    void emptySea() {
        fishing->unschedule("FISH_WAVES");
        // Looping over a copy lets removePoolFish change the pool without disturbing the
        // iteration.
        std::vector<Node*> pool = fishing->getFishPool();
        for (Node* fish : pool)
            fishing->removePoolFish(fish);
    }
    void ready() {
        // The limit of 600 frames, ten seconds, keeps a game that never gets ready from hanging
        // the test; the assertion then reports it.
        for (int i = 0; i < 600 && fishing->getGamePhase() != MiniFishingScene::PHASE_READY; ++i)
            game.frames(1);
        ASSERT_EQ(fishing->getGamePhase(), MiniFishingScene::PHASE_READY);
    }
    // Waits for the swing to come near `angle` (moving either way).
    void swingTo(float angle) {
        // Anything within 1.5 degrees ends the wait, so callers that need the exact angle read the
        // rope's rotation afterwards.
        for (int i = 0; i < 600 && std::fabs(fishing->getRope()->getRotation() - angle) > 1.5f; ++i)
            game.frames(1);
    }
    Vec2 onLine(float distance) {
        // Rotation is in degrees and grows clockwise while y grows upwards, hence the negated
        // sine. At 90 degrees the direction is (0, -1), so onLine(180) lies 180 straight below the
        // anchor.
        const float a = fishing->getRope()->getRotation() * 3.14159265f / 180;
        return fishing->getRopeAnchor() + Vec2(std::cos(a), -std::sin(a)) * distance;
    }
    void cast() { game.tap(Vec2(320, 400)); }
    // The outward run is an action on the hook under its own tag, so a missing action means the
    // hook is not on its way out.
    bool casting() { return fishing->getHook()->getActionByTag(MiniFishingScene::TAG_CAST) != nullptr; }
    // Returns the simulated seconds that passed, or about the limit if the condition never came
    // true. The condition is tested before the first frame, so one that already holds gives 0.
    float secondsUntil(const std::function<bool()>& done, float limit) {
        int frames = 0;
        while (!done() && frames < limit * 60) {
            game.frames(1);
            ++frames;
        }
        return frames / 60.0f;
    }

    MiniFishingScene* fishing = nullptr;
};

TEST_F(Fishing, TapsCastOnlyWhenTheLineIsReady) {
    emptySea();
    EXPECT_EQ(fishing->getGamePhase(), MiniFishingScene::PHASE_COUNTDOWN);
    cast();
    EXPECT_FALSE(casting());
    ready();
    // Ready 2.4 s after the start, the clock running since then.
    EXPECT_EQ(fishing->getRemainingTime(), MiniFishingScene::GAME_SECONDS - 2);
    cast();
    ASSERT_TRUE(casting());
    Action* first = fishing->getHook()->getActionByTag(MiniFishingScene::TAG_CAST);
    game.seconds(0.5f);
    cast();
    // The same action object is still running, which shows that the second tap neither restarted
    // nor replaced the cast.
    EXPECT_EQ(fishing->getHook()->getActionByTag(MiniFishingScene::TAG_CAST), first);

    fishing->showGameOverPanel();
    // Seven seconds outlast the six of a full missed cast, so the line has come back by then. A
    // tap must still not start another cast.
    game.seconds(7);
    EXPECT_EQ(fishing->getGamePhase(), MiniBaseLayer::PHASE_GAME_OVER);
    EXPECT_FALSE(casting());
    game.tap(Vec2(320, 150));
    EXPECT_FALSE(casting());
}

TEST_F(Fishing, AMissedCastReturnsAfterSixSecondsAndTheSwingGoesOnFromWhereItStopped) {
    emptySea();
    ready();
    swingTo(90);
    cast();
    const float stopped = fishing->getRope()->getRotation();
    const float back =
        secondsUntil([this] { return fishing->getGamePhase() == MiniFishingScene::PHASE_READY; }, 8);
    // Out and back together take six seconds; the tolerance of 0.05 s equals three frames.
    EXPECT_NEAR(back, 6.0f, 0.05f);
    EXPECT_NEAR(fishing->getRope()->getRotation(), stopped, 0.01f);
    // 100 is the resting length of the line, the same length at which reelSeconds gives 0.
    EXPECT_FLOAT_EQ(fishing->getRope()->getContentSize().width, 100);
    game.seconds(0.2f);
    EXPECT_GT(std::fabs(fishing->getRope()->getRotation() - stopped), 1.0f);
}

TEST_F(Fishing, ALineThatReachesTheEdgeReelsInEmptyAtTheEmptySpeed) {
    emptySea();
    ready();
    // At 130 degrees the cosine is negative, so the line runs down to the left and its tip meets
    // the left edge.
    swingTo(130);
    cast();
    // A result above 0 proves that the cast was under way for at least one frame before it ended.
    ASSERT_GT(secondsUntil([this] { return !casting(); }, 3.5f), 0);
    Action* reel = fishing->getHook()->getActionByTag(MiniFishingScene::TAG_REEL);
    ASSERT_NE(reel, nullptr);
    EXPECT_LE(fishing->hookTip().x, 0);
    // The length has to be read as soon as the line turns back, because it shrinks while reeling.
    // An empty hook counts as weight 1.
    const float length = fishing->getRope()->getContentSize().width;
    const float took =
        secondsUntil([this] { return fishing->getGamePhase() == MiniFishingScene::PHASE_READY; }, 6);
    EXPECT_NEAR(took, fishing::reelSeconds(length, 1), 0.05f);
}

TEST_F(Fishing, OneFishPerCastAndAHeavyFishReelsInAtHalfSpeed) {
    emptySea();
    ready();
    swingTo(90);
    cast();
    // The gold fish (weight 2) right ahead of the hook, a second one further along the line.
    Fish* gold = fishing->putFish(8, onLine(180), FISH_LEFTWARDS);
    Fish* other = fishing->putFish(1, onLine(420), FISH_LEFTWARDS);
    ASSERT_TRUE(gold && other);
    secondsUntil([this] { return fishing->getHookedFish() != nullptr; }, 1);
    ASSERT_EQ(fishing->getHookedFish(), gold);
    const float length = fishing->getRope()->getContentSize().width;
    // The hooked fish is cleared when it is landed, so this measures the whole way back. Weight 2
    // doubles the time an empty line of the same length would take.
    const float took = secondsUntil([this] { return fishing->getHookedFish() == nullptr; }, 5);
    EXPECT_NEAR(took, fishing::reelSeconds(length, 2), 0.05f);
    // The second fish lay on the same line but further out, so it must still be swimming and still
    // be in the pool.
    EXPECT_FALSE(other->getIsFinishMove());
    const auto& pool = fishing->getFishPool();
    EXPECT_NE(std::find(pool.begin(), pool.end(), other), pool.end());
    EXPECT_EQ(fishing->getGamePhase(), MiniFishingScene::PHASE_READY);
}

TEST_F(Fishing, CoinsReachTheScoreOnePerLandedStar) {
    emptySea();
    ready();
    swingTo(90);
    cast();
    fishing->putFish(8, onLine(180), FISH_LEFTWARDS); // worth 7
    secondsUntil([this] { return fishing->getHookedFish() != nullptr; }, 1);
    secondsUntil([this] { return fishing->getHookedFish() == nullptr; }, 5);
    // Flying stars are found as direct children of the layer, told apart from other sprites by the
    // path of their texture.
    auto starsInFlight = [this] {
        int n = 0;
        for (Node* child : fishing->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child))
                if (s->getTexture() &&
                    s->getTexture()->path().find("ui_minigame_floor_stars") != std::string::npos)
                    ++n;
        return n;
    };
    EXPECT_EQ(starsInFlight(), 7);
    for (int i = 0; i < 120; ++i) {
        // A star has to leave the layer in the same frame in which its coin is added. With three
        // landed, the sum is 3 + 4 = 7; a coin counted early or late would break it.
        EXPECT_EQ(fishing->getScore() + starsInFlight(), 7);
        game.frames(1);
    }
    EXPECT_EQ(fishing->getScore(), 7);
}

TEST_F(Fishing, BonusNeverLiftsTheClockOverTwoMinutesAndAnEmptyingPenaltyEndsTheGame) {
    emptySea();
    landOne(game, fishing, 6); // +10 s, two seconds into the game
    // The bonus is larger than the time used so far, so the clock is held at its starting value
    // instead of going above it.
    EXPECT_EQ(fishing->getRemainingTime(), MiniFishingScene::GAME_SECONDS);

    // Runs the clock down to about 8 seconds, less than the 10 the next fish takes away.
    game.seconds(static_cast<float>(fishing->getRemainingTime() - 8));
    ASSERT_LE(fishing->getRemainingTime(), 9);
    landOne(game, fishing, 4); // -10 s
    EXPECT_LE(fishing->getRemainingTime(), 1);
    // Slightly more than a second, so that one more tick of the clock passes and the game can end
    // on it.
    game.seconds(1.05f);
    EXPECT_EQ(fishing->getRemainingTime(), 0);
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::STATE_GAME_OVER);
    EXPECT_NE(fishing->getGameOverPanel(), nullptr);
}

TEST_F(Fishing, NothingCountsOnceTheGameIsOver) {
    emptySea();
    ready();
    swingTo(90);
    cast();
    fishing->putFish(8, onLine(180), FISH_LEFTWARDS);
    secondsUntil([this] { return fishing->getHookedFish() == nullptr && fishing->getScore() == 0; }, 0.2f);
    secondsUntil([this] { return fishing->getHookedFish() == nullptr; }, 5);
    // The stars are in the air when the clock runs out.
    fishing->showGameOverPanel();
    game.seconds(2);
    EXPECT_EQ(fishing->getScore(), 0);
}

TEST_F(Fishing, PausingACastKeepsTheSwingStoppedAndResumingGoesOn) {
    emptySea();
    ready();
    swingTo(90);
    cast();
    game.seconds(1);
    const float angle = fishing->getRope()->getRotation();
    // The hook's x grows as the line runs out, even with the rope pointing straight down, so it
    // serves as the measure of the cast's progress.
    const float reach = fishing->getHook()->getPositionX();
    fishing->showPausePanel();
    game.seconds(2);
    EXPECT_FLOAT_EQ(fishing->getHook()->getPositionX(), reach);
    fishing->resumeGame();
    game.seconds(1);
    // The hook has to be further out than at the pause: the interrupted cast goes on from where it
    // stood.
    EXPECT_GT(fishing->getHook()->getPositionX(), reach);
    EXPECT_FLOAT_EQ(fishing->getRope()->getRotation(), angle);
}

TEST_F(Fishing, BonusAndPenaltyFishWearTheirSparklesAndCoinFishNone) {
    emptySea();
    // The sheet has four frames of each: the animation stops at the first one missing.
    for (const char* name : {"ANI_ZENGYI", "ANI_JIANYI"}) {
        Animation* animation = AnimationCache::getInstance()->getAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_EQ(animation->getFrames().size(), 4u) << name;
    }
    for (FISH_ID id = 0; id < _fishDataCounts; ++id) {
        Fish* fish = fishing->putFish(id, Vec2(320, 300), FISH_RIGHTWARDS);
        ASSERT_NE(fish, nullptr);
        // The sparkle is a child node of the fish, so a coin fish has no children and the other
        // kinds have exactly one.
        EXPECT_EQ(fish->getChildrenCount(), fishLevelDatas[id].kind == FISH_COINS ? 0u : 1u) << id;
        // Swimming to the right is shown by mirroring the sprite, so the horizontal scale is -1
        // for each sort.
        EXPECT_EQ(fish->getScaleX(), -1);
    }
}

} // namespace
