#pragma once
// ZoUtils: the game's utilities as static members only: the bridge to the
// host (numbered actions out, answers and events back), the audio state,
// screenshots, files, folders and time, and small text, parsing, geometry and node-tree
// helpers. Main thread only. Sound ids are the engine's; -1 means none.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/base/color.h"
#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/vec2.h"

namespace eng {
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture2D;
}  // namespace eng

class ZoUtilsTimer;

class ZoUtils {
 public:
  ZoUtils() = delete;

  // ---------------------------------------------------------------------------
  // Host bridge
  // ---------------------------------------------------------------------------
  // The one pending callback of a request answered later: (answer code, answer text).
  using ActionCallback = std::function<void(int code, const std::string& text)>;

  // Request without result (host method "cpp_actionvoid").
  static void callaction_void(int code, const std::string& text);
  // Stores the callback (replacing the pending one) and the type, then asks the host
  // ("cpp_actionvoid_callback"); the answer arrives through hostCallback with the same type.
  static void callaction_void_callback(int type, int value, const std::string& text,
                                       ActionCallback callback);
  // Request with an immediate text result ("cpp_action_retstring"); "" when the host has none.
  static std::string callaction_retstr(int code, const std::string& text);
  static void clearActionCallback();
  [[nodiscard]] static int getLastActionCallbackType();
  // Runs the function once, `seconds` later, on the main loop; each call has its own key.
  static void delayExecute(float seconds, std::function<void(float)> function);

  // The host answers a request or reports an event (the native entry point's work).
  // Null text is taken as "".
  static void hostCallback(int code, const char* text, int type);
  // The host asks for a text; every code yields "".
  [[nodiscard]] static const char* hostActionRetString(int code);

  // Requests of the action table. Nullable texts are C texts; null counts as empty where the
  // host protocol says so.
  static void openURL(const std::string& url);
  static void sendEMail(const char* to, const char* subject, const char* body,
                        const char* attachment);
  static void showMessageYesNo(const char* title, const std::string& message, int tag,
                               ActionCallback callback);
  static void showMessage(const char* title, const std::string& message);
  static void showMessage(const std::string& message);
  static void showMessage3Button(const char* title, const std::string& message,
                                 const std::string& button1, const char* button2,
                                 const char* button3, int tag, ActionCallback callback);
  static void sharePhoto(const std::string& path, const char* text, const char* appId);
  static void facebookUploadPhoto(const std::string& path, const char* text, const char* appId);
  // Design coordinates; alignment 1 and 2 shift x and y by the viewport offset (see .cpp).
  static void showMoreGameButton(float x, float y, float width, float height,
                                 const std::string& appId, const std::string& storeSearch,
                                 int alignment, char flag);
  static void hideMoreGameButton();
  static void updateMoreGameData(const std::string& folder, bool enabled, const std::string& appId);
  static void checkRatingOnStartup(const char* title, const std::string& message,
                                   const std::string& storeUrl, bool flag);
  static void promptForRating(const char* title, const std::string& message,
                              const std::string& storeUrl, bool flag);
  static void setMoreGameFolder(const std::string& folder);
  static void showMoreGameDialog(const std::string& appId, const std::string& storeSearch);
  static void showAwardDialog(const std::string& a, const std::string& b);
  static void showARCamera(int tag, const std::string& text, bool flag1, bool flag2, bool flag3,
                           bool flag4, ActionCallback callback, bool flag5, const char* extra);
  static void selectPhotoFromDeviceAlbum(int tag, ActionCallback callback, bool flag);
  static void selectPhotoFromDeviceCamera(int tag, ActionCallback callback, bool flag);
  [[nodiscard]] static bool backPressed();
  // Analytics: the name, then "," and each value; the C-text list is ended by null.
  static void umengEvent(const char* name, ...);
  static void umengEvent0(const std::string& name);
  static void umengEvent1(const std::string& name, const std::string& value);
  static void talkingStartRecord(float a, float b, float c, bool flag, float d, int tag,
                                 ActionCallback callback);
  static void talkingStopRecord();
  static void talkingStartPlayLast(float x, int tag, ActionCallback callback);
  static void talkingStopPlaying(bool flag);
  static void clearAllLocalNotifications();
  static void addLocalNotification(const std::string& message, float seconds, bool flag,
                                   const char* extra);
  static void showForParentDialog(const std::string& a, const std::string& b);
  [[nodiscard]] static bool isNetworkAvailable();
  // Asked until the host gives a non-empty text, which is then kept.
  [[nodiscard]] static std::string getPlatformStoreName();
  // True unless the host answers "0".
  [[nodiscard]] static bool isMoreGameEnabled();
  static void setMoreGameDialogClickCallbackEnabled(bool enabled);
  static void moreGameDialogClickContinue();
  static void setRateClickCallbackEnabled(bool enabled);
  static void rateDoRating(const std::string& text);
  static void setMoreGameEventCallbackEnabled();

