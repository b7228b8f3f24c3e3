#pragma once

#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ItemTypes.h"

#include <array>
#include <span>

// What each tool is, in one place: the factory picks its class here, the room forms its order and
// locks, the tools their trigger and progress rules, and the content checker what "Item.json"
// must say about it. The numbers the item table holds (trigger area, animations, sounds, unlock
// level) stay in "Item.json"; this table holds what the code itself decides by tool.

// The class a tool is made of.
enum class ToolKind : unsigned char { General, Xifaye, Chuifengji, XiuHair, Ranfa, Qudou, Replace };

// Which problems its trigger may pick: all, only those not shown yet (the shampoos pick foam
// still to come), or only those shown (the shower and the sponge pick foam that is there).
enum class ToolPicks : unsigned char { Any, Hidden, Shown };

// Which of its problems its trigger looks at first, so that one already dealt with does not
// shield one still waiting under the same trigger: the dryer the wet (shown) drops, the
// squeezer the spots at stage 0, the dabber those at stage 1.
enum class ToolFirst : unsigned char { Listed, Shown, Stage0, Stage1 };

// How the tool's own progress is measured while it is dragged or lifted: the shampoo by the
// share of its foam that is foamed, the shower by the share rinsed, the sponge and the mask by
// how much of the board is painted, the mask remover by how much is wiped off again.
enum class ToolProgress : unsigned char { Problems, Foam, Rinse, Cover, Uncover };

// What "Item.json" must say about the tool's painting.
enum class ToolPaint : unsigned char { Any, Board, Eraser };

struct ToolTraits {
    ToolKind kind = ToolKind::General;
    EGameRoom room = ERoom_Hair; // the room whose tool panel carries it (the free rooms borrow)
    // A washing or face-cleaning step that must come in order; owned from the start, its
    // "State" in the item table fixed at `startState`.
    bool inOrder = false;
    signed char startState = -1;
    // The tool a finished step makes usable.
    signed char next = -1;
    // Its finished step redraws the room's icons at once (the others wait for the room).
    bool redrawsWhenDone = false;
    ToolPicks picks = ToolPicks::Any;
    ToolFirst first = ToolFirst::Listed;
    ToolProgress progress = ToolProgress::Problems;
    ToolPaint paint = ToolPaint::Any;
    // Its hit reaches the problem at the end of the hit animation, so it needs four animations.
    bool hitsOnAnimationEnd = false;
    // The process id ("ProcessID") its problems react to, where the game relies on one.
    signed char process = -1;
    // A make-up remover: wiping what the tool before it painted takes that make-up off.
    bool wipesPrevious = false;
    // Never locked: no level or ownership check when picked up.
    bool alwaysAtHand = false;
    // Picked in a sub-menu of variants ("IsMultiple" 1).
    bool variants = false;
    // A styling tool whose stroke starts with the hair-done sparkle.
    bool strokeSparkles = false;
    // Its hit animation has the Chinese and the other caption ("Sprite_ch", "Sprite_3").
    bool captionedHitAnimation = false;
    // The icon leaves a copy in its slot while dragged.
    bool leavesIconCopy = false;
};

