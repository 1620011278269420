/*
 * Takes each preload job through its stages on two threads. enqueue records the job and queues a
 * request, the worker turns the request into a list of image paths, and tick, on the main thread,
 * starts the loads and completes jobs with nothing left to wait for. The job's id links the
 * stages, so the worker needs no access to jobs_ and that map needs no lock; only the two queues
 * are shared, under mutex_.
 */
#include "ui/zo_layer_json_preload.h"

#include "eng/event/event_dispatcher.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/director.h"
#include "ui/zo_layout_images.h"
#include "ui/zo_skeleton_data_cache.h"

namespace {

constexpr const char* kTimerKey = "ZoLayerJsonPreload";

}  // namespace

ZoLayerJsonPreload* ZoLayerJsonPreload::getInstance() {
  static auto* instance = new ZoLayerJsonPreload();  // kept until the process ends
  return instance;
}

void ZoLayerJsonPreload::asyncPreload(const std::string& file, void* userData, LayoutDone done) {
  enqueue(file, false, userData, {}, [file, userData, done = std::move(done)] {
    if (done) done(file, userData);
  });
}

void ZoLayerJsonPreload::asyncPreloadSpine(const std::string& jsonFile,
                                           const std::string& atlasFile, void* userData,
                                           SkeletonDone done) {
  enqueue(
      atlasFile, true, userData,
      [jsonFile, atlasFile] {
        // The pages are cached by now, so reading the skeleton costs no image decoding.
        (void)ZoSkeletonDataCache::getInstance()->addSkeletonData(jsonFile, atlasFile);
      },
      [jsonFile, atlasFile, userData, done = std::move(done)] {
        if (done) done(jsonFile, atlasFile, userData);
      });
}

void ZoLayerJsonPreload::enqueue(const std::string& file, bool atlas, void* userData,
                                 std::function<void()> prepare, std::function<void()> done) {
  const std::uint64_t id = nextId_++;
  jobs_.emplace(id, Job{userData, std::move(prepare), std::move(done)});
  // The job is already in jobs_, so a listener sees it in the task count. mutex_ is not held here,
  // because a listener that queues another job would lock it a second time.
  eng::EventDispatcher::getInstance().dispatchCustomEvent(kStartEvent, userData);
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back({id, file, atlas});
  }
  startWorker();
  wake_.notify_one();
  ensureTicking();
}

void ZoLayerJsonPreload::startWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void ZoLayerJsonPreload::workerLoop() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      // The condition is checked before sleeping as well as after waking, so a request pushed
      // while the worker was busy is found even though its notify woke nobody.
      wake_.wait(lock, [this] { return !requests_.empty(); });
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    // The files are read with the mutex released, so enqueue and tick don't wait for the disk.
    Answer answer{request.id, request.atlas ? zo_layout_images::ofAtlas(request.file)
                                            : zo_layout_images::ofLayout(request.file)};
    const std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
  }
}

void ZoLayerJsonPreload::ensureTicking() {
  if (ticking_.connected()) return;
  ticking_ = eng::Director::getInstance().getScheduler().connectTimer([this](float) { tick(); },
                                                                      this, 0.0f, false, kTimerKey);
}

void ZoLayerJsonPreload::tick() {
  eng::TextureCache::getInstance().drainCompletions();
  std::deque<Answer> arrived;
  {
    const std::lock_guard lock(mutex_);
    // Swapping keeps the lock short; the loads are started after it is released.
    arrived.swap(answers_);
  }
  for (const Answer& answer : arrived) loadImages(answer.id, answer.images);
  completeFinishedJobs();
  // Tested after the callbacks have run: a job queued by one of them is in jobs_ by now and keeps
  // the timer going.
  if (jobs_.empty()) ticking_.disconnect();
}

void ZoLayerJsonPreload::loadImages(std::uint64_t id, const std::vector<std::string>& images) {
  const auto job = jobs_.find(id);
  if (job == jobs_.end()) return;
  // imagesLeft is 0 both before the answer arrives and for a file without images. This flag tells
  // them apart, so the second kind completes and the first keeps waiting.
  job->second.listed = true;
  job->second.imagesLeft = images.size();
  for (const std::string& image : images) {
    // A file that cannot be decoded still counts as done (the cache has logged).
    eng::TextureCache::getInstance().addImageAsync(image, [this, id](eng::Texture2D*) {
      // The job is looked up again by id, since a reference would dangle if the job were gone by
      // the time the image arrives. The test for more than 0 keeps the unsigned count from
      // wrapping.
      const auto waiting = jobs_.find(id);
      if (waiting != jobs_.end() && waiting->second.imagesLeft > 0) --waiting->second.imagesLeft;
    });
  }
}

void ZoLayerJsonPreload::completeFinishedJobs() {
  std::vector<Job> finished;
  for (auto job = jobs_.begin(); job != jobs_.end();) {
    if (job->second.listed && job->second.imagesLeft == 0) {
      finished.push_back(std::move(job->second));
      job = jobs_.erase(job);
    } else {
      ++job;
    }
  }
  // Out of the list first, so a callback that queues a new job sees a true task count.
  for (Job& job : finished) {
    // The job's own work comes before the event, so for a skeleton job the listeners and the
    // callback run after the skeleton has been read.
    if (job.prepare) job.prepare();
    eng::EventDispatcher::getInstance().dispatchCustomEvent(kCompleteEvent, job.userData);
    if (job.done) job.done();
  }
}