  // ---------------------------------------------------------------------------
  // Audio state: the two persisted mute switches, the one background track,
  // all-sound pause and resume, effects by id and the registry that maps short
  // effect keys (file names without folder and extension) to sound files.
  // ---------------------------------------------------------------------------
  // Mute switches, read from the settings store on first use and written through at once
  // ("isBGMusicMute", "isEffectMute"; absent reads as not muted).
  static bool getIsBGMusicMute();
  // Muting silences the background track; unmuting gives it back its requested volume.
  static void setIsBGMusicMute(bool mute);
  static bool getIsEffectMute();
  // Silences or restores every sound but the background track, and effects started later.
  static void setIsEffectMute(bool mute);

  // Starts the file as the looping background track, never scaled by the effect factor; the
  // same path while its track still plays keeps that track. Returns the track's id.
  static int playBackgroundMusic(const std::string& path, float volume);
  static void stopBackgroundMusic();
  // The requested track volume, kept while music is muted and applied once it is not.
  static void setBackgroundMusicVolume(float volume);
  static float getBackgroundMusicVolume();
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  static int getBackgroundMusicId();

  // Pauses or resumes every sound, music included.
  static void pauseSound3x();
  static void resumeSound();

  static void stopEffect(int id);
  static void pauseEffect(int id);
  static void resumeEffect(int id);
  // Act on every sound but the background track.
  static void stopAllEffect();
  static void pauseAllEffect();
  static void resumeAllEffect();
  static bool isEffectPlaying(int id);  // starting or playing
  static bool isEffectPaused(int id);
  static bool isEffectPlayingOrPaused(int id);

  // Registers an existing file under the key and preloads it; a missing file is logged and
  // not registered. Keys may repeat; lookups find the first entry.
  static void addEffect(const std::string& key, const std::string& path);
  static void addEffect(const std::string& path);
  // Registers the file unless an entry with its key exists.
  static void addEffectOnce(const std::string& path);
  // The file name without folder and extension: "sound/Common_003_1.mp3" gives "Common_003_1".
  static std::string getEffectKeyOfPath(const std::string& path);
  static int getEffectIndexByKey(const std::string& key);
  static std::string getEffectFileNameByKey(const std::string& key);

  // Starts a registered effect scaled by the effect factor, first zeroing the factor while
  // effects are muted; -1 for an unknown key or index.
  static int playEffect(const std::string& key, bool loop, float volume);
  static int playEffectByIndex(int index, bool loop, float volume);
  // The same without consulting the mute switch.
  static int playEffectForce(const std::string& key, bool loop, float volume);
  static int playEffectForceByIndex(int index, bool loop, float volume);

