// The desktop frame in a window of any shape, and the window's mouse and touch screen as the
// game's one finger.

#include "stage/render/WindowFrame.h"
#include "shell/AppDelegate.h"
#include "stage/app/Lifecycle.h"
#include "stage/app/Pointer.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/GLView.h"
#include "stage/core/Touch.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "support/GameSession.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace stage;

namespace {

TEST(WindowFrame, IsTheLargestPortraitShapeTheLayoutsFill) {
    struct Case {
        Size window, frame;
    } cases[] = {
        {{640, 960}, {640, 960}},    {{1080, 1920}, {1080, 1920}}, // inside the range: all of it
        {{768, 1024}, {682, 1024}},  {{1280, 720}, {480, 720}},    // wider than 2:3
        {{1920, 1080}, {720, 1080}}, {{400, 1200}, {400, 933}},    // narrower than 9:21
        {{300, 700}, {300, 700}},                                  // exactly 9:21
    };
    for (const Case& c : cases) {
        // Sizes come out in whole pixels, rounded down: 1024 * 2/3 = 682.67 gives a width of 682,
        // and 400 * 21/9 = 933.33 gives a height of 933.
        const Size f = portraitFrame(c.window);
        EXPECT_EQ(f, c.frame) << c.window.width << "x" << c.window.height;
        EXPECT_LE(f.width, c.window.width);
        EXPECT_LE(f.height, c.window.height);
        EXPECT_LE(f.width / f.height, FRAME_WIDEST + 1e-6f);
        EXPECT_GE(f.width / f.height, FRAME_NARROWEST - 0.002f);
    }
}

// A headless 1280 x 720 window showing a 640 x 960 design in its middle 480 x 720 pixels.
class WideWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Headless mode is chosen before the view is created, so that no real window is opened.
        GLView::setHeadless(true);
        GLView::setRenderingEnabled(true);
        view = GLView::createWithRect("wide", Rect(0, 0, 1280, 720));
        // Taken before the ASSERT, because TearDown runs even when SetUp fails and its release()
        // must have a reference to give back.
        view->retain();
        ASSERT_TRUE(view->isOpen());
        Director::getInstance()->setOpenGLView(view);
        // The 480 x 720 frame shows this design at 0.75 pixels per unit, the factor behind the
        // touch positions expected below.
        Director::getInstance()->setDesignResolutionSize(640, 960);
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so its later moves and its end come to this listener
        // too. Positions are recorded in design units.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            events.push_back({'b', t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { events.push_back({'m', t->getLocation()}); };
        listener->onTouchEnded = [this](Touch* t, Event*) { events.push_back({'e', t->getLocation()}); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    // The director lets go of the view before the test's own reference is released, then the
    // global switches go back to off.
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
        view->release();
        GLView::setRenderingEnabled(false);
        GLView::setHeadless(false);
    }
    // SDL_Event is a union, so a motion must fill the motion member and a press or release the
    // button member. Positions are window pixels from the top left.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.5) is pixel (640,
    // 360) here.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    struct Seen {
        char phase;
        Vec2 at;
    };
    GLView* view = nullptr;
    Pointer pointer;
    std::vector<Seen> events;
};

TEST_F(WideWindow, TheGameSeesAPortraitFrameAndTheSidesShowTheBackdrop) {
    EXPECT_EQ(view->getFrameSize(), Size(480, 720));
    Renderer* renderer = Renderer::getInstance();
    // Red fills the game's own area, so a pixel that is not red must belong to the backdrop.
    renderer->beginFrame(Color4B(255, 0, 0, 255));
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readFrame(frame));
    ASSERT_EQ(frame.width(), 1280);
    EXPECT_EQ(frame.pixel(640, 360), 0xFF0000FFu);
    // The frame is centred: (1280 - 480) / 2 = 400 is its first column and 400 + 480 - 1 = 879 its
    // last.
    EXPECT_EQ(frame.pixel(400, 360), 0xFF0000FFu);
    EXPECT_EQ(frame.pixel(879, 360), 0xFF0000FFu);
    for (const int x : {0, 200, 380, 900, 1279}) {
        const uint32_t side = frame.pixel(x, 360);
        EXPECT_NE(side, 0xFF0000FFu) << x;
        EXPECT_NE(side, 0x000000FFu) << x; // never black bars
    }
}

