/*
 * Plays one whole visit through synthetic touches and checks that it pays. run goes from logo to
 * title, street and hair salon, washes, trims, turns the pages to the comparison and returns to
 * the street, taking numbered screenshots on the way. Steps are timed by waits, after which the
 * scene, page or form reached is checked; a failed check prints its reason, takes a last
 * screenshot and ends the run with 1. The result is 0 when the player has more coins than at the
 * start. work and trimAsWished drag the tools with finger_, the shared position of the held
 * finger.
 */
#include "shell/Demo.h"

#include "Custom/SpriteTexels.h"
#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterTypes.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/HairForm.h"
#include "shell/SceneManager.h"
#include "stage/app/Input.h"
#include "stage/app/Runner.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Widget.h"

#include <cstdio>
#include <filesystem>
#include <vector>

using namespace stage;

namespace {

// Where the hair tools' probe sits for a finger on the centre of their 100 x 100 icon: the
// trigger's origin, {10, 80} from the icon's corner.
const Vec2 PROBE_FROM_FINGER(-40, 30);

class Demo {
  public:
    Demo(Runner& runner, std::string dir) : runner_(runner), dir_(std::move(dir)) {}

    int run() {
        const int coins = player() ? player()->readTotalGoldSum() : 0;
        wait(1);
        shot("logo");
        wait(2.5);
        // expectScene and tapNode have already reported the failure when they return false, so run
        // just returns 1; checks made in run itself go through fail.
        if (!expectScene(ESCENE_HOME, "the title screen")) return 1;
        shot("home");
        if (!tapNode("Panel_star")) return 1;
        wait(2.5);
        if (!expectScene(ESCENE_SELECT, "the salon street")) return 1;
        // A fresh player has today's gift due: the sign-in card opens over the street.
        if (UIManager::getInstance()->findForm(WID_SIGNIN)) {
            if (!tapNode("Image_close")) return 1;
            wait(1);
        }
        shot("street");
        if (!tapNode("Image_spa")) return 1;
        wait(0.7);
        shot("loading");
        wait(3.5);
        if (!expectScene(ESCENE_GAME, "the hair salon")) return 1;
        shot("customer_and_wish");
        tap(Vec2(60, 300)); // away from the order card, which closes
        wait(0.6);
        HairForm* room = UIManager::getInstance()->findForm<HairForm>(WID_HAIR);
        if (!room) return fail("no hair room");

        work(room->getItem(0), problemsOf(room->getItem(0), EMonster_Paomo));
        shot("shampoo");
        // This list is gathered after the shampoo is done, so it holds the problems as they stand
        // then; shampoo and shower work on the same type.
        work(room->getItem(1), problemsOf(room->getItem(1), EMonster_Paomo));
        shot("shower");
        std::vector<MonsterBase*> drops = problemsOf(room->getItem(2), EMonster_Shuidi);
        if (!drops.empty()) drops.push_back(drops.front()); // the last pass finds them all dry
        work(room->getItem(2), drops);
        wait(0.5);
        // Nothing was tapped to turn the page: the room must have moved to page 1 by itself after
        // the washing.
        if (room->getCurrentPage() != 1) return fail("the washing page did not finish");
        shot("dried");

        trimAsWished(room);
        shot("trimmed");
        // Four taps lead from page 1 to page 5; the tap after the loop is the OK that brings up
        // the comparison.
        for (int page = 2; page <= 5; ++page) {
            if (!tapNode("Button_right")) return 1;
            wait(0.5);
        }
        shot("last_page");
        if (!tapNode("Button_right")) return 1;
        wait(4);
        if (!UIManager::getInstance()->findForm(WID_COMPARISON)) return fail("no comparison after OK");
        shot("comparison");
        if (!tapNode("Button_over")) return 1;
        wait(1);
        shot("paid");
        wait(3);
        if (!expectScene(ESCENE_SELECT, "the street after the visit")) return 1;
        shot("street_again");
        const int now = player() ? player()->readTotalGoldSum() : 0;
        std::printf("demo: %d coins before the visit, %d after; %s\n", coins, now, dir_.c_str());
        return now > coins ? 0 : fail("the visit paid nothing");
    }

  private:
    static Player* player() { return EntityMgr::getInstance()->getPlayer(); }

    void wait(double seconds) { runner_.waitSeconds(seconds); }

    void shot(const std::string& name) {
        char file[64];
        // Counts from 1 and pads to two digits, so the files sort in the order taken: 01_logo.png,
        // 02_home.png.
        std::snprintf(file, sizeof file, "%02d_%s.png", ++shots_, name.c_str());
        runner_.screenshot(dir_ + "/" + file);
    }

    int fail(const std::string& why) {
        std::fprintf(stderr, "demo: %s\n", why.c_str());
        shot("failed");
        return 1;
    }

    bool expectScene(int scene, const char* what) {
        if (SceneManager::getInstance()->getCurrentStatus() == scene) return true;
        fail(std::string("did not reach ") + what);
        return false;
    }

