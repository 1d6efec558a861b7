// Named numbers of DVOLE417: item kinds, string and image ids, timers and the sizes of the
// browser, in one place.
#pragma once

#include <cstdint>

namespace dv::ole {

// Kinds of tree items and list rows (bits 16-23 of their parameter).
inline constexpr uint16_t kKindTable = 0;
inline constexpr uint16_t kKindView = 2;
inline constexpr uint16_t kKindCursor = 3;
inline constexpr uint16_t kKindApplication = 7;
inline constexpr uint16_t kKindFolder = 19;
inline constexpr uint16_t kKindOpenServer = 49;
inline constexpr uint16_t kKindServer = 50;
inline constexpr uint16_t kKindCategory = 51;
// The selection kind while nothing is selected (no kind of the kernel uses it).
inline constexpr int kKindNothing = -1;

// Indexes: none selected; the ".." row of a list; an item not yet stored (a new folder row).
inline constexpr uint16_t kIndexNone = 0xFFFF;
inline constexpr uint16_t kIndexParentRow = 0xFFFE;
// The top level of an application in the folder table.
inline constexpr uint16_t kTopFolder = 0;

// Strings of the program's string table.
inline constexpr int kStringViews = 1;
inline constexpr int kStringTables = 2;
inline constexpr int kStringCursors = 3;
inline constexpr int kStringLookingForServers = 4;
inline constexpr int kStringStartingServer = 5;
inline constexpr int kStringBrowserTitle = 7;
inline constexpr int kStringControlTab = 8;
inline constexpr int kStringFirstHint = 20;  // hints 20..26 for the buttons 10..16
inline constexpr int kStringEditFailed = 30;
inline constexpr int kStringOutOfMemory = 31;
inline constexpr int kStringConnecting = 2738;
inline constexpr int kStringDisconnectQuestion = 3151;
inline constexpr int kStringNameColumn = 3158;
inline constexpr int kStringTimeColumn = 3159;

// Messages of the presentation library's own table.
inline constexpr int kMessageNoEmbedding = 1425;
inline constexpr int kMessageConnected = 1255;
// The status line holds at most this many characters of a string.
inline constexpr int kStatusTextMax = 100;

// Timers of the frame: the idle exit and the server list's refresh after a disconnection.
inline constexpr uint32_t kIdleTimerId = 1;
inline constexpr uint32_t kIdleTimeoutMs = 30000;
inline constexpr uint32_t kServerRefreshTimerId = 2;
inline constexpr uint32_t kServerRefreshDelayMs = 500;

// Private messages of the program and its library.
inline constexpr uint32_t kMsgLocalHelp = 1610;
inline constexpr uint32_t kMsgBrowser = 1724;
inline constexpr uint32_t kMsgChildType = 1725;
inline constexpr uint32_t kMsgIdleQuery = 1736;
inline constexpr uint32_t kBrowserChildType = 4520;

// Commands.
inline constexpr int kCmdUseCopy = 10;
inline constexpr int kCmdUseLink = 11;
inline constexpr int kCmdNewView = 12;
inline constexpr int kCmdDefaultView = 13;
inline constexpr int kCmdConnect = 14;
inline constexpr int kCmdDisconnect = 15;
inline constexpr int kCmdOpen = 16;
inline constexpr int kCmdFolderMode = 137;
inline constexpr int kCmdUpOneLevel = 139;
inline constexpr int kCmdFind = 155;
inline constexpr int kCmdHelpOnHelp = 221;
inline constexpr int kCmdLocalHelp = 222;
inline constexpr int kCmdHelpTopics = 223;
inline constexpr int kCmdCloseEmbedded = 346;
inline constexpr int kCmdNewItem = 1020;
// The control id with which the served object's window sends its notifications.
inline constexpr int kServedNotifyId = 999;

// Control ids of the browser's panes.
inline constexpr int kIdTree = 1001;
inline constexpr int kIdList = 100;
inline constexpr int kIdSplit = 1500;
inline constexpr int kIdTab = 1004;
inline constexpr int kIdPanel = 1005;

// Images of the image list (bitmaps 1 and 2, 16 x 16).
inline constexpr int kImageApplication = 0;
inline constexpr int kImageLocalServer = 2;
inline constexpr int kImageRemoteReached = 4;
inline constexpr int kImageLocalRunning = 6;
inline constexpr int kImageRemoteServer = 8;
inline constexpr int kImageOpenRemote = 10;
inline constexpr int kImageFolder = 30;
inline constexpr int kImageNewItem = 78;

// The frame's size when DORVANE.INI gives none.
inline constexpr int kFrameWidthDefault = 640;
inline constexpr int kFrameHeightDefault = 480;

// Registry texts of the server list: a subkey name and the DVServer value, in bytes.
inline constexpr int kServerNameMax = 31;
inline constexpr int kDvServerValueMax = 60;
// A text of the selection, in bytes.
inline constexpr int kSelectionTextMax = 256;

}  // namespace dv::ole
