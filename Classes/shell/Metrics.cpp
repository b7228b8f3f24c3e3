#include "shell/Metrics.h"

float GAME_DEFAULT_W = 640;
float GAME_DEFAULT_H = 960;
float GAME_SCALE_X = 0;
float GAME_SCALE_Y = 0;
float GAME_DESTINY_X = 0;
float GAME_DESTINY_Y = 0;
float NOX_DEFAULT_W = 640;
float NOX_DEFAULT_H = 960;
float NOX_SCALE_X = 0;
float NOX_SCALE_Y = 0;

DesignSize chooseDesignSize(float w, float h) {
    // Strict: exactly 2:3 takes the second branch and gives 640 x 960.
    if (w / h > 0.6666667f) return {w / h * 960.0f, 960.0f};
    return {640.0f, h / w * 640.0f};
}
