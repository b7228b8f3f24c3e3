// The program as a desktop player starts it: the language of the user's locale unless one was
// chosen in the game, quiet output, and a demo that never touches the player's own progress.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the program headless with `environment` (assignments for env(1)) in front of it.
int run(const std::string& environment, const std::string& arguments, std::string& output) {
    // The -u options clear the locale and verbosity of whoever runs the tests. The assignments
    // come after them, so a test can set LANG again and the outcome depends on its own values
    // only.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANG -u TRESSMOOR_VERBOSE " + environment +
                                " " + testsupport::binDir() + "/tressmoor --headless " + arguments;
    return testsupport::runCommand(command, output);
}

std::string writeScript(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(DesktopRun, TheLocaleSetsTheLanguageUntilTheSettingsChooseOne) {
    // Folders a to d keep the first four runs apart, since a language stored by one run would
    // decide the next. Folder a is used again further down for exactly that effect.
    const std::string dir = testsupport::makeTempDir();
    const std::string expectEnglish = writeScript(dir, "en.txt", "wait 1\nexpect player.languageFlag == 0\n");
    const std::string expectChinese = writeScript(dir, "zh.txt", "wait 1\nexpect player.languageFlag == 1\n");
    std::string out;
    // A locale that is neither English nor Chinese ends up as English, flag 0.
    EXPECT_EQ(run("LANG=de_DE.UTF-8", "--data-dir " + dir + "/a --script " + expectEnglish, out), 0) << out;
    EXPECT_EQ(run("LANG=zh_CN.UTF-8", "--data-dir " + dir + "/b --script " + expectChinese, out), 0) << out;
    // LC_ALL outranks LANG, and zh_TW counts as Chinese just as zh_CN does.
    EXPECT_EQ(
        run("LANG=en_GB.UTF-8 LC_ALL=zh_TW.UTF-8", "--data-dir " + dir + "/c --script " + expectChinese, out),
        0)
        << out;
    // The option beats the locale even in a folder where no language has been chosen.
    EXPECT_EQ(run("LANG=zh_CN.UTF-8", "--lang en --data-dir " + dir + "/d --script " + expectEnglish, out), 0)
        << out;

    // The settings card switches an English game to Chinese, and the choice outlives the run.
    const std::string choose =
        writeScript(dir, "choose.txt",
                    "wait 4\nexpect player.languageFlag == 0\ntap Button_setting\nwait 1\n"
                    "tap Button_language\nwait 1\nexpect player.languageFlag == 1\n"
                    "expect store.GAME_LANGUAGE == 1\n");
    // Folder a already holds a run from above, and the script first expects English: merely
    // starting there must not have fixed a different language.
    EXPECT_EQ(run("LANG=de_DE.UTF-8", "--data-dir " + dir + "/a --script " + choose, out), 0) << out;
    // Same folder and same German locale as the first run, now Chinese: the stored choice outranks
    // the locale.
    EXPECT_EQ(run("LANG=de_DE.UTF-8", "--data-dir " + dir + "/a --script " + expectChinese, out), 0) << out;
    // --lang still wins for one run without changing the choice.
    EXPECT_EQ(run("LANG=de_DE.UTF-8", "--lang en --data-dir " + dir + "/a --script " + expectEnglish, out), 0)
        << out;
    // Would fail if the run before had stored its --lang value.
    EXPECT_EQ(run("LANG=de_DE.UTF-8", "--data-dir " + dir + "/a --script " + expectChinese, out), 0) << out;
}

TEST(DesktopRun, AVisitPrintsOnlyTheRendererAndAudioLinesUnlessVerbose) {
    const std::string dir = testsupport::makeTempDir();
    const std::string script = writeScript(dir, "visit.txt",
                                           "wait 3.5\ntap Panel_star\nwait 2.5\ntap Image_close\nwait 1\n"
                                           "tap Image_spa\nwait 5\nexpect scene == 4\n");
    std::string quiet;
    ASSERT_EQ(run("", "--fast --lang zh --data-dir " + dir + "/q --script " + script, quiet), 0) << quiet;
    std::istringstream lines(quiet);
    int ours = 0;
    for (std::string line; std::getline(lines, line);) {
        // A match at position 0 is a prefix test. Lines without the program's tag are neither
        // judged nor counted.
        if (line.rfind("[tressmoor", 0) != 0) continue;
        ++ours;
        const bool expected =
            line.find("] renderer ") != std::string::npos || line.find("] audio: ") != std::string::npos;
        EXPECT_TRUE(expected) << line;
    }
    // The loop only checks what kind each line is; the count also fails when a line is missing or
    // one is printed too often.
    EXPECT_EQ(ours, 2) << quiet;
    // Two newlines in a row mean an empty line, which the loop above would have passed over.
    EXPECT_EQ(quiet.find("\n\n"), std::string::npos) << quiet;

    std::string verbose;
    // Each run of the visit gets its own folder, so the script's taps meet fresh progress each
    // time.
    ASSERT_EQ(run("", "--fast --lang zh --verbose --data-dir " + dir + "/v --script " + script, verbose), 0);
    EXPECT_NE(verbose.find("[tressmoor debug] m_pMonster"), std::string::npos) << verbose;
    std::string byEnvironment;
    ASSERT_EQ(run("TRESSMOOR_VERBOSE=1", "--fast --lang zh --data-dir " + dir + "/e --script " + script,
                  byEnvironment),
              0);
    EXPECT_NE(byEnvironment.find("[tressmoor debug]"), std::string::npos);
}

TEST(DesktopRun, TheDemoWithoutADataFolderLeavesThePlayersProgressAlone) {
    const std::string dir = testsupport::makeTempDir();
    const std::string home = dir + "/xdg";
    fs::create_directories(home + "/tressmoor");
    // Plain text instead of a database, so any store the program wrote over it would show in the
    // comparison below.
    std::ofstream(home + "/tressmoor/UserDefault.sqlite") << "the player's own progress";
    std::string out;
    // No --data-dir is given, so XDG_DATA_HOME is what would lead the program to the player's
    // folder.
    EXPECT_EQ(run("XDG_DATA_HOME=" + home, "--fast --time 1766400000 --demo " + dir + "/out", out), 0) << out;
    std::vector<std::string> left;
    // The walk does not list home itself, so an untouched tree gives two entries; a log or second
    // store beside the file would make three.
    for (const auto& entry : fs::recursive_directory_iterator(home))
        left.push_back(entry.path().string());
    ASSERT_EQ(left.size(), 2u) << out; // the folder and the store, as they were
    std::ifstream store(home + "/tressmoor/UserDefault.sqlite");
    std::string text;
    std::getline(store, text);
    EXPECT_EQ(text, "the player's own progress");
    // Shows that the demo really ran, since a run that did nothing would also leave the folder
    // alone.
    EXPECT_TRUE(fs::exists(dir + "/out/11_comparison.png")) << out;
}

} // namespace
