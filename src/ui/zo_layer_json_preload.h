#pragma once
// ZoLayerJsonPreload: loads layout and skeleton files' images in the
// background, so building the layout afterwards finds them cached. Each job
// raises "AsyncPreloadStartNotification" when queued; a worker thread reads
// the file and lists its images; the main thread then loads them through the
// texture cache's background loading and, once all arrived (checked by a
// timer), raises "AsyncPreloadCompleteNotification" and calls the job's
// callback — once per job, also for a file that cannot be read (logged).
//
// The worker only reads files: it hands its lists to the main thread through
// a queue and never touches a node, texture or event. Calls are main thread
// only. The single instance lives until the process ends.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eng/base/connection.h"

class ZoLayerJsonPreload {
 public:
  static constexpr const char* kStartEvent = "AsyncPreloadStartNotification";
  static constexpr const char* kCompleteEvent = "AsyncPreloadCompleteNotification";
  using LayoutDone = std::function<void(const std::string& file, void* userData)>;
  using SkeletonDone = std::function<void(const std::string& jsonFile, const std::string& atlasFile,
                                          void* userData)>;

  [[nodiscard]] static ZoLayerJsonPreload* getInstance();
  ZoLayerJsonPreload(const ZoLayerJsonPreload&) = delete;
  ZoLayerJsonPreload& operator=(const ZoLayerJsonPreload&) = delete;

  // userData (not owned) travels with both events and to done.
  void asyncPreload(const std::string& file, void* userData, LayoutDone done);
  // Loads the atlas pages, then the skeleton into ZoSkeletonDataCache, then calls done.
  void asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                         SkeletonDone done);
  // Jobs queued and not yet completed.
  [[nodiscard]] int getTaskCount() const { return static_cast<int>(jobs_.size()); }

 private:
  // What the worker is asked to read and what it answers.
  struct Request {
    std::uint64_t id;
    std::string file;
    bool atlas;  // file is a texture atlas, not a layout
  };
  struct Answer {
    std::uint64_t id;
    std::vector<std::string> images;
  };
  // A job as the main thread follows it.
  struct Job {
    void* userData;
    std::function<void()> prepare;  // the job's own work before the completion event
    std::function<void()> done;     // the caller's callback, after the event
    bool listed = false;            // the worker's answer arrived
    std::size_t imagesLeft = 0;
  };

  ZoLayerJsonPreload() = default;
  void enqueue(const std::string& file, bool atlas, void* userData, std::function<void()> prepare,
               std::function<void()> done);
  void startWorker();
  void workerLoop();
  // The timer: hands arrived lists to the texture cache and completes finished jobs.
  void tick();
  void loadImages(std::uint64_t id, const std::vector<std::string>& images);
  void completeFinishedJobs();
  void ensureTicking();

  std::map<std::uint64_t, Job> jobs_;  // main thread only
  std::uint64_t nextId_ = 1;
  eng::Connection ticking_;  // the timer, while jobs are open

  std::mutex mutex_;  // guards the two queues and stopping_
  std::condition_variable wake_;
  std::deque<Request> requests_;
  std::deque<Answer> answers_;
  std::thread worker_;
};
