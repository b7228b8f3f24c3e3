#pragma once

// The room of a visit; the player's current room holds it.
enum EGameRoom {
    ERoom_Hair = 0,
    ERoom_Makeup = 1,
    ERoom_Dress = 2,
    ERoom_Camera = 3,
    ERoom_FreeMakeup = 4,
    ERoom_FreeHair = 5,
    ERoom_FreeDress = 6,
};
