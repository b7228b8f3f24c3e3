/*
 * Runs a pick-one-box game in timed steps. A touch leads to ActionLuckySpecial(), which deals
 * content to all boxes and swaps the buttons for opened boxes. After REVEAL_DELAY, LuckyJie()
 * shows what each box held and unlocks a won item; after PAYOUT_DELAY, payout() adds won coins,
 * shows the congratulation popup and removes the form. The member chosen links the steps: it is 0
 * until a box is picked and then holds that box's number, counted from 1.
 */
#include "GUI/Form/UIBaoForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "Entity/RandomData.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/UIFactory.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Random.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/core/UserDefault.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Timeline.h"
#include "toolkit/Notifications.h"

#include <cstdio>
#include <string>

using namespace stage;

namespace {

constexpr const char* LAYOUT = "UIlucky.csb";
constexpr const char* OPENING = "res/common/LuckyAction.csb";
constexpr const char* PICK_CH = "UI_CH/pick.png";
constexpr const char* STAR = "res/common/effect_ star1.plist";
constexpr const char* GOLD = "res/common/common_gold.png";
constexpr const char* GOLD_CH = "res/common/common_gold_cn.png";
constexpr const char* PLUS = "res/jiesuan/jiesuan_jia.png";
constexpr const char* DIGITS = "res/common/shuzi.png";
// Places an opened box above the other children of the buttons' parent.
constexpr int OPEN_Z = 20;
constexpr float FADE_TIME = 5; // the boxes not picked show their content this slowly
// Seconds over which the boxes not picked turn paler and shrink.
constexpr float DIM_TIME = 4;

// Null without a player, without the list or for an unknown entry, so callers need one test.
ItemSubMenu* subMenuItem(int id) {
    Player* p = player();
    return p && p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(id) : nullptr;
}

void setPicture(Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node))
        image->loadTexture(file);
    else if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setTexture(file);
}

// Accepts a null parent, which lets the result of one lookup go straight into the next.
Node* child(Node* parent, const char* name) {
    return parent ? parent->findChildByName(name) : nullptr;
}

} // namespace

UIBaoForm::UIBaoForm() : Form(WID_BAO) {}

// Posted whenever the form is destroyed, so observers hear of it after a payout and also after
// closing without a pick.
UIBaoForm::~UIBaoForm() {
    NotificationCenter::getInstance()->postNotification(notify::UIBAO_XIANG);
}

bool UIBaoForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    root = formlayout::load(LAYOUT);
    if (!root) return false;
    addChild(root, 1);
    UserDefault::getInstance()->flush();
    formlayout::scalePositionAndSize(formlayout::child(root, "Panel_geceng"));
    if (dialogsupport::chinese()) setPicture(formlayout::child(root, "pake"), PICK_CH);

    // The card, its boxes and its close button move together with "Panel_box".
    formlayout::scalePosition(formlayout::child(root, "Panel_box"));
    // Closing here gives no reward. It is possible until a box is picked, when
    // ActionLuckySpecial() disables the button.
    closeButton = formlayout::widget(root, "Image_close");
    if (closeButton) {
        closeButton->setTouchEnabled(true);
        closeButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            removeFromParentAndCleanup(true);
        });
    }
    // Buttons and tags count from 1, while the array and the plates count from 0: Button_1 goes
    // with boxes[0] and Image_bg_0. The tag is what tells onItemTouchListener() which box was
    // touched.
    for (int i = 1; i <= BOXES; ++i) {
        ui::Widget* button = formlayout::widget(root, "Button_" + std::to_string(i));
        boxes[static_cast<size_t>(i - 1)].button = button;
        if (!button) continue;
        button->setTag(i);
        button->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onItemTouchListener(s, t); });
        if (Node* plate = root->findChildByName("Image_bg_" + std::to_string(i - 1)))
            plate->setLocalZOrder(-1);
    }
    return true;
}

// Acts on the end of a touch, and just while no box has been picked.
void UIBaoForm::onItemTouchListener(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || chosen != 0) return;
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    ActionLuckySpecial(button->getTag());
}

// Starts the sequence for one box. Numbers outside 1 to BOXES and a second pick are refused,
// because the steps after it index the array with chosen - 1.
void UIBaoForm::ActionLuckySpecial(int box) {
    if (box < 1 || box > BOXES || chosen != 0) return;
    // From here the form ends through payout(); closing it earlier would remove it before the
    // reward is given.
    if (closeButton) {
        closeButton->setTouchEnabled(false);
        closeButton->setEnabled(false);
    }
    // Set before the boxes are opened, as Actionte() compares each number with it to choose
    // between opening and dimming.
    chosen = box;
    // All boxes are dealt before any is opened; the sound below already needs the picked box's
    // content.
    for (int i = 1; i <= BOXES; ++i)
        results(i);
    Box& picked = boxes[static_cast<size_t>(box - 1)];
    if (picked.button) picked.button->setEnabled(false);
    for (int i = 1; i <= BOXES; ++i) {
        Box& b = boxes[static_cast<size_t>(i - 1)];
        if (!b.button) continue;
        // The button is only hidden, so its position can still place the opened box and its parent
        // can still hold it.
        b.button->setVisible(false);
        b.opened = Actionte(b.button->getPosition(), i);
    }
    SoundManage::getInstance()->playSound(
        picked.content.kind == baodeal::ITEM ? SOUND_EFFECT_KAIBAOXIANGDAOJU : SOUND_EFFECT_KAIBAOXIANGJINBI);
    scheduleOnce([this](float) { LuckyJie(); }, REVEAL_DELAY, "LuckyJie");
}

