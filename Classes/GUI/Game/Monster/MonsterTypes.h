#pragma once

// A problem's kind, the problem table's "Type". Values not named here pick a class by range
// (MonsterFactory).
enum EGameMonsterType : int {
    EMonster_None = -1,   // no problem is made
    EMonster_Paomo = 0,   // hair foam
    EMonster_Shuidi = 2,  // water drops for the dryer
    EMonster_Huichen = 5, // dust: its board starts filled and the tool wipes it off
    EMonster_DouDou = 6,  // pimples
    EMonster_Max = 26,    // no problem is made
};

// How a problem reacts to a hit, the tool table's "ProcessID". Any int is a valid value: the
// ones not named here make no reaction.
enum EGameItemHitProcessId : int {
    EHitProcess_Complete = -1, // the tool's job is done at once, life untouched
    EHitProcess_Hit = 0,       // one life, no animation
    EHitProcess_Shrink = 1,
    EHitProcess_Fade = 2,
    EHitProcess_Drop = 3,
    EHitProcess_SlideAway = 4,
    EHitProcess_Foam = 5,  // the shampoo foams the hair
    EHitProcess_Rinse = 6, // the shower rinses the foam
    EHitProcess_Pop = 8,   // a pimple is squeezed
    EHitProcess_Dry = 10,  // the dryer dries a drop
};
