/*
 * Checks which class the factory builds for a tool id, how a new tool starts out, and what happens
 * for ids that have no tool. The second test covers a label chosen from the player's language.
 */
#include "ToolsFixture.h"

#include <cstring>

TEST_F(ToolsTest, FactoryPicksTheKindByToolId) {
    openRoom(0);
    struct Case {
        int id;
        const char* kind;
    };
    const Case cases[] = {
        {0, "ItemXifaye"},     {13, "ItemXifaye"},  {1, "ItemGeneral"},  {14, "ItemGeneral"},
        {16, "ItemGeneral"},   {25, "ItemGeneral"}, {27, "ItemGeneral"}, {32, "ItemGeneral"},
        {2, "ItemChuifengji"}, {3, "ItemXiuHair"},  {10, "ItemXiuHair"}, {11, "ItemRanfa"},
        {12, "ItemReplace"},   {26, "ItemReplace"}, {33, "ItemReplace"}, {43, "ItemReplace"},
        {15, "ItemQudou"},     {44, "ItemQudou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ItemBase* tool = addTool(c.id, stage::Vec2(100, 100));
        // ASSERT stops here on a null tool, which the next lines would dereference; the trace adds
        // the id to any failure.
        ASSERT_NE(tool, nullptr);
        EXPECT_STREQ(tool->typeName(), c.kind);
        EXPECT_EQ(tool->getID(), c.id);
    }
    // A tool with variants starts on its first one, and only the dye remembers a colour.
    EXPECT_EQ(tools[11]->getCurrentVariant(), 161);
    EXPECT_EQ(tools[11]->getDyeVariant(), 161);
    EXPECT_EQ(tools[0]->getCurrentVariant(), -1);
    // Tool 3 has no dye colour to remember and reports -1, while the dye starts on 161 for both
    // values.
    EXPECT_EQ(tools[3]->getDyeVariant(), -1);
    // Only the shampoo leaves a copy of itself in its slot while it works.
    EXPECT_NE(tools[0]->getIconClone(), nullptr);
    EXPECT_EQ(tools[13]->getIconClone(), nullptr);

    auto* icon = stage::ui::ImageView::create("res/icon/item_0.png");
    panel->addChild(icon);
    // Both ids yield null, but EItem_None must do so silently, since a warning here would fail the
    // test. Id 45 has to log exactly one line, and its ExpectLog is created just before the call
    // to catch it.
    EXPECT_EQ(ItemFactory::getInstance()->Create(EItem_None, icon, nullptr), nullptr);
    testsupport::ExpectLog missing("no tool 45");
    EXPECT_EQ(ItemFactory::getInstance()->Create(static_cast<EGameItemType>(45), icon, nullptr), nullptr);
    EXPECT_EQ(missing.count(), 1);
}

TEST_F(ToolsTest, HairGrowerLabelFollowsTheLanguage) {
    openRoom(0);
    const int language = player()->languageFlag;
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // Set before addTool, and a new grower is made for each flag, so the label is checked as a
        // fresh tool shows it. Flag 1 shows Sprite_ch and hides Sprite_3; flag 0 does the reverse.
        player()->languageFlag = flag;
        ItemBase* grower = addTool(5, stage::Vec2(100, 100));
        ASSERT_NE(grower->getHitAniNode(), nullptr);
        EXPECT_EQ(grower->getHitAniNode()->findChildByName("Sprite_ch")->isVisible(), flag == 1);
        EXPECT_EQ(grower->getHitAniNode()->findChildByName("Sprite_3")->isVisible(), flag != 1);
    }
    player()->languageFlag = language;
}
