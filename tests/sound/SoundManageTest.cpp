/*
 * Checks the game's sound layer against the audio engine: which file an id maps to in each
 * language, what is playing after a call, and which settings are stored. The tests call
 * SoundManage and then ask AudioEngine for the result, so both sides must agree. These classes,
 * the clock and the stored settings are shared by the whole process, so the fixture resets them
 * around each test. Time is simulated and moves only through advance(). A separate test at the end
 * reads the mini games' sound files directly.
 */
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/SoundInfo.h"
#include "stage/core/Clock.h"
#include "stage/core/FileUtils.h"
#include "stage/core/UserDefault.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using stage::AudioEngine;

class SoundManageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An engine left from before is ended first, so that the one fetched below starts under
        // the device chosen here.
        AudioEngine::end();
        AudioEngine::setDevice(AudioEngine::Device::None);
        stage::Clock::useSimulated(1700000000);
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        // The old settings object goes before the path changes; the next one then opens an empty
        // store in a new folder, and no saved switch leaks in from another test.
        stage::UserDefault::destroyInstance();
        stage::UserDefault::setStorePath(testsupport::makeTempDir() + "/UserDefault.sqlite");
        SoundMapping::setLanguageFlag(0);
        sound = SoundManage::getInstance();
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        // Taken down in the reverse order of use: the manager first, then the engine it plays
        // through.
        SoundManage::destroyInstance();
        AudioEngine::end();
        AudioEngine::setDevice(AudioEngine::Device::System);
        stage::UserDefault::destroyInstance();
        SoundMapping::setLanguageFlag(0);
    }
    // Moves the simulated clock at 60 frames a second, then lets the engine catch up. Without the
    // update the engine would not get to act on the new time, for instance to drop effects that
    // have run out.
    void advance(int frames) {
        stage::Clock::advanceFrames(frames);
        audio->update();
    }

    // Both point to shared instances that TearDown destroys; the fixture does not own them.
    SoundManage* sound = nullptr;
    AudioEngine* audio = nullptr;
};

TEST_F(SoundManageTest, EveryIdNamesAFileAndOnlyTheSpokenLinesHaveAChineseOne) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
        SoundMapping::setLanguageFlag(0);
        const std::string path = SoundMapping::getSoundPath(id);
        SoundMapping::setLanguageFlag(1);
        const std::string chinese = SoundMapping::getSoundPath(id);
        SCOPED_TRACE(path);
        // rfind with a start of 0 can only match at the front, so this tests the prefix.
        EXPECT_EQ(path.rfind("res/Sound/android/", 0), 0u);
        EXPECT_TRUE(stage::FileUtils::getInstance()->isFileExist(path));
        EXPECT_TRUE(stage::FileUtils::getInstance()->isFileExist(chinese));
        // Relies on the spoken lines being one unbroken run of ids, both ends included. A spoken
        // id added outside that run would fail here.
        const bool spoken = id >= SOUND_TODRESSROOM && id <= SOUND_WELL_DONE;
        // 18 is the length of "res/Sound/android/", so "res/Sound/android/Great.ogg" becomes
        // "res/Sound/android/cn/Great.ogg".
        EXPECT_EQ(chinese, spoken ? "res/Sound/android/cn/" + path.substr(18) : path);
    }
    testsupport::ExpectLog guard("SoundMapping");
    // SOUND_COUNT is one past the last id. Both ends of the range must give an empty path and one
    // log line each.
    EXPECT_EQ(SoundMapping::getSoundPath(SOUND_COUNT), "");
    EXPECT_EQ(SoundMapping::getSoundPath(-1), "");
    EXPECT_EQ(guard.count(), 2);
}

TEST_F(SoundManageTest, SpokenLinePlaysInThePlayersLanguage) {
    for (const auto& [flag, expected] :
         {std::pair{1, "res/Sound/android/cn/Great.ogg"}, std::pair{0, "res/Sound/android/Great.ogg"}}) {
        SoundMapping::setLanguageFlag(flag);
        const unsigned id = sound->playSound(SOUND_GREAT);
        const auto playing = audio->playingEffects();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0].id, id);
        EXPECT_EQ(playing[0].path, expected);
        EXPECT_FALSE(playing[0].loop);
        // Clears the way for the next language, which again expects exactly one effect.
        audio->stopAllEffects();
    }
}

