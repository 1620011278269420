#pragma once
// AsyncImageLoader: decodes image files on one worker thread. Results wait in a queue
// until the main thread collects them; the worker never touches the autorelease pool or
// the GL, and hands its errors back for the main thread to report.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Image;

class AsyncImageLoader {
 public:
  struct Result {
    std::string key;
    Image* image = nullptr;  // owns one count, or null when decoding failed
    std::string error;
  };

  AsyncImageLoader() = default;
  AsyncImageLoader(const AsyncImageLoader&) = delete;
  AsyncImageLoader& operator=(const AsyncImageLoader&) = delete;
  // Waits for the file being decoded, drops the rest.
  ~AsyncImageLoader();

  // Queues path for decoding; premultiply also premultiplies its alpha on the worker.
  void request(const std::string& key, const std::string& path, bool premultiply);
  // Moves the finished results into out (emptied first); the caller releases each image.
  void collect(std::vector<Result>& out);

 private:
  struct Request {
    std::string key;
    std::string path;
    bool premultiply;
  };

  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> requests_;
  std::vector<Result> results_;
  bool stopping_ = false;
  std::thread worker_;  // started by the first request
};

}  // namespace eng
