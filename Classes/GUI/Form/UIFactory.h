#pragma once

#include "toolkit/NoxSingleton.h"

#include <functional>
#include <string>

struct MessageBoxArg;
class Form;
class LogoForm;
class HomeForm;
class SelectForm;
class TaskForm;
class UIAchievement;
class LoadingForm;
class DialogImageFrom;
class DialogTextFrom;
class DialogItemFrom;
class DialogTimeFrom;
class ComparisonFrom;
class CongratulationForm;
class CongawardsForm;
class BuySuccessForm;
class HairForm;
class CameraForm;
class MagazineForm;
class PhotoForm;
class MakeupForm;
class DressForm;
class FreeMakeupFrom;
class FreeHairForm;
class FreeDressForm;
class BgForm;
class PersonLayer;
namespace stage {
class Node;
}

// The one place forms are made. Each operation returns null when a form of its id is already
// open (or when the form cannot be built); otherwise a new, initialised, autoreleased form that
// the caller adds to a parent. Every caller skips a null form.
class UIFactory : public nox::Singleton<UIFactory> {
  public:
    LogoForm* showLogoForm();
    HomeForm* showHomeForm();
    SelectForm* showSelectForm();
    HairForm* showHairForm();
    MakeupForm* showMakeupForm();
    DressForm* showDressForm();
    FreeMakeupFrom* showFreeMakeupForm();
    FreeHairForm* showFreeHairForm();
    FreeDressForm* showFreeDressForm();
    CameraForm* showCameraForm();
    PersonLayer* showPersonForm(int role);
    BgForm* showBackgroundForm(int room);
    // The picture popups take the background form and the customer layer (either may be null).
    PhotoForm* showPhotoForm(Form* first, Form* second);
    MagazineForm* showMagazineForm(Form* first, Form* second);
    // `rewardId` -1 shows `picture`, any other id that sub-menu entry's icon.
    CongratulationForm* showCongratulationForm(int rewardId, stage::Node* picture);
    CongawardsForm* showCongawardsForm();
    LoadingForm* showLoadingForm();
    Form* showVideoForm(int kind, int id);
    Form* showSettingForm();
    Form* showSigninForm();
    TaskForm* showTaskForm();
    ComparisonFrom* showComparisonForm();
    DialogImageFrom* showDialogImageForm(int subMenuId);
    DialogTextFrom* showDialogTextForm(int kind, int id);
    DialogItemFrom* showDialogItemForm(int toolId);
    DialogTimeFrom* showDialogTimeForm(int building);
    Form* showBaoForm();
    Form* showFreeCoinForm();
    Form* showRateForm();
    // The reward popup; the callback runs once it is built.
    BuySuccessForm* showBuySuccessForm(const std::string& picture, int textureSource, float scale,
                                       std::function<void(BuySuccessForm*)> callback, int number);
    Form* showLuckyForm();
    UIAchievement* showAchievementForm();
    // Always builds a box (Yes/No when the type is not 0) and adds it to the running scene at
    // z-order 200; null when there is no running scene or no layout.
    Form* showMessgeBox(const MessageBoxArg& arg);

  private:
    friend class nox::Singleton<UIFactory>;
    UIFactory();
};
