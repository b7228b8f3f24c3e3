/*
 * Tests how sound effects and music are started, timed and stopped, with no output device and with
 * SDL's dummy one. Time comes from a simulated clock that the tests advance by hand, so the end of
 * a sound can be checked to the frame. The engine is a singleton: it is ended and given its device
 * before each test asks for it. A last part checks the reading of playing times from file data,
 * without the engine.
 */
#include "stage/audio/AudioEngine.h"
#include "stage/audio/SoundInfo.h"
#include "stage/core/Clock.h"
#include "stage/core/FileUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using stage::AudioEngine;
using stage::Clock;

// Every behaviour runs twice: silent (as on CI) and through the real mixer on SDL's dummy driver.
// The bookkeeping must not tell them apart.
class AudioEngineTest : public ::testing::TestWithParam<bool> {
  protected:
    // The order matters: end() drops the earlier engine, and the device must be chosen before
    // getInstance() is asked for a new one.
    void SetUp() override {
        AudioEngine::end();
        AudioEngine::setDevice(GetParam() ? AudioEngine::Device::Dummy : AudioEngine::Device::None);
        Clock::useSimulated(1700000000);
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        stage::FileUtils::getInstance()->addSearchPath(testsupport::fixturesDir() + "/audio");
        audio = AudioEngine::getInstance();
        ASSERT_EQ(audio->hasDevice(), GetParam());
    }
    // Puts the normal device back so later tests do not inherit this one's choice.
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::setDevice(AudioEngine::Device::System);
    }
    // The clock moves first, because update() decides by the current time which sounds have ended.
    // Frames are not stepped one by one: a single update sees the whole jump.
    void advance(int frames) {
        Clock::advanceFrames(frames);
        audio->update();
    }
    bool plays(unsigned id) {
        for (const auto& e : audio->playingEffects())
            if (e.id == id) return true;
        return false;
    }

    AudioEngine* audio = nullptr;
};

TEST_P(AudioEngineTest, LoopingEffectKeepsItsIdUntilStopped) {
    const unsigned id = audio->playEffect("beep.ogg", true);
    ASSERT_NE(id, 0u);
    // 600 frames at 60 a second are 10 s, twenty times the sound's 0.5 s.
    advance(10 * 60);
    const auto playing = audio->playingEffects();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].id, id);
    EXPECT_EQ(playing[0].path, "beep.ogg");
    EXPECT_TRUE(playing[0].loop);
    audio->stopEffect(id);
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_P(AudioEngineTest, OneShotEndsWhenItsPlayingTimeHasPassed) {
    struct Case {
        const char* file;
        int lastFrameStillPlaying; // 0.5 s and 0.25 s at 60 frames a second
    };
    for (const Case& c : {Case{"beep.ogg", 29}, Case{"tone.wav", 14}}) {
        SCOPED_TRACE(c.file);
        const unsigned id = audio->playEffect(c.file, false, 1.0f, -0.5f, 0.5f);
        ASSERT_NE(id, 0u);
        advance(c.lastFrameStillPlaying);
        EXPECT_TRUE(plays(id));
        // 0.5 s is 30 frames: still playing at 29, over at 30. For 0.25 s the limit is 15.
        advance(1);
        EXPECT_FALSE(plays(id));
    }
}

TEST_P(AudioEngineTest, PausedTimeDoesNotCountTowardsTheEnd) {
    const unsigned id = audio->playEffect("beep.ogg");
    advance(10);
    audio->pauseEffect(id);
    advance(600);
    EXPECT_TRUE(plays(id));
    audio->resumeEffect(id);
    // 10 frames before the pause and 19 after make 29 of 30; the 600 between are not counted.
    advance(19);
    EXPECT_TRUE(plays(id));
    advance(1);
    EXPECT_FALSE(plays(id));
}

