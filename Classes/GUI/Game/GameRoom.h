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

// The layout a visit's first room is built from (the free-play visit starts in free makeup).
inline const char* roomLayout(int room) {
    switch (room) {
    case ERoom_Hair:
        return "hair.csb";
    case ERoom_Dress:
        return "dress.csb";
    case ERoom_Makeup:
    case ERoom_FreeMakeup:
        return "makeup.csb";
    default:
        return nullptr;
    }
}
