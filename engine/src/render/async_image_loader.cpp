/*
 * Requests queue up for one worker, which decodes them in order and leaves the results for collect
 * to swap out. The mutex guards both queues and the stop flag, but decoding runs outside it, so
 * request and collect do not wait for a decode.
 */
#include "render/async_image_loader.h"

#include "eng/render/image.h"

namespace eng {

AsyncImageLoader::~AsyncImageLoader() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot miss the wake-up between testing the flag and
    // going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // The worker has ended, so the images nobody collected are released here.
  for (Result& result : results_) {
    if (result.image != nullptr) result.image->release();
  }
}

void AsyncImageLoader::request(const std::string& key, const std::string& path, bool premultiply) {
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back({key, path, premultiply});
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void AsyncImageLoader::collect(std::vector<Result>& out) {
  out.clear();
  const std::lock_guard lock(mutex_);
  out.swap(results_);
}

void AsyncImageLoader::run() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
      if (stopping_) return;
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    Result result{request.key, new Image(), {}};
    if (!result.image->initWithImageFile(request.path, result.error)) {
      result.image->release();
      result.image = nullptr;
    } else if (request.premultiply) {
      result.image->premultiplyAlpha();
    }
    const std::lock_guard lock(mutex_);
    results_.push_back(std::move(result));
  }
}

}  // namespace eng