    void tap(Vec2 at) {
        // A frame runs after each half, so the game sees the press before the release.
        input::touchDown(at);
        runner_.stepFrame();
        input::touchUp(at);
        runner_.stepFrame();
    }

    bool tapNode(const std::string& name) {
        Node* node = ScriptRunner::findVisibleNode(name);
        if (!node) {
            fail("nothing to tap: " + name);
            return false;
        }
        const Size size = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        return true;
    }

    void moveTo(Vec2 to, int frames) {
        const Vec2 from = finger_;
        for (int i = 1; i <= frames; ++i) {
            // Each point is worked out from the start, not from the point before, so the finger
            // ends on the target: 120 units in 12 frames makes 10 a frame.
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            input::touchMove(finger_);
            runner_.stepFrame();
        }
    }

    void hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The move is sent again at the same place, so that handlers of touch moves keep being
            // called while the finger rests.
            input::touchMove(finger_);
            runner_.stepFrame();
        }
    }

    static Vec2 iconCentre(ItemBase* tool) {
        ui::Widget* icon = tool->getIcon();
        const Size size = icon->getContentSize();
        return icon->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    // The pointers are borrowed from the tool's list, which has to keep the problems alive while
    // they are used. A missing tool gives an empty list, and work then returns at once.
    static std::vector<MonsterBase*> problemsOf(ItemBase* tool, int type) {
        std::vector<MonsterBase*> out;
        if (!tool) return out;
        for (const auto& p : tool->getMonsters())
            if (p && p->getMonster() && p->getMonster()->Type == type) out.push_back(p.get());
        return out;
    }

    // Picks the tool up, rests on each problem until its hit lands, lets go.
    void work(ItemBase* tool, const std::vector<MonsterBase*>& over) {
        if (!tool) return;
        finger_ = iconCentre(tool);
        input::touchDown(finger_);
        runner_.stepFrame();
        for (MonsterBase* problem : over) {
            moveTo(problem->convertToWorldSpace(Vec2()), 12);
            hold(40);
        }
        input::touchUp(finger_);
        wait(1);
    }

    // A world point where section `s` shows and no section before it does: the hair tools test
    // the sections in order and take the first one under their probe.
    static bool pointOnSection(const std::vector<Sprite*>& sprites, size_t s, Vec2& out) {
        paint::SpriteTexels mine(sprites[s]);
        const Size size = sprites[s]->getContentSize();
        // Walks a grid of 8 units from the top row down, 20 clear of the edges: a 100 x 100
        // section is tried at y 80 to 24 and x 20 to 76. One no more than 40 wide or high gives no
        // point.
        for (float y = size.height - 20; y > 20; y -= 8)
            for (float x = 20; x < size.width - 20; x += 8) {
                // The section itself must be nearly opaque here, over 200, while any trace of an
                // earlier section rules the point out.
                if (mine.alphaAt(Vec2(x, y)) <= 200) continue;
                const Vec2 world = sprites[s]->convertToWorldSpace(Vec2(x, y));
                bool covered = false;
                for (size_t before = 0; before < s && !covered; ++before) {
                    paint::SpriteTexels other(sprites[before]);
                    covered = other.alphaAt(sprites[before]->convertToNodeSpace(world)) > 0;
                }
                if (covered) continue;
                out = world;
                return true;
            }
        return false;
    }

    // The scissors on every section she wished shorter, once per step of length.
    void trimAsWished(HairForm* room) {
        Player* p = player();
        auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
        ItemBase* scissors = room->getItem(3);
        // With something missing no hair is cut, and run carries on.
        if (!p || !p->hairData || !person || !scissors) return;
        const std::vector<Sprite*>& sprites = person->hairSprites();
        for (size_t s = 0; s < sprites.size(); ++s)
            for (int cut = 0; cut < 3; ++cut) {
                // Read anew for each cut, since the one before changes it. A section at length 3
                // with 1 wished is cut twice and left alone on the third look.
                const std::vector<int> now = p->hairData->readhair(static_cast<int>(s));
                const std::vector<int> wished = p->hairData->readBiaohair(static_cast<int>(s));
                if (now.size() < 2 || wished.size() < 2 || wished[HAIR_LENGTH] >= now[HAIR_LENGTH]) break;
                Vec2 on;
                if (!pointOnSection(sprites, s, on)) break;
                finger_ = iconCentre(scissors);
                input::touchDown(finger_);
                runner_.stepFrame();
                // The probe sits at (-40, 30) from the finger: to bring it to (300, 500) the
                // finger goes to (340, 470).
                moveTo(on - PROBE_FROM_FINGER, 12);
                hold(12);
                input::touchUp(finger_);
                wait(1.8);
            }
    }

    Runner& runner_;
    std::string dir_;
    int shots_ = 0;
    Vec2 finger_;
};

} // namespace

int runDemo(Runner& runner, const std::string& dir) {
    std::error_code error;
    // A directory that is there already is no error; a failure ends the demo before its first
    // step.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "demo: cannot make %s (%s)\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    return Demo(runner, dir).run();
}
