/*
 * Runs the makeup room's ten pages: two cleaning pages left by finishing their tools, then eight
 * turned by arrows or swipes. reflist shows the check marks and moves the panel on when the
 * finishing tool is complete and in hand; from page 2 the arrow handlers take over through turnTo,
 * and the last page opens the comparison. rest jumps straight to page 2, and init uses it too for
 * a customer who was already worked on. Page, arrows and swipeEnabled have to change together.
 */
#include "GUI/Game/Room/MakeupForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

using namespace stage;

namespace {

constexpr int LAST_PAGE = MakeupForm::PAGES - 1;
constexpr int CLEANING_TOOLS = 5;
const Color3B GREY(150, 150, 150);

} // namespace

MakeupForm::MakeupForm() : GameForm(WID_MAKEUP) {
    toolList.assign(std::begin(tooltable::MAKEUP_ROOM), std::end(tooltable::MAKEUP_ROOM));
    currentPage = 0;
}

bool MakeupForm::init() {
    if (!GameForm::init()) return false;
    if (!loadRoomLayout("makeup.csb")) return false;
    swipeEnabled = false;

    Player* p = player();
    createTools([this, p](ui::ImageView* icon, const Item& record) {
        if (record.UnlockLevel <= p->readRoleLevel()) return;
        addLockMark(icon);
        icon->setColor(GREY);
        // Tools 29 and 31 each have a second picture in a node of its own, which is greyed along
        // with the icon.
        if (record.ID == 29)
            if (Node* half = formlayout::child(toolPanel, "Image_16_0")) half->setColor(GREY);
        if (record.ID == 31)
            if (Node* flourish = formlayout::child(toolPanel, "makeup_huawen_xia_8"))
                flourish->setColor(GREY);
    });

    for (int k = 1; k <= CLEANING_TOOLS && toolPanel; ++k)
        if (Node* mark = formlayout::child(toolPanel, "Image_ti_" + std::to_string(k))) {
            mark->setLocalZOrder(2);
            mark->setVisible(false);
        }

    setUpPageDots(root, PAGES);

    // A customer already worked on gets neither the task form nor the cleaning pages. rest
    // positions the panel, so this has to come after the layout is loaded.
    if (p && !p->customerWorkedOn) {
        if (Form* task = UIFactory::getInstance()->showTaskForm()) addChild(task, 10);
    } else {
        rest();
    }

    setUpSubMenu(root, true);
    listenToToolPanel();
    showPopAD(0.5f, true);
    return true;
}

void MakeupForm::reflist() {
    Player* p = player();
    if (!p || !toolPanel) return;
    refreshToolIcons(EGameItemState_CompleteUse);
    const int held = m_pCurrItem ? m_pCurrItem->getID() : -1;
    for (int k = 1; k <= CLEANING_TOOLS; ++k) {
        // Here mark k belongs to list position k - 1: Image_ti_1 goes with toolList[0].
        const int id = toolList[static_cast<size_t>(k - 1)];
        if (p->getItemState(id) != 2) continue;
        if (Node* mark = toolPanel->findChildByName("Image_ti_" + std::to_string(k))) mark->setVisible(true);
        // Tool 15 ends page 0 and tool 17 ends page 1. Without the page test, each refresh with
        // the finished tool still in hand would start the move again.
        if (id == 15 && held == 15 && currentPage == 0) {
            currentPage = 1;
            refreshStarStatusFunc();
            toolPanel->runAction(MoveTo::create(TURN_TIME, pagePosition(1)));
        } else if (id == 17 && held == 17 && currentPage == 1) {
            currentPage = FIRST_FREE_PAGE;
            refreshStarStatusFunc();
            initMonsterStatus();
            toolPanel->runAction(MoveTo::create(TURN_TIME, pagePosition(FIRST_FREE_PAGE)));
            swipeEnabled = true;
        }
    }
    if (currentPage == FIRST_FREE_PAGE && menu) menu->setRightBtnVisible(true);
}

void MakeupForm::turnTo(int page) {
    setSubMenuStatus(false);
    // currentPage changes at once while the panel is still sliding, so the old page is kept for
    // the distance: from 2 to 3 it is -PAGE_WIDTH. The sound and the refresh wait until the slide
    // has ended.
    const int from = currentPage;
    currentPage = page;
    if (!toolPanel) return;
    toolPanel->runAction(Sequence::create(
        {MoveBy::create(TURN_TIME, Vec2(PAGE_WIDTH * (from - page), 0)), CallFunc::create([this] {
             SoundManage::getInstance()->playSound(SOUND_EFFECT_CHONGTIAN);
             refreshPaopaoStatus();
         })}));
}

void MakeupForm::RightBtnCallBackFunc(Node*) {
    if (currentPage < FIRST_FREE_PAGE) return; // the cleaning pages are left only by finishing them
    if (currentPage == LAST_PAGE) {
        openComparison();
        return;
    }
    turnTo(currentPage + 1);
    if (!menu) return;
    // Page 3 is the first one with a free page before it, so the left arrow appears there.
    if (currentPage == FIRST_FREE_PAGE + 1) menu->setLeftBtnVisible(true);
    if (currentPage == LAST_PAGE) menu->setRightBtnOkImg();
}

void MakeupForm::LeftBtnCallBackFunc(Node*) {
    if (currentPage <= FIRST_FREE_PAGE) return;
    // turnTo overwrites currentPage, so the page being left is kept: going from 9 to 8 has to swap
    // the OK image back for the arrow.
    const int from = currentPage;
    turnTo(currentPage - 1);
    if (!menu) return;
    if (currentPage == FIRST_FREE_PAGE) menu->setLeftBtnVisible(false);
    if (from == LAST_PAGE) menu->setRightBtnImg();
}

void MakeupForm::rest() {
    currentPage = FIRST_FREE_PAGE;
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(true);
        menu->dimReturnBtn();
    }
    if (toolPanel) {
        // A slide still running would move the panel away from the position set next, so it is
        // stopped first, along with its pending sound and refresh.
        toolPanel->stopAllActions();
        toolPanel->setPosition(pagePosition(FIRST_FREE_PAGE));
    }
    swipeEnabled = true;
    refreshStarStatusFunc();
}

// The argument is ignored; the reset is not aimed at one list position.
void MakeupForm::initMonsterStatus(int) {
    resetProblems();
}