  // Drop decoded files from the engine's cache; the registry keeps its entries.
  static void releaseEffect(const std::string& path);
  static void releaseEffectByKey(const std::string& key);
  // Drops every registered file not in the list from the cache, then empties the registry.
  static void clearAllEffectExcept(const std::vector<std::string>& keptPaths);
  // The same with the kept paths as C strings ended by null; a null first one keeps none.
  static void clearAllEffectExcept(const char* keptPath, ...);
  static void clearEffect();
  static void clearAllEffect();

  // Forgets the audio state as a new process would have it (for hosts and tests).
  static void resetAudioState();

  // ---------------------------------------------------------------------------
  // Files, folders and time
  // ---------------------------------------------------------------------------
  // The engine's writable folder extended by subPath; every folder of subPath that ends in
  // "/" is appended and created (0755) when missing; a last segment without "/" is not.
  [[nodiscard]] static std::string getWritableFolderPath(const std::string& subPath = "");
  [[nodiscard]] static std::string getCachesFolderPath(const std::string& subPath = "");
  // From the host; "" when it does not answer.
  [[nodiscard]] static std::string getTemporaryFolderPath();
  [[nodiscard]] static bool fileExists(const std::string& path);
  // The C library's result: 0 on success.
  static int deleteFile(const std::string& path);
  // Copies the bytes; a source or target that cannot be opened is logged.
  static void copyFile(const std::string& from, const std::string& to);

  // Wall-clock milliseconds of the engine clock.
  [[nodiscard]] static std::int64_t millisecond();
  // Milliseconds of the engine clock's steady reading, which never goes back: for durations.
  [[nodiscard]] static std::int64_t steadyMillisecond();
  // Local time of the engine clock as "%Y%m%d%H%M%S" and "%Y%m%d".
  [[nodiscard]] static std::string getSystemYMDHMS();
  [[nodiscard]] static std::string getSystemYMD();
  // From the host: its decimal text, 0 when empty.
  [[nodiscard]] static int getSystemUptime();
  // Per-name throttle: true when more than intervalMs passed since the last accepted click
  // (elapsed time: setting the clock back does not lengthen the wait).
  [[nodiscard]] static bool canClick(const std::string& name, std::int64_t intervalMs);
  // Forgets every accepted click, as a new process has them (for hosts and tests).
  static void resetClickGuards() { s_canClickLastTimeMap.clear(); }

  // ---------------------------------------------------------------------------
  // Screenshots: at most one last screenshot, held as an image and cached as the
  // texture kLastScreenshotKey (or, taken from a file, as that file's texture).
  // ---------------------------------------------------------------------------
  static constexpr const char* kLastScreenshotKey = "_K_ZO_SC";

  // Draws the node's subtree into a new last screenshot: the rectangle (design units; width
  // 0: the visible rectangle), in device pixels when frameSize. The node's position, anchor
  // and scale are as before afterwards. Null (logged) when nothing can be drawn.
  static eng::Texture2D* captureScreen(eng::Node* node, const eng::Rect& rect, bool frameSize);
  static eng::Texture2D* captureScreen(eng::Node* node, bool frameSize);
  // The render texture's picture becomes the last screenshot.
  static eng::Texture2D* captureScreenFromRender(eng::RenderTexture* renderTexture);
  // The image file becomes the last screenshot; null (logged) when it cannot be loaded.
  static eng::Texture2D* captureScreenFromFile(const std::string& file);
  [[nodiscard]] static eng::Texture2D* getLastScreenShotTexture();
  [[nodiscard]] static eng::Image* getLastScreenShotImage();
  // Forgets the last screenshot and drops its texture from the cache.
  static void releaseLastScreenShot();

  // Writes the last screenshot to path, as JPEG (no alpha) or PNG; unblend writes colours
  // with the premultiplied alpha undone. False when there is none or the write failed.
  static bool saveLastScreenShot(const std::string& path, bool jpeg, bool unblend);
  // The same into the host's temporary folder as "screenshot.jpg" or ".png"; its path, or "".
  static std::string saveLastScreenShot(bool jpeg, bool unblend);
  // The same into the host's album folder, named name + the local time stamp; the host
  // registers the file and tells the player. Without a folder or a written file it is logged
  // and tells nobody.
  static void saveLastScreenShotToSystemAlbum(const std::string& name, bool jpeg, bool unblend);