// Gives the dealing functions their access to game data and random numbers. The callbacks capture
// nothing and read the player at each call. Missing data gives harmless defaults: id -1, not
// unlocked, mark 0.
baodeal::Source UIBaoForm::dealSource() const {
    baodeal::Source source;
    source.unlockId = [](int i) {
        const ItemSubMenu* entry = subMenuItem(i);
        return entry ? entry->ID : -1;
    };
    source.unlocked = [](int u) { return player() && player()->GetSubMenuItemStatusByID(u); };
    source.luckyMark = [](int i) { return player() ? player()->readLuckyID(i) : 0; };
    source.uniform = [] { return static_cast<double>(rand_0_1()); };
    source.between = [](int low, int high) { return random(low, high); };
    return source;
}

// Makes the first deal and stores luckyOne at once, so results() takes its other branch from the
// next box on, also in later runs.
baodeal::Content UIBaoForm::randomda() {
    Player* p = player();
    const RandomData* pools = p && p->randomDataList ? p->randomDataList->getRandomDataByID(0) : nullptr;
    const int n = pools ? static_cast<int>(pools->LuckyPool.size()) : 0;
    const baodeal::Content dealt = baodeal::dealFirst(n, dealSource());
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("luckyOne", true);
    store->flush();
    return dealt;
}

// Deals the content of one box. On the very first pick, box 1 goes through randomda(), which sets
// luckyOne, and box 2 onward already use dealLater() with the stored count. A missing player or
// pool record gives a pool size of 0.
void UIBaoForm::results(int box) {
    if (box < 1 || box > BOXES) return;
    UserDefault* store = UserDefault::getInstance();
    baodeal::Content dealt;
    if (!store->getBoolForKey("luckyOne", false)) {
        dealt = randomda();
    } else {
        Player* p = player();
        const RandomData* pools = p && p->randomDataList ? p->randomDataList->getRandomDataByID(0) : nullptr;
        const int n = pools ? static_cast<int>(pools->LuckyPool.size()) : 0;
        dealt = baodeal::dealLater(n, store->getIntegerForKey("count", 0), dealSource());
    }
    boxes[static_cast<size_t>(box - 1)].content = dealt;
}

// Puts an opened box where its button was and returns it, or null if the layout cannot be loaded;
// showContent() and payout() allow for null.
Node* UIBaoForm::Actionte(const Vec2& position, int box) {
    Node* opened = formlayout::load(OPENING);
    if (!opened) return nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "res/common/common_button_%d.png", box);
    setPicture(child(opened, "Image_1"), name);
    // The two halves have their own images: box 3 uses common_button_3_0.png for Image_2 and
    // common_button_3_1.png for Image_3.
    for (int half = 0; half < 2; ++half) {
        std::snprintf(name, sizeof name, "res/common/common_button_%d_%d.png", box, half);
        setPicture(child(opened, half == 0 ? "Image_2" : "Image_3"), name);
    }
    for (const char* particle : {"Particle_1", "Particle_2"})
        if (Node* node = child(opened, particle)) node->setVisible(false);
    opened->setPosition(position);
    // In the boxes' own space, where their buttons' positions are.
    Node* holder = boxes[0].button && boxes[0].button->getParent() ? boxes[0].button->getParent() : root;
    holder->addChild(opened, OPEN_Z);
    // The picked box plays its opening animation once. The others fade to opacity 150 of 255 and
    // shrink to 0.8 of their size.
    if (box == chosen) {
        if (ui::Timeline* timeline = ui::LayoutReader::createTimeline(OPENING)) {
            opened->runAction(timeline);
            if (timeline->hasAnimation("animation0")) timeline->play("animation0", false);
        }
    } else {
        for (const char* part : {"Image_1", "Image_2", "Image_3"})
            if (Node* node = child(opened, part)) {
                // Lets children of the part fade along with it.
                node->setCascadeOpacityEnabled(true);
                node->runAction(FadeTo::create(DIM_TIME, 150));
            }
        opened->runAction(ScaleTo::create(DIM_TIME, 0.8f));
    }
    return opened;
}

