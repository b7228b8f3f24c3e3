/*
 * Opens real room visits and checks that the order card agrees with the wish the player object
 * holds. openVisit has to come first, since the helpers read the card and the wish from shared
 * game state. The wish lies in two lists read by the same index: vecitemPool gives the tool,
 * vecitemsubPool the variant wanted for it. One test compares that variant's picture with the
 * sprite on the card, the other follows it to a slot of the card's dress figure and watches the
 * slot's alpha.
 */
#include "RoomsSupport.h"

#include "Entity/ItemSubMenu.h"
#include "Entity/RoleSpine.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/MakeupForm.h"
#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace stage;
using namespace rooms;
using testsupport::form;
using testsupport::GameSession;

namespace {

TaskForm* card() {
    return form<TaskForm>(WID_TASK);
}

// The index must be a valid position in vecitemPool, because the same position is read from
// vecitemsubPool.
const ItemSubMenu* wishedVariant(size_t e) {
    return player()->itemSubMenuList->getItemSubMenuByID(player()->vecitemsubPool[e]);
}

// The makeup card draws each wished piece where it goes on her face (the lenses on both eyes);
// its peek button is grey and off.
TEST(OrderCard, TheMakeupCardShowsEveryWishedPiece) {
    GameSession game;
    game.enableRendering();
    ASSERT_NE(openVisit<MakeupForm>(game, ERoom_Makeup, 20, WID_MAKEUP), nullptr);
    TaskForm* task = card();
    ASSERT_NE(task, nullptr);
    game.seconds(1);
    game.shot("makeup_card.png");
    Node* order = task->getRoot()->findChildByName("Panel_makeup")->getChildByTag(TaskForm::TAG_ORDER);
    ASSERT_NE(order, nullptr);
    // With an empty wish the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(player()->vecitemPool.empty());
    for (size_t e = 0; e < player()->vecitemPool.size(); ++e) {
        const int tool = player()->vecitemPool[e];
        SCOPED_TRACE(tool);
        const ItemSubMenu* wished = wishedVariant(e);
        ASSERT_NE(wished, nullptr);
        // Tool 26 has no node named after its number, so its left-eye picture is looked up;
        // another tool, say 30, is found as "Image_30". A missing node and one that is not a
        // Sprite both give null here.
        auto* piece = dynamic_cast<Sprite*>(
            order->findChildByName(tool == 26 ? "makeup_eye_left" : "Image_" + std::to_string(tool)));
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->isVisible());
        ASSERT_NE(piece->getTexture(), nullptr);
        // Only the end of the path is compared, so folders before the file name do not matter.
        EXPECT_TRUE(piece->getTexture()->path().ends_with(wished->Image)) << piece->getTexture()->path();
    }
    auto* peek = dynamic_cast<ui::Widget*>(task->getRoot()->findChildByName("Image"));
    ASSERT_NE(peek, nullptr);
    EXPECT_FALSE(peek->isEnabled());
    EXPECT_EQ(peek->getColor(), Color3B(127, 127, 127));
}

// Holding the dress card's peek button hides the wished glasses on the figure until the finger
// lifts; below the glasses' level the button is off.
TEST(OrderCard, TheDressPeekHidesTheGlassesWhileHeld) {
    const struct {
        int level;
        bool usable;
    } cases[] = {{13, false}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameSession game;
        ASSERT_NE(openVisit<DressForm>(game, ERoom_Dress, c.level, WID_DRESS), nullptr);
        TaskForm* task = card();
        ASSERT_NE(task, nullptr);
        ASSERT_NE(task->getDressFigure(), nullptr);
        auto* peek = dynamic_cast<ui::Widget*>(task->getRoot()->findChildByName("Image"));
        ASSERT_NE(peek, nullptr);
        EXPECT_EQ(peek->isEnabled(), c.usable);
        // Level 13 stops here, as the search for tool 39 below would fail without the glasses on
        // the wish.
        if (!c.usable) continue;
        // The glasses are on the wish from their level on.
        const auto& tools = player()->vecitemPool;
        const auto at = std::find(tools.begin(), tools.end(), 39);
        ASSERT_NE(at, tools.end());
        // The distance from the start turns the match into the shared index: if 39 is third in the
        // list, index 2 picks its variant.
        const ItemSubMenu* glasses = wishedVariant(static_cast<size_t>(at - tools.begin()));
        ASSERT_TRUE(glasses && !glasses->SpineID.empty());
        // The variant's first spine record names the slot on the figure that carries the glasses.
        const RoleSpine* slotRecord = player()->roleSpineList->getRoleSpineByID(glasses->SpineID[0]);
        Slot* slot = task->getDressFigure()->findSlot(slotRecord->BslotName);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->color.a, 1);
        // The handler is called directly with the phases of one press in order; alpha must go 1,
        // 0, 0, 1, so a moving finger does not bring the glasses back early.
        task->onCloseBtnClicked(peek, ui::TouchEventType::BEGAN);
        EXPECT_EQ(slot->color.a, 0);
        task->onCloseBtnClicked(peek, ui::TouchEventType::MOVED);
        EXPECT_EQ(slot->color.a, 0);
        task->onCloseBtnClicked(peek, ui::TouchEventType::ENDED);
        EXPECT_EQ(slot->color.a, 1);
    }
}

} // namespace