TEST_F(WideWindow, APressOutsideTheFrameGoesNowhereAndADragOutIsHeldAtItsEdge) {
    pointer.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 360)); // on the backdrop
    pointer.handle(mouse(SDL_MOUSEBUTTONUP, 100, 360));
    EXPECT_TRUE(events.empty());

    pointer.handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 360)); // the frame's centre
    // Pixel 1200 lies right of the frame, so the drag is reported at the design's right edge, x =
    // 640, rather than being lost.
    pointer.handle(mouse(SDL_MOUSEMOTION, 1200, 100));
    // A release outside must still end the touch, or the game would go on seeing a finger held
    // down.
    pointer.handle(mouse(SDL_MOUSEBUTTONUP, 1200, 100));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, 'b');
    // Window (640, 360) becomes ((640 - 400) / 0.75, (720 - 360) / 0.75) = (320, 480). One pixel
    // is 1.33 units, which the tolerance of 1.5 covers.
    EXPECT_NEAR(events[0].at.x, 320, 1.5f);
    EXPECT_NEAR(events[0].at.y, 480, 1.5f);
    EXPECT_FLOAT_EQ(events[1].at.x, 640);
    EXPECT_EQ(events[2].phase, 'e');
    EXPECT_FLOAT_EQ(events[2].at.x, 640);
}

TEST_F(WideWindow, ATouchArrivesOnceAndOneFingerAtATime) {
    pointer.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // SDL's mouse copy of the same touch is dropped.
    pointer.handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
    // 0.45 of 1280 is pixel 576, inside the frame, so this finger is ignored only because finger 7
    // is already down.
    pointer.handle(finger(SDL_FINGERDOWN, 8, 0.45f, 0.5f)); // a second finger
    pointer.handle(finger(SDL_FINGERMOTION, 8, 0.4f, 0.5f));
    pointer.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    // The copied release must be dropped too, or it would end finger 7's touch before its real
    // lift.
    pointer.handle(mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
    pointer.handle(finger(SDL_FINGERUP, 8, 0.4f, 0.5f));
    pointer.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, 'b');
    EXPECT_EQ(events[1].phase, 'm');
    EXPECT_NEAR(events[1].at.y, 720, 1.5f);
    EXPECT_EQ(events[2].phase, 'e');
    EXPECT_FALSE(pointer.isDown());
}

} // namespace

namespace {

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Minimising runs the game's background step (the frame loop stops, nothing else) and every
// way back runs the foreground step, once each.
TEST(WindowLifecycle, MinimisingStopsTheFramesAndAnyReturnStartsThem) {
    testsupport::GameSession game;
    AppDelegate app;
    Lifecycle lifecycle(app);
    Director* director = Director::getInstance();
    for (const Uint8 back : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_SHOWN}) {
        lifecycle.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        lifecycle.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));
        EXPECT_TRUE(lifecycle.inBackground());
        EXPECT_FALSE(director->isAnimating());
        const unsigned frames = director->getTotalFrames();
        game.frames(5);
        EXPECT_EQ(director->getTotalFrames(), frames);
        lifecycle.handle(windowEvent(back));
        EXPECT_FALSE(lifecycle.inBackground()) << int(back);
        EXPECT_TRUE(director->isAnimating());
        game.frames(5);
        // Exactly five more: no frames are made up for the time in the background, and none are
        // counted twice.
        EXPECT_EQ(director->getTotalFrames(), frames + 5);
    }
}

} // namespace