// Fills one opened box with either the item's icon or a coin, an amount and a plus sign. A box
// that did not open, or an item without an entry, stays empty.
void UIBaoForm::showContent(int box, bool chosenOne) {
    const Box& b = boxes[static_cast<size_t>(box - 1)];
    Node* opened = b.opened;
    if (!opened) return;
    // The picked box shows its content at once; in the others each picture starts invisible and
    // fades in over FADE_TIME.
    auto fadeIn = [chosenOne](Node* node) {
        if (chosenOne || !node) return;
        node->setOpacity(0);
        node->runAction(FadeIn::create(FADE_TIME));
    };
    if (b.content.kind == baodeal::ITEM) {
        const ItemSubMenu* entry = subMenuItem(b.content.value);
        Node* holder = child(opened, "Panel_1_1");
        if (!entry || !holder) return;
        if (Sprite* picture = Sprite::create(entry->Icon)) {
            holder->addChild(picture, 20, TAG_ITEM_PICTURE);
            fadeIn(picture);
        }
        return;
    }
    Node* holder = child(opened, "Panel_1");
    if (!holder) return;
    const float coinScale = chosenOne ? 0.7f : 0.8f;
    Sprite* coin = Sprite::create(dialogsupport::chinese() ? GOLD_CH : GOLD);
    if (coin) {
        coin->setScale(coinScale);
        holder->addChild(coin, 50);
        fadeIn(coin);
    }
    // Half the scaled coin height, taken as 0 if the coin picture failed. A coin 100 high at scale
    // 0.7 gives 35, so the amount sits at y = 53.
    const float coinTop = coin ? coin->getContentSize().height * coinScale / 2 : 0;
    ui::TextAtlas* amount = ui::TextAtlas::create("100", DIGITS, 20, 28, "0");
    if (amount) {
        // Set before the plus sign is placed, since that uses the label's final width. An amount
        // 60 wide puts the plus at x = 8 - 30 - 22 = -44.
        amount->setString(std::to_string(b.content.value));
        amount->setPosition(Vec2(8, coinTop + 18));
        holder->addChild(amount, 50);
        fadeIn(amount);
        if (Sprite* plus = Sprite::create(PLUS)) {
            plus->setScale(1.2f);
            plus->setPosition(Vec2(8 - amount->getContentSize().width / 2 - 22, coinTop + 18));
            holder->addChild(plus, 50);
            fadeIn(plus);
        }
    }
}

// Reveals every box, with fire and stars for the picked one. It is scheduled by
// ActionLuckySpecial(), so chosen is at least 1 here and chosen - 1 is a valid index.
void UIBaoForm::LuckyJie() {
    for (int i = 1; i <= BOXES; ++i) {
        const bool chosenOne = i == chosen;
        Node* opened = boxes[static_cast<size_t>(i - 1)].opened;
        if (chosenOne && opened) {
            if (Node* fire = child(opened, "Image_huo")) fire->setVisible(true);
            if (Node* place = child(opened, "Panel_1_0"))
                if (ParticleSystem* star = ParticleSystem::create(STAR)) {
                    // The stars may be gone by themselves before payout() looks for them, which is
                    // why it tests the lookup.
                    star->setAutoRemoveOnFinish(true);
                    place->addChild(star, 1, TAG_STAR);
                }
        }
        showContent(i, chosenOne);
    }
    // A won item is unlocked already at the reveal, before the payout delay has passed. Coins wait
    // for payout(), so they are added once.
    const baodeal::Content& won = boxes[static_cast<size_t>(chosen - 1)].content;
    if (won.kind == baodeal::ITEM)
        if (Player* p = player()) p->SetSubMenuItemStatusByID(won.value, true);
    scheduleOnce([this](float) { payout(); }, PAYOUT_DELAY, "payout");
}

// Ends the game: hands over the prize, opens the popup and removes the form.
void UIBaoForm::payout() {
    const Box& picked = boxes[static_cast<size_t>(chosen - 1)];
    if (Node* place = picked.opened ? child(picked.opened, "Panel_1_0") : nullptr)
        if (Node* star = place->getChildByTag(TAG_STAR)) star->removeFromParentAndCleanup(true);
    // The popup is added to the scene and not to this form, because the form is removed below and
    // would take the popup with it.
    Scene* scene = Director::getInstance()->getRunningScene();
    Player* p = player();
    if (picked.content.kind == baodeal::ITEM) {
        // Sets the same unlocked status as LuckyJie() did, so repeating it does no harm.
        if (p) p->SetSubMenuItemStatusByID(picked.content.value, true);
        if (Form* popup = UIFactory::getInstance()->showCongratulationForm(picked.content.value, nullptr))
            if (scene) scene->addChild(popup, 20);
    } else if (p) {
        const int amount = picked.content.value;
        STAGE_LOG_DEBUG("pPlayer->getCurrGold()%d +coun %d glob%d", p->getCurrGold(), amount,
                        p->getCurrGold() + amount);
        // Added before the notification, which must carry the new total: 500 coins and a prize of
        // 200 announce 700.
        p->addCoins(amount);
        NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                            IntRef::create(p->getCurrGold()));
        // Coins have no sub-menu item, so the popup gets -1 as its id and a coin picture instead.
        if (Node* picture = CongratulationForm::coinPicture(amount))
            if (Form* popup = UIFactory::getInstance()->showCongratulationForm(-1, picture))
                if (scene) scene->addChild(popup, 20);
    }
    // Kept last, since the removal may destroy the form and picked refers to one of its members.
    removeFromParentAndCleanup(true);
}
