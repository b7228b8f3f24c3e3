/*
 * Runs the hair room as six pages, with the wash on page 0 kept apart from the five that follow.
 * reflist shows the wash marks and, when tool 2 is finished in hand, opens page 1 with swipes and
 * the right arrow. The arrow handlers then move between pages 1 and 5 through turnTo, which slides
 * the panel and resets the problems, and the right arrow on page 5 opens the comparison. rest
 * brings the room back to page 1, not to the wash.
 */
#include "GUI/Game/Room/HairForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

using namespace stage;

namespace {

constexpr int LAST_PAGE = 5;

} // namespace

HairForm::HairForm() : GameForm(WID_HAIR) {
    toolList.assign(std::begin(tooltable::HAIR_ROOM), std::end(tooltable::HAIR_ROOM));
    currentPage = 0;
}

bool HairForm::init() {
    if (!GameForm::init()) return false;
    if (!loadRoomLayout("hair.csb")) return false;
    swipeEnabled = false;

    Player* p = player();
    createTools([p](ui::ImageView* icon, const Item& record) {
        if (record.UnlockLevel > p->readRoleLevel()) addLockMark(icon);
        if (!p->GetItemStatusByID(record.ID)) icon->setColor(Color3B(150, 150, 150));
        if (p->languageFlag == 1 && record.ID == 5) icon->loadTexture("UI_CH/hair_daoju_zengfaye.png");
    });
    setUpPageDots(root, 6);
    // The variant panel keeps its layout x here.
    setUpSubMenu(root, false);
    listenToToolPanel();

    reflist();
    if (menu) menu->setReturnBtnTouch();
    if (Form* task = UIFactory::getInstance()->showTaskForm()) addChild(task, 10);
    showPopAD(0.5f, true);
    return true;
}

void HairForm::reflist() {
    Player* p = player();
    if (!p || !toolPanel) return;
    refreshToolIcons(EGameItemState_Wait);
    // Set on each refresh, so the grey gives way to white once the level has reached 19.
    if (Node* smile = toolPanel->findChildByName("Image_xiaoyan"))
        smile->setColor(p->readRoleLevel() < 19 ? Color3B(150, 150, 150) : Color3B::WHITE);
    for (int j = 0; j < 3; ++j) {
        Node* mark = toolPanel->findChildByName("dui_" + std::to_string(j));
        if (!mark) continue;
        mark->setLocalZOrder(10);
        // Marks dui_0 to dui_2 go with list positions 0 to 2.
        const int id = toolList[static_cast<size_t>(j)];
        if (p->getItemState(id) != 2) continue;
        mark->setVisible(true);
        // The page test lets this turn happen once: a later refresh may still find tool 2 complete
        // and in hand, but currentPage is 1 by then.
        if (id == 2 && m_pCurrItem && m_pCurrItem->getID() == 2 && currentPage == 0) {
            currentPage = 1;
            refreshStarStatusFunc();
            if (menu) menu->setRightBtnVisible(true);
            initMonsterStatus();
            swipeEnabled = true;
            toolPanel->runAction(MoveTo::create(TURN_TIME, pagePosition(1)));
        }
    }
}

void HairForm::turnTo(int page) {
    setSubMenuStatus(false);
    // The distance needs the old page, so currentPage changes only afterwards: from 3 to 2 the
    // panel moves by +PAGE_WIDTH.
    if (toolPanel)
        toolPanel->runAction(MoveBy::create(TURN_TIME, Vec2(PAGE_WIDTH * (currentPage - page), 0)));
    currentPage = page;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_CHONGTIAN);
    initMonsterStatus();
    refreshPaopaoStatus();
}

void HairForm::RightBtnCallBackFunc(Node*) {
    switch (currentPage) {
    case 1:
        turnTo(2);
        if (menu) menu->setLeftBtnVisible(true);
        break;
    case 2:
    case 3:
        turnTo(currentPage + 1);
        break;
    case 4:
        turnTo(5);
        if (menu) menu->setRightBtnOkImg();
        break;
    case LAST_PAGE:
        openComparison();
        break;
    // Page 0 ends up here, so the right arrow cannot skip the wash.
    default:
        break;
    }
}

void HairForm::LeftBtnCallBackFunc(Node*) {
    switch (currentPage) {
    case 2:
        turnTo(1);
        if (menu) menu->setLeftBtnVisible(false);
        break;
    case 3:
    case 4:
        turnTo(currentPage - 1);
        break;
    case LAST_PAGE:
        turnTo(4);
        if (menu) menu->setRightBtnImg();
        break;
    // Page 1 ends up here too, so the left arrow does not lead back into the wash.
    default:
        break;
    }
}

void HairForm::rest() {
    if (auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON)) person->PersonHair();
    currentPage = 1;
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(true);
        // The room may be reset from page 5, where the button carries the OK image, so the arrow
        // image is put back.
        menu->setRightBtnImg();
        menu->dimReturnBtn();
    }
    // An absolute target is needed, because currentPage no longer tells where the panel stood.
    if (toolPanel) toolPanel->runAction(MoveTo::create(TURN_TIME, pagePosition(1)));
    refreshStarStatusFunc();
}

void HairForm::initMonsterStatus() {
    resetProblems();
}
