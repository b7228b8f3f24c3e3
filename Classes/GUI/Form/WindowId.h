#pragma once

// One value per form class; at most one form of each id is registered at a time.
enum WINDOW_ID {
    WID_NONE = -1,
    WID_LOGO = 0,
    WID_HOME = 1,
    WID_SELECT = 2,
    WID_HAIR = 4,
    WID_MAKEUP = 6,
    WID_DRESS = 7,
    WID_FREE_MAKEUP = 8,
    WID_FREE_HAIR = 9,
    WID_FREE_DRESS = 10,
    WID_CAMERA = 11,
    WID_PERSON = 12,
    WID_BACKGROUND = 13,
    WID_PHOTO = 14,
    WID_MAGAZINE = 15,
    WID_CONGRATULATION = 18,
    WID_CONGAWARDS = 19,
    WID_LOADING = 22,
    WID_VIDEO = 23,
    WID_SETTING = 28,
    WID_SIGNIN = 29,
    WID_TASK = 30,
    WID_COMPARISON = 32,
    WID_DIALOG_IMAGE = 33,
    WID_DIALOG_TEXT = 34,
    WID_DIALOG_ITEM = 35,
    WID_DIALOG_TIME = 36,
    WID_BAO = 37,
    WID_MESSAGE_BOX = 38,
    WID_LUCKY = 39,
    WID_ACHIEVEMENT = 41,
    WID_FREE_COIN = 46,
    WID_RATE = 47,
    WID_BUY_SUCCESS = 49,
    WID_COUNT = 51,
};

// The button a message-box handler is told about: 0 confirms (OK / Yes), anything else refuses.
enum MBCLICK_TYPE { MBCLICK_OK = 0, MBCLICK_YES = 0, MBCLICK_NO = 1 };

// Step duration of Form::delayShowNode.
enum FORM_SHOW_SPEED { FORM_SHOW_FAST = 0, FORM_SHOW_NORMAL = 1, FORM_SHOW_SLOW = 2 };
