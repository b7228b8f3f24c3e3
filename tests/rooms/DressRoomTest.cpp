#include "RoomsSupport.h"

#include "Entity/Item.h"
#include "Entity/RoleSpine.h"
#include "GUI/Form/ComparisonFrom.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/DressForm.h"
#include "shell/Metrics.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "support/Forms.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace rooms;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

DressForm* openDressRoom(GameSession& game, int level = 10) {
    return openVisit<DressForm>(game, ERoom_Dress, level, WID_DRESS);
}

PersonLayer* customer() {
    return form<PersonLayer>(WID_PERSON);
}

void closeOrderCard(GameSession& game) {
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    game.frames(1);
}

// Picks a variant of a clothing tool the way the player does: the icon, then the entry.
void wear(GameSession& game, DressForm* room, int tool, int variant) {
    game.tap(iconCentre(room->getItem(tool)));
    game.frames(2);
    room->getItem(tool)->RefreshItemAndMonsterImage(variant);
    game.frames(1);
}

int padlocks(ui::Widget* icon) {
    int n = 0;
    for (Node* child : icon->getChildren())
        if (child->getTag() == 30000) ++n;
    return n;
}

// The arrows walk five free pages: the right arrow from the start, the left from page 1, the OK
// picture on the last page; after every turn she stands at the dress place at 0.85; the OK (or
// a forward swipe on the last page) opens the comparison, which pays for the outfit.
TEST(DressRoom, PagesTurnFreelyAndTheLastOneOpensThePaidComparison) {
    GameSession game;
    DressForm* room = openDressRoom(game);
    ASSERT_NE(room, nullptr);
    auto* card = form<TaskForm>(WID_TASK);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getDressFigure(), nullptr) << "the card shows her wished outfit";
    EXPECT_EQ(card->getDressFigure()->getTag(), TaskForm::TAG_ORDER);
    closeOrderCard(game);
    for (int id : room->getToolList())
        ASSERT_NE(room->getItem(id), nullptr) << id;
    EXPECT_TRUE(shown("Panel_xia/Button_right"));
    EXPECT_FALSE(shown("Panel_xia/Button_left"));
    EXPECT_EQ(room->getItem(33)->getMonsters().size(), 1u);

    // Her wish, worn piece by piece.
    for (size_t e = 0; e < player()->vecitemPool.size(); ++e)
        wear(game, room, player()->vecitemPool[e], player()->vecitemsubPool[e]);
    const int coins = player()->getCurrGold();

    SkeletonAnimation* figure = customer()->getSkeleton();
    ASSERT_NE(figure, nullptr);
    for (int page = 1; page <= 4; ++page) {
        figure->setScale(0.5f);
        game.tapNode("Panel_xia/Button_right");
        game.seconds(0.5f);
        ASSERT_EQ(room->getCurrentPage(), page);
        EXPECT_TRUE(shown("Panel_xia/Button_left"));
        EXPECT_FLOAT_EQ(figure->getScale(), NOX_ROLE_SCALE_DRESSR);
        EXPECT_FLOAT_EQ(figure->getPositionY(), NOX_ROLE_VECDRESS.y * NOX_SCALE_Y);
    }
    EXPECT_FALSE(isOpen(WID_COMPARISON));
    swipe(game, -160);
    auto* comparison = form<ComparisonFrom>(WID_COMPARISON);
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(room->getCurrentPage(), 4);
    EXPECT_GT(comparison->getMatchPercent(), 0);
    game.seconds(1);
    game.tapNode("Button_over");
    game.seconds(0.5f);
    EXPECT_GT(player()->getCurrGold(), coins);
}

TEST(DressRoom, BackFromTheFirstPageStaysAndBackFromTheLastRestoresTheArrow) {
    GameSession game;
    DressForm* room = openDressRoom(game);
    ASSERT_NE(room, nullptr);
    closeOrderCard(game);
    swipe(game, 160);
    EXPECT_EQ(room->getCurrentPage(), 0);
    for (int i = 0; i < 4; ++i)
        room->ScrollToRightFunc();
    EXPECT_EQ(room->getCurrentPage(), 4);
    room->ScrollToLeftFunc();
    EXPECT_EQ(room->getCurrentPage(), 3);
    for (int i = 0; i < 3; ++i)
        room->ScrollToLeftFunc();
    EXPECT_EQ(room->getCurrentPage(), 0);
    EXPECT_FALSE(shown("Panel_xia/Button_left"));
}

// Every shipped clothing row has variants, so a row changed to a bought tool shows the rule: below
// its level and not owned it carries two padlocks.
TEST(DressRoom, ALockedToolNotOwnedCarriesTwoPadlocks) {
    GameSession game;
    Item* shoes = player()->itemList->getItemByID(35);
    ASSERT_NE(shoes, nullptr);
    struct Restore {
        Item* row;
        int multiple, level;
        ~Restore() {
            row->IsMultiple = multiple;
            row->UnlockLevel = level;
        }
    } restore{shoes, shoes->IsMultiple, shoes->UnlockLevel};
    shoes->IsMultiple = 0;
    shoes->UnlockLevel = 30;
    DressForm* room = openDressRoom(game);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(padlocks(room->getItem(35)->getIcon()), 2);
    EXPECT_EQ(room->getItem(35)->getIcon()->getColor(), Color3B(150, 150, 150));
    EXPECT_EQ(padlocks(room->getItem(40)->getIcon()), 1) << "level 16: only the level lock";
    EXPECT_EQ(padlocks(room->getItem(33)->getIcon()), 0);
}

// Play never finishes a clothing tool; a finished one would be disabled, a usable one enabled.
TEST(DressRoom, AFinishedClothingToolIsDisabled) {
    GameSession game;
    DressForm* room = openDressRoom(game);
    ASSERT_NE(room, nullptr);
    player()->setItemState(34, EGameItemState_CompleteUse);
    room->reflist();
    EXPECT_FALSE(room->getItem(34)->getIcon()->isEnabled());
    EXPECT_TRUE(room->getItem(33)->getIcon()->isEnabled());
    player()->setItemState(34, EGameItemState_Usable);
    room->reflist();
    EXPECT_TRUE(room->getItem(34)->getIcon()->isEnabled());
}

// The room starts with the default top and bottom remembered; a bottom chosen after a dress puts
// the remembered top back on.
TEST(DressRoom, ABottomAfterADressPutsTheRememberedTopBack) {
    GameSession game;
    player()->savedTopVariant = 101;
    player()->outfitFlag = true;
    DressForm* room = openDressRoom(game, 20);
    ASSERT_NE(room, nullptr);
    closeOrderCard(game);
    EXPECT_EQ(player()->savedTopVariant, 97);
    EXPECT_EQ(player()->savedBottomVariant, 105);
    EXPECT_FALSE(player()->outfitFlag);
    wear(game, room, 42, 140);
    EXPECT_TRUE(player()->outfitFlag);
    wear(game, room, 34, 106);
    EXPECT_FALSE(player()->outfitFlag);
    EXPECT_EQ(player()->savedBottomVariant, 106);
    // RoleSpine 60 is the top's slot, 62 the dress's.
    auto alpha = [](int roleSpineId) {
        const RoleSpine* record = player()->roleSpineList->getRoleSpineByID(roleSpineId);
        Slot* slot = record ? customer()->getSkeleton()->findSlot(record->BslotName) : nullptr;
        return slot ? slot->color.a : -1.f;
    };
    EXPECT_EQ(alpha(60), 1) << "the remembered top is worn again";
    EXPECT_EQ(alpha(62), 0);
}

} // namespace