  // A capture is being drawn right now (read by clipping layers), and in device pixels.
  static bool s_isCaptureScreen;
  static bool s_isCaptureScreenFrameSize;

  // ---------------------------------------------------------------------------
  // Text and file names (byte positions)
  // ---------------------------------------------------------------------------
  [[nodiscard]] static bool equals(const std::string& a, const char* b);
  [[nodiscard]] static bool equals(const char* a, const char* b);
  // The first occurrence decides: at position 0, or ending exactly at the end.
  [[nodiscard]] static bool startWith(const std::string& text, const std::string& prefix);
  [[nodiscard]] static bool endWith(const std::string& text, const std::string& suffix);
  // Replaces the first occurrence in place; false when there is none.
  static bool replace(std::string& text, const std::string& from, const std::string& to);
  [[nodiscard]] static std::string replace(const std::string& text, const std::string& from,
                                           const std::string& to);
  // Replaces until no occurrence is left; `to` must not contain `from`.
  static bool replaceAll(std::string& text, const std::string& from, const std::string& to);
  static void stringAddInt(std::string& text, int n, int width);
  [[nodiscard]] static std::string stringAddInt(const std::string& prefix, int n, int width);
  // Runs of separator characters count as one; a leading one gives an empty first item,
  // trailing ones no empty last item.
  static void split(const std::string& text, const std::string& separators,
                    std::vector<std::string>& out);
  [[nodiscard]] static std::string getFilePath(const std::string& path);
  [[nodiscard]] static std::string getFileName(const std::string& path);
  // atoi of the file name; -1 when the path has no "/" or no ".".
  [[nodiscard]] static int getFileNameNo(const std::string& path);
  // Removes the text from the last occurrence of suffix (in the file name) up to the last ".".
  [[nodiscard]] static std::string removeFileSuffix(const std::string& path,
                                                    const std::string& suffix);
  // Replaces a present suffix part by suffix + extra, inserted before the last ".".
  [[nodiscard]] static std::string addFileSuffix(const std::string& path, const std::string& suffix,
                                                 const std::string& extra);
  [[nodiscard]] static std::string addFileSuffix(const std::string& path, const std::string& suffix,
                                                 int n);
  // prefix + n zero-padded to width + extra (null extra: ".png").
  [[nodiscard]] static std::string createFileName(const std::string& prefix, int n, int width,
                                                  const char* extra = nullptr);
  // prefix + a "-" b, each zero-padded to width, + ".png".
  [[nodiscard]] static std::string createFileNameSuffix(const std::string& prefix, int a, int b,
                                                        int width);
  // An array of count texts prefix + (start + i) + ".png", owned by the caller: free it with
  // deleteFileList.
  [[nodiscard]] static char** createFileList(const std::string& prefix, int count, int start,
                                             int width);
  static void deleteFileList(char** list, int count);

  // ---------------------------------------------------------------------------
  // Parsers
  // ---------------------------------------------------------------------------
  // "{x,y}": x and y read with strtod; without a comma both stay unchanged.
  static void parsePositionCString(const char* text, float& x, float& y);
  static void parsePositionString(const std::string& text, float& x, float& y);
  // "r|g|b", each truncated to a byte; black when there are fewer than two "|".
  [[nodiscard]] static eng::Color3B parseColorString(const std::string& text);
  // Comma-separated integers appended to out; an empty text appends nothing.
  static void parseIntString(const std::string& text, std::vector<int>& out);

