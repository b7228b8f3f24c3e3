/*
 * Runs the twelve-page makeup panel of free play, partly by arrows and partly by finished steps.
 * init leaves swiping off; reflist shows the check marks and, when the tool in hand has finished
 * its page, moves on through advanceTo until the free pages give back swipes and the right arrow.
 * From there the arrow handlers use turnTo and afterTurn, and the last page opens the free hair
 * room. currentPage ties the two ways of moving together.
 */
#include "GUI/Game/Room/FreeMakeupFrom.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "scenes/GameScene.h"
#include "sound/SoundManage.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

#include <algorithm>
#include <iterator>

using namespace stage;

namespace {

constexpr int LAST_PAGE = FreeMakeupFrom::PAGES - 1;
constexpr int SOUND_PAGE = 6;
const Color3B GREY(150, 150, 150);
// The steps played in order carry check marks "Image_ti_" 1..8 (list positions 1 to 8).
constexpr int MARKED_STEPS = 8;
// The last step of the wash, of the first and of the second cleaning page.
constexpr int DRYER = 2;
constexpr int DAB = 15;
constexpr int SPONGE = 17;
// The face wash's foam and the mask are wiped when the second cleaning page opens.
constexpr int FACE_WASH = 14;
constexpr int MASK = 16;

} // namespace

FreeMakeupFrom::FreeMakeupFrom() : GameForm(WID_FREE_MAKEUP) {
    toolList.assign(std::begin(tooltable::FREE_MAKEUP_ROOM), std::end(tooltable::FREE_MAKEUP_ROOM));
    currentPage = 0;
}

bool FreeMakeupFrom::init() {
    if (!GameForm::init()) return false;
    Player* p = player();
    if (!p) return false;
    if (!loadRoomLayout("makeup.csb", true)) return false;
    if (menu) {
        menu->setRightBtnVisible(true);
        menu->setReturnBtnVisible(false);
    }
    swipeEnabled = false;
    createTools([p](ui::ImageView* icon, const Item& record) {
        // A tool whose unlock level equals the player's level is already open.
        if (record.UnlockLevel <= p->readRoleLevel()) return;
        addLockMark(icon);
        icon->setColor(GREY);
    });
    for (int k = 1; k <= MARKED_STEPS && toolPanel; ++k)
        if (Node* mark = formlayout::child(toolPanel, "Image_ti_" + std::to_string(k))) {
            mark->setLocalZOrder(2);
            mark->setVisible(false);
        }
    // The marks were all hidden above; this shows again those of steps that are already complete.
    reflist();
    showPopAD(0.5f, true);
    setUpPageDots(root, PAGES, true);
    setUpSubMenu(root, true);
    listenToToolPanel();
    return true;
}

void FreeMakeupFrom::reflist() {
    Player* p = player();
    if (!p || !toolPanel) return;
    for (size_t i = 0; i < toolList.size(); ++i) {
        // Icon names count from 1 and list positions from 0, so toolList[0] belongs to Image_1.
        auto* icon =
            dynamic_cast<ui::Widget*>(formlayout::child(toolPanel, "Image_" + std::to_string(i + 1)));
        if (!icon) continue;
        const int state = p->getItemState(toolList[i]);
        // States other than these two leave the icon's enabled flag as it was.
        if (state == EGameItemState_CompleteUse) icon->setEnabled(false);
        if (state == EGameItemState_Usable) icon->setEnabled(true);
    }
    const int held = m_pCurrItem ? m_pCurrItem->getID() : -1;
    for (int k = 1; k <= MARKED_STEPS; ++k) {
        // Mark k belongs to list position k: mark 1 goes with toolList[1], whose icon is Image_2.
        // Position 0 has no mark, and the list must hold at least nine tools.
        const int id = toolList[static_cast<size_t>(k)];
        Node* mark = formlayout::child(toolPanel, "Image_ti_" + std::to_string(k));
        if (p->getItemState(id) != EGameItemState_CompleteUse) {
            if (mark) mark->setVisible(false);
            continue;
        }
        if (mark) mark->setVisible(true);
        // The dryer can still count as complete on later refreshes; the held test keeps those made
        // with another tool in hand from pulling the panel back to page 2.
        if (id == DRYER && held == DRYER) {
            advanceTo(2);
            // The argument is a list position, not a tool id.
            initMonsterStatus(2);
        }
        if (id == DAB && held == DAB) {
            advanceTo(3);
            initMonsterStatus(positionOf(FACE_WASH));
            initMonsterStatus(positionOf(MASK));
        }
        // Once the sponge is complete, any marked step that is both complete and in hand opens the
        // free pages, not just the sponge itself.
        if (p->getItemState(SPONGE) == EGameItemState_CompleteUse && id == held) {
            advanceTo(FIRST_FREE_PAGE);
            swipeEnabled = true;
            if (menu) menu->setRightBtnVisible(true);
        }
    }
}

