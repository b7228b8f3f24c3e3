#pragma once

#include "GUI/Form/Form.h"

// The short popup of a gain: the picture of a sub-menu entry (or a given picture) in sparkles.
// It closes itself 2 s after it opens.
class CongratulationForm : public Form {
  public:
    // `rewardId` -1 shows `picture`; any other id shows that sub-menu entry's icon.
    CongratulationForm(int rewardId, stage::Node* picture);
    ~CongratulationForm() override;
    bool init() override;

    // The coin picture of "common/Ani_glob.csb" reading `coins`, in the player's language: a
    // copy, ready to hand to the popup. Null (the reader logs) when the layout is missing.
    static stage::Node* coinPicture(int coins);

  private:
    stage::Node* rewardPicture();
    void close();

    int rewardId;
    stage::Node* picture = nullptr; // retained until init has placed it
    stage::Node* root = nullptr;
    bool closing = false;
};