  // ---------------------------------------------------------------------------
  // Geometry and node trees
  // ---------------------------------------------------------------------------
  [[nodiscard]] static float radianToDegree(float radians);
  [[nodiscard]] static float degreeToRadian(float degrees);
  // atan(dy / dx) of p1 - p2; pi/2 when dx is 0, 0 when dy is 0.
  [[nodiscard]] static float twoPointRadian(const eng::Vec2& p1, const eng::Vec2& p2);
  // The direction of p1 - p2 in [0, 2 pi); equal points give pi.
  [[nodiscard]] static float twoPointRadianNormal(const eng::Vec2& p1, const eng::Vec2& p2);
  [[nodiscard]] static float twoPointDegreeNormal(const eng::Vec2& p1, const eng::Vec2& p2);
  // a - b folded into [0, 180] degrees.
  [[nodiscard]] static float subDegree(float a, float b);
  // Scales the rectangle about its centre.
  static void zoomRect(eng::Rect& rect, float factor);
  [[nodiscard]] static eng::Rect calculateAABBInWorld(const eng::Node* node);
  [[nodiscard]] static eng::Rect combineAABBInWorld(const eng::Rect& rect, const eng::Node* node);
  // The scene bounding box of the nodes up to the first null.
  [[nodiscard]] static eng::Rect combineAABBInWorld(const std::vector<const eng::Node*>& nodes);
  // Products of scale x and scale y over the node and its ancestors.
  [[nodiscard]] static eng::Vec2 getNodeToWorldScale(const eng::Node* node);
  // Sum of the rotation skew x over the node and its ancestors.
  [[nodiscard]] static float getNodeToWorldRotation(const eng::Node* node);
  [[nodiscard]] static bool isVisibleInParent(const eng::Node* node);
  // A direct child first, then depth-first through the children in order; null when none.
  [[nodiscard]] static eng::Node* findChildByTag(const eng::Node* node, int tag);
  [[nodiscard]] static eng::Node* findChildByNameStartWith(const eng::Node* node,
                                                           const std::string& prefix);
  // A list of owned points.
  using CcpArray = std::vector<std::unique_ptr<eng::Vec2>>;
  [[nodiscard]] static std::unique_ptr<CcpArray> cloneCcpArray(const CcpArray& list);
  static void clearCcpArray(CcpArray& list);
  static void releaseCcpArray(std::unique_ptr<CcpArray>& list);
  // Changes the anchor without moving the node on screen.
  static void setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor);

  // ---------------------------------------------------------------------------
  // Random numbers, scenes, devices
  // ---------------------------------------------------------------------------
  // Seeds the 48-bit generator with the engine clock's seconds.
  static void randomize();
  // A run's one fixed seed: seeds the 48-bit generator and the engine's, so every random
  // choice of the run follows from it.
  static void seedRandom(std::uint32_t seed);
  // lrand48() mod n; 0 for n <= 0.
  [[nodiscard]] static int randomInt(int n);
  // Replaces the running scene, through a fade when seconds is not 0.
  static void showScene(eng::Scene* scene, float seconds);
  // Replaces the running scene by the transition scene.
  static void showScene(eng::Scene* transition);
  // A particle system from the file, added to parent at zOrder under the file's name: at the
  // centre of the parent's content (a framework node's touch rectangle) when centre is set,
  // else at position; then scaled and turned. Null (and a log line) when it cannot be made.
  static eng::ParticleSystemQuad* playParticle(const std::string& file, eng::Node* parent,
                                               int zOrder, bool autoRemove, bool centre,
                                               const eng::Vec2& position, float scale,
                                               float rotation);
  // How the touch framework tells its nodes' content rectangles (in the node's own space) to
  // the utilities below it; empty for a node that is not one of its kinds.
  using ContentRectInNode = std::function<std::optional<eng::Rect>(eng::Node* node)>;
  static void setContentRectInNode(ContentRectInNode provider);
  // The host's device type, asked until it is non-empty, then kept.
  [[nodiscard]] static std::string getDeviceType();
  [[nodiscard]] static bool isIPhone5();
  [[nodiscard]] static bool isSmallScreen();
  [[nodiscard]] static bool isLowPerformanceDevice();
  [[nodiscard]] static int getDeviceOSVersion() { return 0; }
  [[nodiscard]] static bool isIosRetina() { return true; }

  // ---------------------------------------------------------------------------
  // Folder listings and curve files
  // ---------------------------------------------------------------------------
  // Appends folder + "/" + name of every file ending in suffix: folders under "/data/data/"
  // are read directly, others are listed by the host. order 1 sorts out ascending by bytes,
  // 2 descending; any other keeps the listing order.
  static void getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                             const std::string& suffix, int order);

  // One point of a curve file: its position and its two handles.
  struct BezierPoint {
    eng::Vec2 position;
    eng::Vec2 incoming;
    eng::Vec2 outgoing;
  };
  using BezierCurve = std::vector<BezierPoint>;
  // The curves of a curve file ("points", "curves"); empty when it is missing or malformed.
  [[nodiscard]] static std::vector<BezierCurve> preReadBezierPlist(const std::string& file);
  // Per curve: a place at its first point, then a cubic move of `seconds` to each next point.
  // closed: the last move ends at the file's first point.
  [[nodiscard]] static std::vector<std::vector<eng::RefPtr<eng::FiniteTimeAction>>>
  readBezierActionPlist(const std::string& file, float seconds, bool closed);
  // Per curve: its segments sampled at about `spacing` apart, then its last point.
  [[nodiscard]] static std::vector<std::vector<eng::Vec2>> readBezierPonitsFromPlist(
      const std::string& file, float spacing, int precision);
  // Appends samples of the cubic curve p0..p3 about `spacing` apart, p3 itself excluded.
  static void getPointVector(std::vector<eng::Vec2>& out, const eng::Vec2& p0, const eng::Vec2& p1,
                             const eng::Vec2& p2, const eng::Vec2& p3, float spacing,
                             int precision);

 private:
  friend class ZoUtilsTimer;

  // Built-in reactions to the answer being delivered; true when it was consumed.
  static bool handleActionCallback();
  static void dispatchHostEvent(const std::string& text);
  // Gives sound back after a host activity: the track its volume, effects their factor.
  static void restoreSoundAfterHost();
  static void deliverPendingAnswer();
  static ZoUtilsTimer& utilsTimer();
  // Asks with "ret" until the host gives a non-empty text, then keeps it.
  static const std::string& cachedHostFact(int code, std::string& cache);

  static ActionCallback s_actionCallback;
  static int s_lastActionCallbackType;
  static int s_callbackCode;
  static int s_callbackType;
  static std::optional<std::string> s_callbackText;                  // answer being delivered
  static eng::RefPtr<ZoUtilsTimer> s_utilsTimer;                     // created on first need, kept
  static int s_timerCount;                                           // keys of delayed calls
  static std::string s_deviceType;                                   // code 33, once non-empty
  static std::string s_platformStoreName;                            // code 78, once non-empty
  static std::map<std::string, std::int64_t> s_canClickLastTimeMap;  // steady milliseconds

  // Replaces the last screenshot by the image and caches its texture.
  static eng::Texture2D* holdLastScreenshot(eng::Image* image);
  static eng::RefPtr<eng::Image> last_screenshot_image;
  static std::string last_screenshot_fromfilename;  // set by captureScreenFromFile

  static int s_bgMusicMute;        // -1 not yet read, 0 off, 1 on
  static int s_effectMute;         // -1 not yet read, 0 off, 1 on
  static int s_bgMusicEffectId;    // id of the background track, -1 none
  static float s_bgMusicVolume;    // requested track volume, kept while muted
  static bool s_bgMusicIsPlaying;  // a track was started and not stopped
  static std::string s_currentBGMusic;
  static std::vector<std::string> s_effectKeyVector;  // in registration order
  static std::vector<std::string> s_effectVector;     // paths, parallel to the keys
};
