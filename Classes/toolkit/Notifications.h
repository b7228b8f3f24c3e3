#pragma once

// Names of the notifications that forms, the player record and the host bridge exchange. They
// live below every screen so that any layer may post them.
namespace notify {
inline constexpr const char* TOTAL_GLOB = "TOTAL_GLOB";
inline constexpr const char* FACEBOOK_JIB = "FACEBOOK_jib";
inline constexpr const char* AFTER_BUY_ITEM_SUCCESS = "ENotify_AFTERBUYITEMSUCCESSFUNC";
inline constexpr const char* FINISH_WATCH_VIDEO = "ENotify_Finish_WatchVideo";
inline constexpr const char* FINISH_BOX_WATCH_VIDEO = "ENotify_Finish_BOXWatchVideo";
inline constexpr const char* LUCKY_WATCH_VIDEO = "ENotify_LUCKY_WatchVideo";
inline constexpr const char* FINISH_TIME = "FINISH_TIME";
inline constexpr const char* IMAGE = "ENOTIFY_IMAGE";
inline constexpr const char* OPEN_IMAGE = "ENOTIFY_OPENIMAGE";
inline constexpr const char* REMOVE_JIESUAN_SPINE = "REMOVE_Jiesuan_Spine";
inline constexpr const char* UPDATE_ROLE_NUM = "UPDATE_ROLE_NUM";
inline constexpr const char* DAY_TI = "DAY_TI";
inline constexpr const char* SELECT_BAO = "SELECTBAO";
inline constexpr const char* UIBAO_XIANG = "UIBAO_XIANG";
inline constexpr const char* RATE = "rate";
inline constexpr const char* REWARD_FREE = "rewardfree";
// Asks the scene manager for the congratulation popup of a sub-menu entry (an IntRef with its
// id) over the running scene, for code below the screens that pays a reward.
inline constexpr const char* SHOW_CONGRATULATION = "SHOW_CONGRATULATION";
} // namespace notify
