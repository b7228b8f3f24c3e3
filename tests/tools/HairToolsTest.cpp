#include "ToolsFixture.h"

#include "Custom/SpriteTexels.h"
#include "Entity/ItemSubMenu.h"
#include "GUI/Game/Item/HairStroke.h"
#include "stage/core/Sprite.h"

using namespace stage;

namespace {

constexpr int SECTIONS = HairData::SECTIONS;

// Where the hair tools' probe sits for a finger at a point: the trigger origin, "Trigger"
// {10, 80, ...} from the corner of a 100 x 100 icon held at its centre.
constexpr float PROBE_DX = -40, PROBE_DY = 30;

} // namespace

class HairToolsTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        openRoom(0);
        // The hair shows once it is dry.
        customer->sethairDirty(true);
        game.frames(1);
    }

    // Every section takes the same style, length and curl (each keeps its direction).
    void setHair(int style, int length, int curl) {
        for (int s = 0; s < SECTIONS; ++s) {
            const int direction = hair()->readhair(s)[HAIR_DIRECTION];
            hair()->savehairAttribute(s, style, length, direction, curl);
            hair()->IntdatahairID(s);
        }
    }

    // A world point on section 0's opaque pixels, well inside them: the first section the probe
    // tests.
    Vec2 pointOnFrontHair() {
        Sprite* front = customer->hairSprites().front();
        paint::SpriteTexels texels(front);
        EXPECT_TRUE(texels.valid());
        const Size size = front->getContentSize();
        for (float y = size.height - 20; y > 20; y -= 10)
            for (float x = 20; x < size.width - 20; x += 10) {
                bool solid = true;
                for (float dy = -8; dy <= 8 && solid; dy += 4)
                    for (float dx = -8; dx <= 8 && solid; dx += 4)
                        solid = texels.alphaAt(Vec2(x + dx, y + dy)) > 200;
                if (solid) return front->convertToWorldSpace(Vec2(x, y));
            }
        ADD_FAILURE() << "no solid hair on section 0";
        return Vec2();
    }

    // Drags the tool so that its probe rests on the front hair, then lifts and lets the tool's
    // stroke over the hair play out.
    void workOnHair(ItemBase* tool) {
        const Vec2 on = pointOnFrontHair();
        grab(tool);
        moveTo(Vec2(on.x - PROBE_DX, on.y - PROBE_DY), 8);
        hold(12);
        EXPECT_TRUE(tool->isOnHair());
        EXPECT_EQ(player()->hairScratch, 0);
        lift();
        // The 1 s stroke over the hair, then the 0.5 s flight home.
        game.frames(95);
    }
};

TEST_F(HairToolsTest, EachToolEditsTheSectionUnderIt) {
    struct Case {
        const char* rule;
        int tool;
        int style, length, curl; // before
        int wantStyle, wantLength, wantCurl;
    };
    const Case cases[] = {
        {"TrimStopsAtLengthOne", 3, 1, 1, 0, 1, 1, 0},
        {"TrimShortens", 3, 1, 3, 0, 1, 2, 0},
        {"CurlerTurnsPlainIntoStyleSixCurled", 4, 1, 2, 0, 6, 2, 1},
        {"GrowerStopsAtLengthFour", 5, 1, 4, 0, 1, 4, 0},
    };
    ItemBase* row[] = {addTool(3, Vec2(80, 100)), addTool(4, Vec2(200, 100)), addTool(5, Vec2(320, 100))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ItemBase* tool = row[c.tool - 3];
        setHair(c.style, c.length, c.curl);
        player()->setItemUse(c.tool, 0);
        const std::vector<int> untouched = hair()->readhair(2);
        workOnHair(tool);
        const std::vector<int> now = hair()->readhair(0);
        EXPECT_EQ(now[HAIR_TYPE], c.wantStyle);
        EXPECT_EQ(now[HAIR_LENGTH], c.wantLength);
        EXPECT_EQ(now[HAIR_DABO], c.wantCurl);
        EXPECT_EQ(hair()->readhair(2), untouched);
        EXPECT_EQ(use(c.tool), EItemUse_Done);
        EXPECT_EQ(tool->getIcon()->getPosition(), tool->getHomePosition());
        EXPECT_FALSE(tool->isOnHair());
        EXPECT_TRUE(panel->isEnabled());
    }
}

