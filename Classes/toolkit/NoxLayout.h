#pragma once

// The layout toolkit's scale: authored positions stretch by NOX_SCALE_X / NOX_SCALE_Y.
class NoxLayout {
  public:
    static void NoxLayoutInit();
    static float NoxGetScaleX();
    static float NoxGetScaleY();
    // Same local calendar day; a first time of 0 never is.
    static bool isSameDay(long a, long b);
};
