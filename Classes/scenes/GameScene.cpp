/*
 * Stages a visit as three layers: the background at z 1, the customer at 2 and the room form at 3.
 * startVisit reads the room and the customer from Player, builds the layers and hands the room's
 * problems to both the customer and the form. ExChangeAndBgAndGameForm then swaps background and
 * form while the customer stays, along the free-play way from makeup to hair, dress and camera.
 * bgForm, personLayer and gameForm point at children of the scene, so code that removes a child
 * must also clear or replace its pointer.
 */
#include "scenes/GameScene.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/CameraForm.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/FreeDressForm.h"
#include "GUI/Game/Room/FreeHairForm.h"
#include "GUI/Game/Room/FreeMakeupFrom.h"
#include "GUI/Game/Room/HairForm.h"
#include "GUI/Game/Room/MakeupForm.h"
#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"

using namespace stage;

namespace {

// The tag is how a form is found again: ExChangeAndBgAndGameForm and resetGame remove room forms
// by tag, and startVisit leaves a form with -1 untagged.
struct RoomInfo {
    int tag;       // of the room form in the scene; -1 none
    Vec2 position; // of the customer
    float scale;
    int greeting; // sound id
};

RoomInfo roomInfo(int room) {
    switch (room) {
    case ERoom_Hair:
        return {20000, NOX_ROLE_VECSPAPOS, NOX_ROLE_SCALE_SPA, 30};
    case ERoom_Makeup:
        return {20001, NOX_ROLE_VECSPAPOS, NOX_ROLE_SCALE_SPA, 30};
    case ERoom_Dress:
        return {20002, NOX_ROLE_VECDRESS, NOX_ROLE_SCALE_DRESSR, 29};
    case ERoom_Camera:
        return {-1, NOX_ROLE_VECDRESS, NOX_ROLE_SCALE_DRESSR, 30};
    default:
        return {20003, NOX_ROLE_VECSPAPOS, NOX_ROLE_SCALE_SPA, 30};
    }
}

Form* makeRoomForm(int room) {
    UIFactory* factory = UIFactory::getInstance();
    switch (room) {
    case ERoom_Hair:
        return factory->showHairForm();
    case ERoom_Makeup:
        return factory->showMakeupForm();
    case ERoom_Dress:
        return factory->showDressForm();
    case ERoom_Camera:
        return factory->showCameraForm();
    case ERoom_FreeHair:
        return factory->showFreeHairForm();
    case ERoom_FreeDress:
        return factory->showFreeDressForm();
    default:
        return factory->showFreeMakeupForm();
    }
}

} // namespace

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

GameScene* GameScene::running() {
    return dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    return startVisit();
}

bool GameScene::startVisit() {
    Player* p = EntityMgr::getInstance()->getPlayer();
    if (!p) return true;
    for (int i = 0; i < Player::ITEM_COUNT; ++i)
        p->setItemUse(i, 0);
    p->reloadMonsterList();
    p->initUseArr();
    p->initsubItemStatus();
    p->initsubItem();

    // The hub seats the stored customer when none is chosen yet; a visit opened any other way does
    // the same.
    if (p->roleId == -1) p->roleId = p->readroleid();
    int room = p->startRoom;
    // Out of range falls back to free makeup, but just in this local copy: p->startRoom keeps its
    // value, and AfterWaveActionToDo looks at that one.
    if (room < ERoom_Hair || room > ERoom_Camera) room = ERoom_FreeMakeup;
    Form* bg = UIFactory::getInstance()->showBackgroundForm(room);
    PersonLayer* person = dynamic_cast<PersonLayer*>(UIFactory::getInstance()->showPersonForm(p->roleId));
    bgForm = bg;
    personLayer = person;
    if (bg && person) {
        addChild(bg, 1);
        addChild(person, 2);
    }

    const RoomInfo info = roomInfo(room);
    gameForm = dynamic_cast<GameForm*>(makeRoomForm(room));
    if (person) person->setPersonPosition(info.position, info.scale);
    if (gameForm) {
        if (info.tag != -1) gameForm->setTag(info.tag);
        if (room != ERoom_Camera) gameForm->refreshPaopaoStatus();
    }
    SoundManage::getInstance()->playSound(info.greeting);
    if (gameForm) addChild(gameForm, 3);

    AfterWaveActionToDo();
    // Comes after AfterWaveActionToDo, which passes true for dress and camera, so the last status
    // set here is false whatever the room.
    if (gameForm) gameForm->setSubMenuStatus(false);
    if (person) {
        // Free makeup begins with the problems of two rooms at once; those of the dress room are
        // added when free dress is first entered.
        if (room == ERoom_FreeMakeup) {
            p->initsubItem();
            p->initsubItemStatus();
            attachProblems(ERoom_Hair);
            attachProblems(ERoom_Makeup);
        } else {
            attachProblems(room);
        }
    }
    NoxSDK::hideNativeAd();
    NoxSDK::showBannerAD();
    return true;
}