TEST_F(HairToolsTest, ReleasingOffTheHairChangesNothing) {
    ItemBase* scissors = addTool(3, Vec2(80, 100));
    setHair(1, 3, 0);
    const std::vector<int> before = hair()->readhair(0);
    grab(scissors);
    moveTo(Vec2(560, 200), 8);
    hold(12);
    EXPECT_FALSE(scissors->isOnHair());
    lift();
    game.frames(70);
    EXPECT_EQ(hair()->readhair(0), before);
    EXPECT_EQ(scissors->getIcon()->getPosition(), scissors->getHomePosition());
    EXPECT_NE(use(3), EItemUse_Done);
}

TEST_F(HairToolsTest, SectionUnderTheToolFlashesAndLetsGoWhenLeft) {
    ItemBase* scissors = addTool(3, Vec2(80, 100));
    Sprite* front = customer->hairSprites().front();
    const Color3B own = front->getColor();
    const Vec2 on = pointOnFrontHair();
    grab(scissors);
    moveTo(Vec2(on.x - PROBE_DX, on.y - PROBE_DY), 8);
    hold(30);
    EXPECT_EQ(scissors->getHitHairSprite(), front);
    EXPECT_GT(front->getNumberOfRunningActions(), 0u);
    moveTo(Vec2(560, 200), 8);
    hold(12);
    EXPECT_EQ(scissors->getHitHairSprite(), nullptr);
    EXPECT_EQ(front->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(front->getColor(), own);
    lift();
}

TEST_F(HairToolsTest, ADyePickTintsTheSection) {
    ItemBase* dye = addTool(11, Vec2(80, 100));
    EXPECT_EQ(dye->getDyeVariant(), 161);
    const int pick = 164;
    const ItemSubMenu* entry = player()->itemSubMenuList->getItemSubMenuByID(pick);
    ASSERT_NE(entry, nullptr);
    dye->RefreshItemAndMonsterImage(pick);
    EXPECT_EQ(dye->getDyeVariant(), pick);
    const int otherColour = hair()->readhair(2)[HAIR_COLOR];
    workOnHair(dye);
    EXPECT_EQ(hair()->readhair(0)[HAIR_COLOR], entry->TextureResType);
    EXPECT_EQ(customer->hairSprites().front()->getColor(), HairData::hairColor(entry->TextureResType));
    EXPECT_EQ(hair()->readhair(2)[HAIR_COLOR], otherColour);
    EXPECT_EQ(use(11), EItemUse_Done);
}

TEST(HairStroke, FollowsTheSectionAndTheTool) {
    const Vec2 s(300, 600), t(280, 650);
    struct Case {
        int tool, section;
        float width;
        Vec2 start, end;
    };
    const Case cases[] = {
        {3, 1, 400, t, Vec2(230, 650)},              // front piece, wide: 50 back
        {4, 1, 400, t, Vec2(260, 650)},              // the curler only goes 20 back
        {3, 0, 200, Vec2(380, 650), Vec2(280, 650)}, // half the width back
        {3, 0, 400, Vec2(480, 650), Vec2(360, 650)}, // at most 120 back
        {5, 0, 400, Vec2(500, 600), Vec2(500, 600)}, // the grower stays put
        {6, 3, 400, Vec2(220, 600), Vec2(220, 200)}, // down a quarter height per length
        {11, 2, 400, Vec2(500, 600), Vec2(500, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " section " << c.section);
        const HairStroke stroke = hairStroke(c.tool, c.section, s, t, c.width, 400, 4);
        EXPECT_EQ(stroke.start, c.start);
        EXPECT_EQ(stroke.end, c.end);
    }
}