TEST_P(AudioEngineTest, MusicPlayedOnceEndsButLoopedMusicGoesOn) {
    audio->playBackgroundMusic("tune.ogg", false);
    EXPECT_EQ(audio->currentMusicPath(), "tune.ogg");
    EXPECT_FALSE(audio->isBackgroundMusicLooping());
    // Still playing at 119 and over at 120, so the tune lasts 2 s.
    advance(119);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), "");

    audio->playBackgroundMusic("tune.ogg", true);
    advance(30 * 60);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->pauseBackgroundMusic();
    // A pause keeps the path, unlike a stop or a natural end, so the music can be resumed.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), "tune.ogg");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->currentMusicPath(), "");
}

TEST_P(AudioEngineTest, MissingOrDamagedFileLogsOnceAndPlaysNothing) {
    // Music is already running so that the failed start below can be seen to end it.
    audio->playBackgroundMusic("tune.ogg", true);
    {
        testsupport::ExpectLog guard("missing sound: nosuch.ogg");
        EXPECT_EQ(audio->playEffect("nosuch.ogg"), 0u);
        EXPECT_EQ(audio->playEffect("nosuch.ogg", true), 0u);
        audio->playBackgroundMusic("nosuch.ogg", true);
        // Three requests for one missing file, as effect or music, share a single log line.
        EXPECT_EQ(guard.count(), 1);
    }
    EXPECT_EQ(audio->currentMusicPath(), "");
    {
        testsupport::ExpectLog guard("unreadable sound");
        EXPECT_EQ(audio->playEffect("broken.ogg"), 0u);
        EXPECT_EQ(guard.count(), 1);
    }
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_P(AudioEngineTest, FullChannelsGiveWayOldestOneShotFirst) {
    const unsigned oneShot = audio->playEffect("tune.ogg");
    std::vector<unsigned> loops;
    // No time passes in this test, so a sound can lose its channel only by being pushed out.
    for (int i = 0; i < AudioEngine::CHANNELS - 1; ++i)
        loops.push_back(audio->playEffect("beep.ogg", true));
    const unsigned extra = audio->playEffect("beep.ogg", true);
    EXPECT_FALSE(plays(oneShot));
    EXPECT_TRUE(plays(extra));
    // Only loops are left now, so the oldest of them gives way.
    const unsigned another = audio->playEffect("beep.ogg", true);
    EXPECT_FALSE(plays(loops.front()));
    EXPECT_TRUE(plays(another));
    EXPECT_EQ(audio->playingEffects().size(), static_cast<size_t>(AudioEngine::CHANNELS));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_P(AudioEngineTest, VolumesStayBetweenZeroAndOne) {
    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);
}

// Test names get a readable ending instead of a bare parameter index.
INSTANTIATE_TEST_SUITE_P(Device, AudioEngineTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DummyDevice" : "Silent"; });

// Returns an empty vector when the file cannot be opened, which the caller checks first. Binary
// mode keeps the bytes unchanged.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(testsupport::fixturesDir() + "/audio/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundInfo, DurationFromHeadersAndNothingForDamagedFiles) {
    const std::vector<uint8_t> ogg = readFixture("beep.ogg");
    const std::vector<uint8_t> wav = readFixture("tone.wav");
    ASSERT_FALSE(ogg.empty());
    ASSERT_FALSE(wav.empty());
    // value_or(-1) turns a missing duration into a plain failed comparison.
    EXPECT_NEAR(stage::soundDurationSeconds(ogg.data(), ogg.size()).value_or(-1), 0.5, 1e-3);
    EXPECT_NEAR(stage::soundDurationSeconds(wav.data(), wav.size()).value_or(-1), 0.25, 1e-3);
    // A truncated stream counts up to its last whole page; cut inside the first header, nothing.
    const auto cut = stage::soundDurationSeconds(ogg.data(), ogg.size() / 2);
    ASSERT_TRUE(cut.has_value());
    EXPECT_LT(*cut, 0.5);
    EXPECT_FALSE(stage::soundDurationSeconds(ogg.data(), 40).has_value());
    const std::vector<uint8_t> broken = readFixture("broken.ogg");
    EXPECT_FALSE(stage::soundDurationSeconds(broken.data(), broken.size()).has_value());
    EXPECT_FALSE(stage::soundDurationSeconds(nullptr, 0).has_value());
}

} // namespace
