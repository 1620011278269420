#pragma once
// The host protocol of ZoUtils: the host class, its three static methods and
// the numbered actions and answer types both ends agree on.

namespace zo_host {

inline constexpr const char* kClassName = "zo/utils/ZoUtils";

inline constexpr const char* kActionVoid = "cpp_actionvoid";
inline constexpr const char* kActionVoidSignature = "(ILjava/lang/String;)V";
inline constexpr const char* kActionVoidCallback = "cpp_actionvoid_callback";
inline constexpr const char* kActionVoidCallbackSignature = "(IILjava/lang/String;)V";
inline constexpr const char* kActionRetString = "cpp_action_retstring";
inline constexpr const char* kActionRetStringSignature = "(ILjava/lang/String;)Ljava/lang/String;";

// Action codes sent to the host.
enum Action : int {
  kOpenUrl = 1,
  kSendEMail = 2,
  kMessageYesNo = 3,
  kAlbumFolder = 5,
  kMessage = 7,
  kSharePhoto = 8,
  kSplashDone = 14,
  kBackKey = 16,
  kAlbumRegister = 17,
  kAppVersion = 18,
  kShowMoreGameButton = 19,
  kHideMoreGameButton = 20,
  kUpdateMoreGameData = 21,
  kCheckRatingOnStartup = 22,
  kPromptForRating = 23,
  kSetMoreGameFolder = 24,
  kShowMoreGameDialog = 25,
  kMessage3Button = 27,
  kFolderFiles = 28,
  kAwardDialog = 29,
  kCamera = 30,
  kBackPressed = 32,
  kDeviceType = 33,
  kTemporaryFolder = 40,
  kAnalytics = 43,
  kStartRecord = 45,
  kStopRecord = 46,
  kStartPlayLast = 47,
  kStopPlaying = 48,
  kClearLocalNotifications = 49,
  kAddLocalNotification = 50,
  kForParentDialog = 63,
  kNetworkAvailable = 64,
  kPlatformStoreName = 78,
  kMoreGameEnabled = 79,
  kSystemUptime = 80,
  kMoreGameDialogClickCallback = 83,
  kMoreGameDialogClickContinue = 85,
  kRateClickCallback = 86,
  kRateDoRating = 88,
  kMoreGameEventCallback = 89,
  kShareScenePhoto = 2101,
};

// Answer code that only releases unused textures (low memory), whatever the type.
inline constexpr int kLowMemoryCode = 15;

// Answer types with a built-in reaction.
enum AnswerType : int {
  kCustomEvent = 56,
  kMoreGameShown = 68,
  kMoreGameClosed = 69,
  kMoreGameSelected = 70,
  kRestoreSound = 76,
  kMoreGameDialogClicked = 84,
  kRateClicked = 87,
};

}  // namespace zo_host