namespace tooltable {

constexpr int COUNT = 45;

namespace detail {

constexpr ToolTraits washing(ToolKind kind, int startState, int next, int process) {
    ToolTraits t;
    t.kind = kind;
    t.inOrder = true;
    t.startState = static_cast<signed char>(startState);
    t.next = static_cast<signed char>(next);
    t.hitsOnAnimationEnd = true;
    t.process = static_cast<signed char>(process);
    return t;
}

constexpr ToolTraits hair(ToolKind kind, int id) {
    ToolTraits t;
    t.kind = kind;
    t.next = static_cast<signed char>(id + 1);
    t.paint = ToolPaint::Board;
    t.hitsOnAnimationEnd = true;
    return t;
}

constexpr ToolTraits makeup(int id, bool variants, bool remover) {
    ToolTraits t;
    t.room = ERoom_Makeup;
    t.next = static_cast<signed char>(id + 1);
    t.variants = variants;
    t.wipesPrevious = remover;
    if (remover) t.paint = ToolPaint::Eraser;
    return t;
}

constexpr ToolTraits replacing(EGameRoom room) {
    ToolTraits t;
    t.kind = ToolKind::Replace;
    t.room = room;
    t.variants = true;
    return t;
}

constexpr std::array<ToolTraits, COUNT> build() {
    std::array<ToolTraits, COUNT> t{};
    for (int id = 0; id < COUNT; ++id)
        t[id].next = static_cast<signed char>(id + 1);

    t[EItem_Xifaye] = washing(ToolKind::Xifaye, 0, EItem_Linyu, 5);
    t[EItem_Xifaye].picks = ToolPicks::Hidden;
    t[EItem_Xifaye].progress = ToolProgress::Foam;
    t[EItem_Xifaye].leavesIconCopy = true;
    t[EItem_Linyu] = washing(ToolKind::General, 1, EItem_Chuifengji, 6);
    t[EItem_Linyu].picks = ToolPicks::Shown;
    t[EItem_Linyu].progress = ToolProgress::Rinse;
    t[EItem_Linyu].redrawsWhenDone = true;
    t[EItem_Chuifengji] = washing(ToolKind::Chuifengji, 1, EItem_Jiandao, 10);
    t[EItem_Chuifengji].first = ToolFirst::Shown;

    for (int id = EItem_Jiandao; id <= EItem_HairLast; ++id)
        t[id] = hair(ToolKind::XiuHair, id);
    for (int id = 6; id <= EItem_HairLast; ++id)
        t[id].strokeSparkles = true;
    t[EItem_Zengfaye].captionedHitAnimation = true;
    t[EItem_Ranfa] = hair(ToolKind::Ranfa, EItem_Ranfa);
    t[EItem_Ranfa].variants = true;
    t[EItem_Toushi] = replacing(ERoom_Hair);

    // The face wash is a second shampoo that no room's panel carries today.
    t[EItem_Xifaye2] = t[EItem_Xifaye];
    t[EItem_Xifaye2].room = ERoom_Makeup;
    t[EItem_Xifaye2].inOrder = false;
    t[EItem_Xifaye2].startState = -1;
    t[EItem_Xifaye2].next = EItem_Haimian;
    t[EItem_Xifaye2].progress = ToolProgress::Problems;
    t[EItem_Xifaye2].leavesIconCopy = false;
    t[EItem_Xifaye2].redrawsWhenDone = true;

    t[EItem_Haimian] = washing(ToolKind::General, 0, EItem_Jidou, -1);
    t[EItem_Haimian].hitsOnAnimationEnd = false;
    t[EItem_Haimian].picks = ToolPicks::Shown;
    t[EItem_Haimian].progress = ToolProgress::Cover;
    t[EItem_Jidou] = washing(ToolKind::Qudou, 1, EItem_Qudou, 8);
    t[EItem_Jidou].first = ToolFirst::Stage0;
    t[EItem_Qudou] = washing(ToolKind::Qudou, 1, EItem_Mianmo, 2);
    t[EItem_Qudou].first = ToolFirst::Stage1;
    t[EItem_Mianmo] = washing(ToolKind::General, 1, EItem_MianmoOff, -1);
    t[EItem_Mianmo].hitsOnAnimationEnd = false;
    t[EItem_Mianmo].progress = ToolProgress::Cover;
    t[EItem_MianmoOff] = washing(ToolKind::General, 1, EItem_MianmoOff + 1, -1);
    t[EItem_MianmoOff].hitsOnAnimationEnd = false;
    t[EItem_MianmoOff].progress = ToolProgress::Uncover;
    for (int id : {EItem_Xifaye2, EItem_Haimian, EItem_Jidou, EItem_Qudou, EItem_Mianmo, EItem_MianmoOff}) {
        t[id].room = ERoom_Makeup;
        t[id].redrawsWhenDone = true;
    }

    // Make-up 18 to 32: the colours have variants; the tool after a colour that has no variants
    // is its remover. The removers but the first, and tool 25, are never locked.
    for (int id = 18; id <= 32; ++id)
        t[id] = makeup(id, true, false);
    for (int id : {19, 21, 23, 28, 30, 32})
        t[id] = makeup(id, false, true);
    for (int id : {21, 23, 25, 28, 30, 32})
        t[id].alwaysAtHand = true;
    t[EItem_Yanzhu] = replacing(ERoom_Makeup);

    for (int id = EItem_Shangyi; id <= EItem_Taozhuang; ++id)
        t[id] = replacing(ERoom_Dress);
    t[EItem_Role] = replacing(ERoom_FreeMakeup);
    return t;
}

} // namespace detail

inline constexpr std::array<ToolTraits, COUNT> TRAITS = detail::build();
inline constexpr ToolTraits GENERAL{};

// The traits of tool `id`; an id outside the table (45 and above) is a general tool.
constexpr const ToolTraits& of(int id) {
    return id >= 0 && id < COUNT ? TRAITS[static_cast<std::size_t>(id)] : GENERAL;
}

// The tools of each room's panel, in icon order ("Image_" 1, 2, ...).
inline constexpr int HAIR_ROOM[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr int MAKEUP_ROOM[] = {14, 44, 15, 16, 17, 18, 19, 20, 21, 22,
                                      23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
inline constexpr int DRESS_ROOM[] = {33, 34, 41, 42, 35, 36, 37, 38, 39, 40};
inline constexpr int FREE_MAKEUP_ROOM[] = {43, 0,  1,  2,  14, 44, 15, 16, 17, 18, 19, 20,
                                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
inline constexpr int FREE_HAIR_ROOM[] = {3, 4, 5, 6, 7, 8, 9, 10, 11};
inline constexpr std::span<const int> FREE_DRESS_ROOM = DRESS_ROOM;

} // namespace tooltable
