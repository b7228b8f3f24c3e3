#pragma once

#include "GUI/Form/BaoDeal.h"
#include "GUI/Form/Form.h"
#include "stage/ui/Widget.h"

#include <array>

// The treasure-box pick after a gift advert: four closed boxes; the picked one pays its content
// (coins or a variant), the others show what they held. Its end lets the street drop gift boxes
// again.
class UIBaoForm : public Form {
  public:
    static constexpr int BOXES = 4;
    static constexpr float REVEAL_DELAY = 2; // from the pick to the reveal
    static constexpr float PAYOUT_DELAY = 7; // from the reveal to the payout and the close
    static constexpr int TAG_STAR = 111;
    static constexpr int TAG_ITEM_PICTURE = 9999;

    UIBaoForm();
    ~UIBaoForm() override;
    bool init() override;

    void onItemTouchListener(stage::Ref* sender, stage::ui::TouchEventType type);
    // Deals the content of box `box` (1..4).
    void results(int box);
    // The first-pick deal.
    baodeal::Content randomda();
    void ActionLuckySpecial(int chosen);
    stage::Node* Actionte(const stage::Vec2& position, int box);
    void LuckyJie();

    int chosenBox() const { return chosen; }
    // What box 1..4 holds once dealt.
    const baodeal::Content& content(int box) const { return boxes[static_cast<size_t>(box - 1)].content; }
    stage::Node* openedBox(int box) const { return boxes[static_cast<size_t>(box - 1)].opened; }

  private:
    struct Box {
        stage::ui::Widget* button = nullptr;
        baodeal::Content content;
        stage::Node* opened = nullptr;
    };

    void showContent(int box, bool chosenOne);
    void payout();
    baodeal::Source dealSource() const;

    stage::Node* root = nullptr;
    stage::ui::Widget* closeButton = nullptr;
    std::array<Box, BOXES> boxes{};
    int chosen = 0;
};
