/*
 * Runs the dress room's paged tool panel, both for a customer's visit and for free play. init
 * prepares the outfit defaults, tools and sub-menu; the two scroll methods then close the
 * sub-menu, slide the panel and keep currentPage, the menu arrows and the customer's place in
 * step. Scrolling right from the last page calls openComparison instead of turning.
 */
#include "GUI/Game/Room/DressForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

#include <iterator>

using namespace stage;

namespace {

constexpr int LAST_PAGE = DressForm::PAGES - 1;
constexpr int SOUND_PAGE = 6;
const Color3B GREY(150, 150, 150);
// The top and bottom she wears under a dress until the player picks others.
constexpr int DEFAULT_TOP = 97;
constexpr int DEFAULT_BOTTOM = 105;

} // namespace

DressForm::DressForm() : DressForm(WID_DRESS, false) {}

DressForm::DressForm(int windowId, bool free) : GameForm(windowId), freePlay(free) {
    toolList.assign(std::begin(tooltable::DRESS_ROOM), std::end(tooltable::DRESS_ROOM));
    swipeEnabled = true;
    currentPage = 0;
}

bool DressForm::init() {
    if (!GameForm::init()) return false;
    Player* p = player();
    if (!p) return false;
    if (freePlay && menu) menu->setReturnBtnVisible(false);
    if (!loadRoomLayout("dress.csb", freePlay)) return false;
    // Overwrites any earlier choice, so each time the room is set up she starts from the default
    // pair.
    p->savedTopVariant = DEFAULT_TOP;
    p->savedBottomVariant = DEFAULT_BOTTOM;
    p->outfitFlag = false;

    // A tool below its level and a tool not bought each carry a padlock; both grey it.
    createTools(
        [p](ui::ImageView* icon, const Item& record) {
            if (record.UnlockLevel > p->readRoleLevel()) {
                addLockMark(icon);
                icon->setColor(GREY);
            }
            // A record with IsMultiple 1 skips the ownership test, so only its level can lock it.
            if (!p->GetItemStatusByID(record.ID) && record.IsMultiple != 1) {
                addLockMark(icon);
                icon->setColor(GREY);
            }
        },
        ToolPanelStyle{true, false});
    setUpPageDots(root, PAGES, freePlay);
    setUpSubMenu(root, true);

    if (!freePlay) {
        // A customer not yet worked on gets the task form first; otherwise the room goes straight
        // to its resting state.
        if (!p->customerWorkedOn) {
            if (Form* task = UIFactory::getInstance()->showTaskForm()) addChild(task, 10);
        } else {
            rest();
        }
    }
    listenToToolPanel();
    setSubMenuStatus(false);
    if (!freePlay) showPopAD(0.5f, true);
    refreshStarStatusFunc();
    if (menu) menu->setRightBtnVisible(true);
    return true;
}

void DressForm::reflist() {
    refreshToolIcons(EGameItemState_CompleteUse);
}

void DressForm::turnTo(int page) {
    // The move is relative, so currentPage must still hold the old page here. From page 1 to 2 the
    // panel shifts by PAGE_WIDTH * -1, one page to the left.
    if (toolPanel)
        toolPanel->runAction(MoveBy::create(TURN_TIME, Vec2(PAGE_WIDTH * (currentPage - page), 0)));
    currentPage = page;
}

void DressForm::leaveLastPage() {
    openComparison();
}

void DressForm::ScrollToRightFunc() {
    setSubMenuStatus(false);
    // The cases are fixed numbers that fit a LAST_PAGE of 4, so a change to PAGES means changing
    // both switches.
    switch (currentPage) {
    case 0:
        turnTo(1);
        if (menu) menu->setLeftBtnVisible(true);
        break;
    case 1:
    case 2:
        turnTo(currentPage + 1);
        break;
    case 3:
        turnTo(LAST_PAGE);
        // The last page swaps the right arrow's picture, and ScrollToLeftFunc swaps it back. Free
        // play leaves the arrow alone.
        if (menu && !freePlay) menu->setRightBtnOkImg();
        break;
    default:
        leaveLastPage();
        // The free room's form has just been switched away: it only does the switch.
        if (freePlay) return;
        break;
    }
    SoundManage::getInstance()->playSound(SOUND_PAGE);
    refreshPaopaoStatus();
    refreshpersonPosFunc();
}

void DressForm::ScrollToLeftFunc() {
    setSubMenuStatus(false);
    switch (currentPage) {
    case 0:
        break;
    case 1:
        turnTo(0);
        if (menu) menu->setLeftBtnVisible(false);
        break;
    case 2:
    case 3:
        turnTo(currentPage - 1);
        break;
    default:
        turnTo(3);
        if (menu && !freePlay) menu->setRightBtnImg();
        break;
    }
    SoundManage::getInstance()->playSound(SOUND_PAGE);
    refreshPaopaoStatus();
    refreshpersonPosFunc();
}

void DressForm::refreshpersonPosFunc() {
    if (auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON))
        person->MovePersonPosition(NOX_ROLE_VECDRESS, NOX_ROLE_SCALE_DRESSR);
}

void DressForm::rest() {
    // Resets only the number and does not slide the panel, so it suits a panel still at its first
    // page, as in init.
    currentPage = 0;
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(true);
        menu->dimReturnBtn();
    }
    refreshStarStatusFunc();
}

bool DressForm::onTouchBeginListener(Touch*) {
    // Records whether the room was visible when the touch began; the touch is accepted either way.
    touchArmed = isVisible();
    return true;
}
