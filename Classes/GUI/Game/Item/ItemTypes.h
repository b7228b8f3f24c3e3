#pragma once

// A tool's id: its record in "Item.json" and the index of its values in the Player.
enum EGameItemType : int {
    EItem_None = -1,
    EItem_Xifaye = 0,     // shampoo
    EItem_Linyu = 1,      // shower
    EItem_Chuifengji = 2, // dryer
    EItem_Jiandao = 3,    // scissors: shorter
    EItem_Juanfa = 4,     // curler
    EItem_Zengfaye = 5,   // hair grower: longer
    EItem_HairLast = 10,  // tools 3 to 10 edit the hair's shape
    EItem_Ranfa = 11,     // dye
    EItem_Toushi = 12,    // head accessory
    EItem_Xifaye2 = 13,   // the face wash, a second shampoo
    EItem_Haimian = 14,   // sponge
    EItem_Qudou = 15,     // pimple dabber
    EItem_Mianmo = 16,    // face mask on
    EItem_MianmoOff = 17, // face mask off
    EItem_Yanzhu = 26,    // contact lenses
    EItem_Shangyi = 33,   // tops
    EItem_Kuzi = 34,      // bottoms
    EItem_Taozhuang = 42, // dresses
    EItem_Role = 43,      // which customer sits in the chair
    EItem_Jidou = 44,     // pimple squeezer
};

// How far a tool's job has got in this visit (Player::setItemUse).
enum EItemUseType : int { EItemUse_None = 0, EItemUse_Using = 1, EItemUse_Part = 2, EItemUse_Done = 3 };

// Whether a tool may be picked up (Player::setItemState).
enum EGameItemState : int {
    EGameItemState_Usable = 0,
    EGameItemState_Wait = 1, // waiting for the previous step
    EGameItemState_CompleteUse = 2,
};

// The slots of a tool's "SoundID" list.
enum EItemSoundType : int { EItemSound_Touch = 0, EItemSound_Trigger = 1, EItemSound_Hit = 2 };

// The slots of a tool's "AniID" list; slot 2's file is the tool's hit animation.
enum EItemAniType : int { EItemAni_Touch = 0, EItemAni_Trigger = 1, EItemAni_Hit = 2, EItemAni_Release = 3 };

// What a tool is doing with the finger.
enum EItemToolState : int {
    EItemTool_Idle = 0,
    EItemTool_Held = 1,
    EItemTool_Hitting = 2, // the hit animation plays
    EItemTool_HitDone = 3,
    EItemTool_Locked = 4, // takes no moves
};
