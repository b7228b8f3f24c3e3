/*
 * Runs the built program as a viewer on layouts, skeletons and particle files and judges it from
 * outside. A file that can be shown must give exit code 0, no message beyond the information
 * lines, and a picture that is decoded again and sampled for content. A file that cannot be shown
 * must give exit code 1, exactly one line with the reason, and no picture. runViewer starts the
 * program for both tests, and errorLines filters what it printed.
 */
#include "stage/render/Image.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Runs the real program headless in a scratch folder; returns its exit code and what it printed.
int runViewer(const std::string& arguments, std::string& output, const std::string& dir) {
    // The data folder lies in the test's own folder and the time is fixed, so neither stored
    // progress nor the clock can change the result.
    const std::string command = testsupport::binDir() + "/tressmoor --headless --data-dir " + dir + "/data " +
                                "--time 1766400000 " + arguments;
    return testsupport::runCommand(command, output);
}

// Lines the program printed for the user, without the renderer's own information lines.
std::vector<std::string> errorLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        // The last line may lack a newline: end is then npos, the rest of the text is taken, and
        // the loop stops after it. The text "a\n\nb" gives the two lines a and b.
        const size_t end = output.find('\n', start);
        const std::string line =
            output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only lines tagged as information are dropped, so a warning stays in the list and fails a
        // test that expects none.
        if (!line.empty() && line.find("[tressmoor info]") == std::string::npos) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Pixels that are neither of the two board colours around them: the content itself.
int contentPixels(const stage::Image& image) {
    // The two samples must fall on squares of different colours. Were they equal, the set would
    // hold one colour and the other squares would count as content; the caller compares them
    // first.
    const std::set<uint32_t> board{image.pixel(0, 0), image.pixel(40, 0)};
    int n = 0;
    // Every second pixel each way: a 640 by 960 picture gives 320 * 480 = 153,600 samples, so a
    // minimum of 2000 is about 1.3 percent of them. Content in a board colour is not counted.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (!board.count(image.pixel(x, y))) ++n;
    return n;
}

} // namespace

TEST(Viewer, ShowsEachKindOfFileAndSavesAPicture) {
    struct Case {
        const char* arguments;
        int minimumContent; // sampled pixels (every second one each way) that are not board; 0
                            // for content that covers the whole window
    } cases[] = {
        {"--view res/home/start.json --play xunhuan", 2000},
        {"--view res/home/start.json", 2000}, // the first animation
        {"--view res/home/effect_start_dianji.plist", 50},
        {"--view res/logo/Ani_logo.csb --play ani_loading", 300},
        {"--view res/logo/Ani_logo.csb", 300},
        {"--view res/home.csb", 0}, // as large as the window: shown whole, at its own size
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a picture left by an earlier one cannot pass for this
        // one's.
        const std::string dir = testsupport::makeTempDir();
        const std::string png = dir + "/view.png";
        std::string output;
        ASSERT_EQ(runViewer(std::string(c.arguments) + " --shot " + png, output, dir), 0)
            << c.arguments << "\n"
            << output;
        // The exit code can be 0 while something was still reported, so the output is checked as
        // well.
        EXPECT_TRUE(errorLines(output).empty()) << output;
        stage::Image image;
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Decoding the file proves it is a whole picture; the pixel checks below need it, so a
        // failure stops the test here.
        ASSERT_TRUE(image.loadData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << c.arguments;
        // No size is passed on the command line, so this is the size the viewer picks by itself.
        EXPECT_EQ(image.width(), 640);
        EXPECT_EQ(image.height(), 960);
        if (c.minimumContent > 0) {
            EXPECT_NE(image.pixel(0, 0), image.pixel(40, 0)) << "a checker board behind the content";
            EXPECT_GE(contentPixels(image), c.minimumContent) << c.arguments;
        } else {
            // Content that fills the window leaves no board to compare with. Instead, every eighth
            // pixel each way is read, 80 * 120 = 9,600 samples, and 50 different colours rule out
            // a blank or nearly flat picture.
            std::set<uint32_t> colours;
            for (int y = 0; y < image.height(); y += 8)
                for (int x = 0; x < image.width(); x += 8)
                    colours.insert(image.pixel(x, y));
            EXPECT_GE(colours.size(), 50u) << c.arguments;
        }
    }
}

TEST(Viewer, AFileItCannotShowIsOneClearLineAndExitOne) {
    const std::string dir = testsupport::makeTempDir();
    // This one is valid JSON without any known content, while the next is cut off in the middle;
    // they must be told apart by their messages.
    std::ofstream(dir + "/table.json") << R"({"rows": []})";
    std::ofstream(dir + "/broken.json") << R"({"skeleton": )";
    std::ofstream(dir + "/notes.txt") << "hello";
    // Deep enough to overflow the stack of a recursive parse.
    std::ofstream(dir + "/deep.json")
        << "{\"layout\": " << std::string(300000, '[') << std::string(300000, ']') << "}";
    std::filesystem::create_directories(dir + "/lonely");
    // Only the skeleton is copied, so the atlas that normally lies next to it is missing.
    std::filesystem::copy_file(testsupport::resDir() + "/home/start.json", dir + "/lonely/start.json");
    // The arguments are owned strings here because several are put together from the temporary
    // folder. The deep file has balanced brackets, yet must be refused with the same message as
    // the broken one.
    struct Case {
        std::string arguments;
        const char* fragment;
    } cases[] = {
        {"--view res/no/such.json", "cannot view res/no/such.json: no such file"},
        {"--view " + dir + "/table.json", "neither a layout"},
        {"--view " + dir + "/broken.json", "not a JSON object"},
        {"--view " + dir + "/deep.json", "not a JSON object"},
        {"--view " + dir + "/notes.txt", "not a layout (.csb, .json), skeleton (.json) or particle file"},
        {"--view " + dir + "/lonely/start.json", "no atlas beside it (start.atlas)"},
        {"--view res/home/start.json --play dance", "no animation dance (it has: chuxian, xunhuan, start)"},
        {"--view res/home/effect_start_dianji.plist --play burst", "a particle file has no animations"},
        {"--view res/logo/Ani_logo.csb --play dance", "no animation dance (it has: ani_loading)"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(runViewer(c.arguments + " --shot " + dir + "/x.png", output, dir), 1) << c.arguments;
        const std::vector<std::string> lines = errorLines(output);
        // An ASSERT, because the next line reads the first entry, which an empty list would not
        // have.
        ASSERT_EQ(lines.size(), 1u) << output;
        EXPECT_NE(lines[0].find(c.fragment), std::string::npos) << lines[0];
        // The cases share one picture path, so a file written by any of them would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
    }
}