TEST_F(SoundManageTest, SameMusicTwiceRestartsNothingButAfterStopItStartsAgain) {
    sound->playMusic(SOUND_MUSIC_GAME);
    EXPECT_EQ(audio->currentMusicPath(), "res/Sound/android/music_game.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    advance(90);
    sound->playMusic(SOUND_MUSIC_GAME);
    // 90 frames are 1.5 s. A restart by the second call would have put the time back to 0.
    EXPECT_DOUBLE_EQ(audio->getBackgroundMusicTime(), 1.5);

    sound->stopMusic();
    // Stopping also forgets the id. If it were kept, the next call would look like a repeat and
    // start nothing.
    EXPECT_EQ(sound->getCurrentMusic(), -1);
    EXPECT_EQ(audio->currentMusicPath(), "");
    sound->playMusic(SOUND_MUSIC_GAME);
    EXPECT_EQ(audio->currentMusicPath(), "res/Sound/android/music_game.ogg");
    EXPECT_DOUBLE_EQ(audio->getBackgroundMusicTime(), 0.0);
}

TEST_F(SoundManageTest, MusicOffOnlyRecordsTheIdAndMusicOnStartsIt) {
    sound->playMusic(SOUND_MUSIC_GAME);
    sound->setMusicOn(false);
    EXPECT_EQ(audio->currentMusicPath(), "");
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check too.
    EXPECT_FALSE(stage::UserDefault::getInstance()->getBoolForKey("IS_MUSIC_ON", true));

    sound->playMusic(SOUND_MUSIC_LOGO);
    // The id is taken over while music is off, and this is what setMusicOn(true) starts below: the
    // logo music, not the game music that was stopped.
    EXPECT_EQ(sound->getCurrentMusic(), SOUND_MUSIC_LOGO);
    EXPECT_EQ(audio->currentMusicPath(), "");

    sound->setMusicOn(true);
    EXPECT_TRUE(sound->isMusicOn());
    EXPECT_EQ(audio->currentMusicPath(), "res/Sound/android/music_logo.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("IS_MUSIC_ON", false));
}

TEST_F(SoundManageTest, LoopingEffectStartedTwiceIsRememberedOnceAndStopsForGood) {
    const unsigned first = sound->playSound(SOUND_EFFECT_CHUIFENGJI, true);
    ASSERT_NE(first, 0u);
    // A loop that is already running is not started again; the caller gets the id of the running
    // one.
    EXPECT_EQ(sound->playSound(SOUND_EFFECT_CHUIFENGJI, true), first);
    // Five seconds on, the effect must still be there, as a loop does not run out.
    advance(5 * 60);
    ASSERT_EQ(audio->playingEffects().size(), 1u);

    sound->stopSound(SOUND_EFFECT_CHUIFENGJI);
    EXPECT_TRUE(audio->playingEffects().empty());
    sound->stopSound(SOUND_EFFECT_CHUIFENGJI); // forgotten: nothing to stop
    const unsigned again = sound->playSound(SOUND_EFFECT_CHUIFENGJI, true);
    // A new id shows that the loop was really started again and the old id not handed back.
    EXPECT_NE(again, first);
    EXPECT_TRUE(audio->isEffectPlaying(again));
}

TEST_F(SoundManageTest, SoundOffSilencesLoopsAndSoundOnPlaysThemOnce) {
    sound->playSound(SOUND_EFFECT_LINYU, true);
    sound->setSoundOn(false);
    EXPECT_TRUE(audio->playingEffects().empty());
    // While sound is off nothing starts, and 0 stands for no effect.
    EXPECT_EQ(sound->playSound(SOUND_EFFECT_DIANJI), 0u);
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_FALSE(stage::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", true));

    sound->setSoundOn(true);
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", false));
    auto playing = audio->playingEffects();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].path, "res/Sound/android/effect_linyu.ogg");
    // The remembered loop comes back as a single play, so it will end by itself.
    EXPECT_FALSE(playing[0].loop);
    const unsigned replay = playing[0].id;

    // The remembered loop ended when sound went off; starting the loop again gives a new one
    // that stopSound reaches.
    const unsigned loop = sound->playSound(SOUND_EFFECT_LINYU, true);
    EXPECT_NE(loop, replay);
    sound->stopSound(SOUND_EFFECT_LINYU);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    // The replay has an id of its own, which stopSound was not aimed at; three seconds give it
    // time to run out, and nothing may start after it.
    advance(3 * 60);
    EXPECT_TRUE(audio->playingEffects().empty());
}

} // namespace

namespace {

TEST(MiniGameSounds, EveryFileOfTheirTableIsInPlaceAndPlayable) {
    // There is no fixture here, so the test sets the resource folder itself.
    stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    for (const char* name :
         {"catmiaomiao", "coin1", "coin2",    "decreasetime", "increasetime", "escape",  "hit1", "hit2",
          "hit3",        "hit4",  "hitmouse", "rope",         "button",       "321",     "go",   "damage",
          "junk",        "catbg", "fishbg",   "mousebg",      "gamewin",      "gameover"}) {
        const std::string path = std::string("res/Minigames/Sound/") + name + ".ogg";
        SCOPED_TRACE(path);
        const std::vector<uint8_t> data = stage::FileUtils::getInstance()->getDataFromFile(path);
        // A file whose length cannot be worked out counts as 0 seconds and fails, just like an
        // empty sound.
        EXPECT_GT(stage::soundDurationSeconds(data.data(), data.size()).value_or(0), 0.0);
    }
}

} // namespace
