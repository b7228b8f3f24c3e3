#pragma once

#include "GUI/Game/Room/DressForm.h"

// Free play's dress room: the dress room's tools on the free tool panel, no order and no payout;
// the last page leads on to the photo studio.
class FreeDressForm : public DressForm {
  public:
    FreeDressForm();
    bool init() override;
    void reflist() override {}
    void refreshpersonPosFunc() override;

  protected:
    void leaveLastPage() override;
};
