/*
 * Builds the game's forms on request and hands them to the caller, who adds them to a parent.
 * Nearly all requests pass through one helper, which asks UIManager whether the window id is taken
 * and builds the form only when it is free. The message box goes another way: it skips that check
 * and is put straight into the running scene. NoxLayout is initialised when the factory is
 * constructed, before a form can be requested from it.
 */
#include "GUI/Form/UIFactory.h"

#include "GUI/Form/BuySuccessForm.h"
#include "GUI/Form/ComparisonFrom.h"
#include "GUI/Form/CongawardsForm.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogBase.h"
#include "GUI/Form/DialogImageFrom.h"
#include "GUI/Form/DialogItemFrom.h"
#include "GUI/Form/DialogTextFrom.h"
#include "GUI/Form/DialogTimeFrom.h"
#include "GUI/Form/FreeCoin.h"
#include "GUI/Form/HomeForm.h"
#include "GUI/Form/LoadingForm.h"
#include "GUI/Form/LogoForm.h"
#include "GUI/Form/MagazineForm.h"
#include "GUI/Form/PhotoForm.h"
#include "GUI/Form/Rate.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/SettingForm.h"
#include "GUI/Form/SigninForm.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIAchievement.h"
#include "GUI/Form/UIBaoForm.h"
#include "GUI/Form/UILuckyForm.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/VideoForm.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/CameraForm.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/FreeDressForm.h"
#include "GUI/Game/Room/FreeHairForm.h"
#include "GUI/Game/Room/FreeMakeupFrom.h"
#include "GUI/Game/Room/HairForm.h"
#include "GUI/Game/Room/MakeupForm.h"
#include "stage/core/Director.h"
#include "toolkit/NoxLayout.h"

namespace {

// The id must be the one T registers under, as UILuckyForm does with WID_LUCKY; with another id
// the check would look at the wrong slot and let a second copy open. The arguments are forwarded,
// so a moved one stays moved.
template <typename T, typename... Args> T* show(int id, Args&&... args) {
    // This test comes before the build because a form's constructor itself takes the slot of its
    // id.
    if (UIManager::getInstance()->findForm(id)) return nullptr;
    return makeForm<T>(std::forward<Args>(args)...);
}

} // namespace

UIFactory::UIFactory() {
    NoxLayout::NoxLayoutInit();
}

LogoForm* UIFactory::showLogoForm() {
    return show<LogoForm>(WID_LOGO);
}
HomeForm* UIFactory::showHomeForm() {
    return show<HomeForm>(WID_HOME);
}
HairForm* UIFactory::showHairForm() {
    return show<HairForm>(WID_HAIR);
}
MakeupForm* UIFactory::showMakeupForm() {
    return show<MakeupForm>(WID_MAKEUP);
}
DressForm* UIFactory::showDressForm() {
    return show<DressForm>(WID_DRESS);
}
FreeMakeupFrom* UIFactory::showFreeMakeupForm() {
    return show<FreeMakeupFrom>(WID_FREE_MAKEUP);
}
FreeHairForm* UIFactory::showFreeHairForm() {
    return show<FreeHairForm>(WID_FREE_HAIR);
}
FreeDressForm* UIFactory::showFreeDressForm() {
    return show<FreeDressForm>(WID_FREE_DRESS);
}
LoadingForm* UIFactory::showLoadingForm() {
    return show<LoadingForm>(WID_LOADING);
}
DialogImageFrom* UIFactory::showDialogImageForm(int subMenuId) {
    return show<DialogImageFrom>(WID_DIALOG_IMAGE, subMenuId);
}
DialogTextFrom* UIFactory::showDialogTextForm(int kind, int id) {
    return show<DialogTextFrom>(WID_DIALOG_TEXT, kind, id);
}
DialogItemFrom* UIFactory::showDialogItemForm(int toolId) {
    return show<DialogItemFrom>(WID_DIALOG_ITEM, toolId);
}
SelectForm* UIFactory::showSelectForm() {
    return show<SelectForm>(WID_SELECT);
}
TaskForm* UIFactory::showTaskForm() {
    return show<TaskForm>(WID_TASK);
}
UIAchievement* UIFactory::showAchievementForm() {
    return show<UIAchievement>(WID_ACHIEVEMENT);
}
Form* UIFactory::showSettingForm() {
    return show<SettingForm>(WID_SETTING);
}
Form* UIFactory::showSigninForm() {
    return show<SigninForm>(WID_SIGNIN);
}
DialogTimeFrom* UIFactory::showDialogTimeForm(int building) {
    return show<DialogTimeFrom>(WID_DIALOG_TIME, building);
}
ComparisonFrom* UIFactory::showComparisonForm() {
    return show<ComparisonFrom>(WID_COMPARISON);
}
CongratulationForm* UIFactory::showCongratulationForm(int rewardId, stage::Node* picture) {
    return show<CongratulationForm>(WID_CONGRATULATION, rewardId, picture);
}
CongawardsForm* UIFactory::showCongawardsForm() {
    return show<CongawardsForm>(WID_CONGAWARDS);
}
// Rooms outside the table are the hair room's background.
BgForm* UIFactory::showBackgroundForm(int room) {
    // Both bounds are inclusive and are checked before the cast, so the form receives only an
    // EGameRoom value from ERoom_Hair to ERoom_FreeDress.
    return show<BgForm>(WID_BACKGROUND,
                        room >= ERoom_Hair && room <= ERoom_FreeDress ? EGameRoom(room) : ERoom_Hair);
}
Form* UIFactory::showLuckyForm() {
    return show<UILuckyForm>(WID_LUCKY);
}
PersonLayer* UIFactory::showPersonForm(int role) {
    return show<PersonLayer>(WID_PERSON, role);
}
CameraForm* UIFactory::showCameraForm() {
    return show<CameraForm>(WID_CAMERA);
}
PhotoForm* UIFactory::showPhotoForm(Form* first, Form* second) {
    return show<PhotoForm>(WID_PHOTO, first, second);
}
MagazineForm* UIFactory::showMagazineForm(Form* first, Form* second) {
    return show<MagazineForm>(WID_MAGAZINE, first, second);
}

Form* UIFactory::showVideoForm(int kind, int id) {
    return show<VideoForm>(WID_VIDEO, kind, id);
}
Form* UIFactory::showBaoForm() {
    return show<UIBaoForm>(WID_BAO);
}
Form* UIFactory::showFreeCoinForm() {
    return show<FreeCoin>(WID_FREE_COIN);
}
Form* UIFactory::showRateForm() {
    return show<Rate>(WID_RATE);
}
BuySuccessForm* UIFactory::showBuySuccessForm(const std::string& picture, int textureSource, float scale,
                                              std::function<void(BuySuccessForm*)> callback, int number) {
    // The callback is a by-value parameter and can be moved on. If a reward popup is already open,
    // show returns null first and the callback is dropped without being run.
    return show<BuySuccessForm>(WID_BUY_SUCCESS, picture, textureSource, scale, std::move(callback), number);
}

// There is no window id check here, so a second box can open over a first. The scene is looked up
// first, so nothing is built when there is no parent for it.
Form* UIFactory::showMessgeBox(const MessageBoxArg& arg) {
    stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The cast gives both branches the type Form*, since the two dialogs are different classes. A
    // type other than MT_OK gets the Yes/No box.
    Form* box =
        arg.type != MT_OK ? static_cast<Form*>(makeForm<Dialog_YesNo>(arg)) : makeForm<Dialog_OK>(arg);
    // Unlike the other forms, the box already has its parent on return, so the caller must not add
    // it again.
    if (box) scene->addChild(box, 200);
    return box;
}