// Gives back what startVisit set up outside the scene: the player's monster list and the banner.
GameScene::~GameScene() {
    if (Player* p = EntityMgr::getInstance()->getPlayer()) p->releaseMonsterList();
    SceneManager::getInstance()->removeUnusedTextures();
    NoxSDK::hideBannerAD();
}

// Follows the free-play order by tag: hair replaces 20003 with 20004, dress replaces 20004 with
// 20005, and any other room counts as the camera, which replaces 20005 and stays untagged.
void GameScene::ExChangeAndBgAndGameForm(int room) {
    if (!bgForm || !gameForm) return;
    Player* p = EntityMgr::getInstance()->getPlayer();
    UIFactory* factory = UIFactory::getInstance();
    // The next room's form comes first: without it the player stays where she is.
    int leavingTag = 20005;
    int nextTag = -1;
    GameForm* next = nullptr;
    bool reused = false;
    if (room == ERoom_FreeHair) {
        leavingTag = 20003;
        nextTag = 20004;
    } else if (room == ERoom_FreeDress) {
        leavingTag = 20004;
        nextTag = 20005;
    }
    // A form that already sits in the scene under the tag is taken up again as it was left,
    // instead of a second one being built.
    if (nextTag != -1 && (next = dynamic_cast<GameForm*>(getChildByTag(nextTag)))) reused = true;
    if (!next) {
        if (room == ERoom_FreeHair)
            next = factory->showFreeHairForm();
        else if (room == ERoom_FreeDress)
            next = factory->showFreeDressForm();
        else
            next = dynamic_cast<GameForm*>(factory->showCameraForm());
    }
    // The scene's layers are still untouched at this point, so the visit can go on in the old
    // room.
    if (!next) {
        STAGE_LOG_WARN("free play: room %d cannot be built; staying in room %d", room, p ? p->startRoom : -1);
        return;
    }

    removeChild(bgForm, true);
    // Gone from the scene, it may live on to the frame's end: the new background takes its id.
    UIManager::getInstance()->releaseForm(WID_BACKGROUND);
    bgForm = factory->showBackgroundForm(room);
    // Without a new background bgForm is null from here on, and the guard at the top turns later
    // switches away.
    if (bgForm) {
        addChild(bgForm, 1);
        bgForm->setVisible(true);
    }

    // The leaving form may be the one whose arrow asked for the switch: it lives to the frame's end.
    gameForm->retain();
    gameForm->autorelease();
    gameForm->setVisible(false);
    if (p) p->startRoom = room;
    if (personLayer) personLayer->followRoom(room);
    // Takes out the form left behind when it carries the expected tag; one with another tag stays
    // in the scene, hidden.
    removeChildByTag(leavingTag, true);
    gameForm = next;
    // A reused form is already a child and has its tag, so it must not be added twice.
    if (!reused) {
        if (nextTag != -1) next->setTag(nextTag);
        addChild(next, 3);
    }
    if (room == ERoom_FreeHair) {
        SoundManage::getInstance()->playSound(SOUND_HI);
    } else if (room == ERoom_FreeDress) {
        // First arrival only: a reused form was given its problems before. attachProblems
        // registers them with gameForm, so this has to follow the assignment above.
        if (!reused) {
            attachProblems(ERoom_Dress);
            if (personLayer) personLayer->addRandom();
        }
        // She comes from where free hair left her: she steps to the dress place of the page.
        if (auto* dress = dynamic_cast<DressForm*>(next)) dress->refreshpersonPosFunc();
        SoundManage::getInstance()->playSound(SOUND_TODRESSROOM);
    } else if (personLayer) {
        personLayer->setPersonPosition(NOX_ROLE_VECCA, NOX_ROLE_SCALE_CA);
    }
    // A reused form may have been hidden when it was left.
    gameForm->setVisible(true);
}

void GameScene::attachProblems(int room) {
    if (!personLayer) return;
    std::vector<MonsterBase*> problems = personLayer->addMonstersToPerson(room);
    // Without a room form the customer still gets the problems, but no tool is told of them.
    if (gameForm) gameForm->registerProblems(problems);
}

void GameScene::resetGame() {
    for (int tag : {20001, 20002, 20000})
        removeChildByTag(tag, true);
    if (personLayer) removeChild(personLayer, true);
    if (bgForm) removeChild(bgForm, true);
    // Cleared before startVisit, which returns early without a player and would otherwise leave
    // the pointers aimed at removed layers.
    personLayer = nullptr;
    bgForm = nullptr;
    gameForm = nullptr;
    if (Player* p = EntityMgr::getInstance()->getPlayer()) p->releaseMonsterList();
    startVisit();
}

void GameScene::addPopLayer(Node* layer, int z) {
    if (layer) addChild(layer, z);
}

void GameScene::AfterWaveActionToDo() {
    Player* p = EntityMgr::getInstance()->getPlayer();
    if (gameForm && p && (p->startRoom == ERoom_Dress || p->startRoom == ERoom_Camera))
        gameForm->setSubMenuStatus(true);
}

void GameScene::returnGame() {
    if (personLayer) removeChild(personLayer, true);
    // The other methods test personLayer for null, so the visit can go on without a customer.
    personLayer = nullptr;
}