void FreeMakeupFrom::advanceTo(int page) {
    currentPage = page;
    refreshStarStatusFunc();
    // The target is absolute, so the panel lands on the page wherever it stood, unlike the
    // relative slide in turnTo.
    if (toolPanel) toolPanel->runAction(MoveTo::create(TURN_TIME, pagePosition(page)));
}

// Gives -1 for a tool that is not in the list, which initMonsterStatus ignores.
int FreeMakeupFrom::positionOf(int toolId) const {
    const auto at = std::find(toolList.begin(), toolList.end(), toolId);
    return at == toolList.end() ? -1 : static_cast<int>(at - toolList.begin());
}

void FreeMakeupFrom::initMonsterStatus(int position) {
    if (position < 0 || position >= static_cast<int>(toolList.size())) return;
    if (ItemBase* tool = getItem(toolList[static_cast<size_t>(position)]))
        for (const auto& monster : tool->getMonsters())
            if (monster) monster->initMonsterStatus();
}

void FreeMakeupFrom::turnTo(int page) {
    setSubMenuStatus(false);
    // From page 4 to 5 the panel shifts by -PAGE_WIDTH; currentPage must keep the old page until
    // that distance is worked out.
    if (toolPanel)
        toolPanel->runAction(MoveBy::create(TURN_TIME, Vec2(PAGE_WIDTH * (currentPage - page), 0)));
    currentPage = page;
}

void FreeMakeupFrom::afterTurn() {
    SoundManage::getInstance()->playSound(SOUND_PAGE);
    refreshPaopaoStatus();
}

void FreeMakeupFrom::RightBtnCallBackFunc(Node*) {
    if (currentPage == LAST_PAGE) {
        if (GameScene* scene = GameScene::running()) scene->ExChangeAndBgAndGameForm(ERoom_FreeHair);
        return;
    }
    turnTo(currentPage + 1);
    if (menu) {
        // Pages 1 to 3 are left only by finishing their steps.
        if (currentPage == 1) {
            menu->setLeftBtnVisible(false);
            menu->setRightBtnVisible(false);
        }
        // These tests look at the page just reached: the left arrow returns on page 5, the first
        // one with a free page before it.
        if (currentPage == 2 || currentPage == FIRST_FREE_PAGE + 1) menu->setLeftBtnVisible(true);
        if (currentPage == FIRST_FREE_PAGE) menu->setRightBtnVisible(true);
    }
    afterTurn();
}

void FreeMakeupFrom::LeftBtnCallBackFunc(Node*) {
    setSubMenuStatus(false);
    if (currentPage > 0) {
        turnTo(currentPage - 1);
        // Back on page 4 the left arrow goes away, so that it does not lead into the cleaning
        // pages.
        if (currentPage == FIRST_FREE_PAGE && menu) menu->setLeftBtnVisible(false);
    }
    afterTurn();
}
