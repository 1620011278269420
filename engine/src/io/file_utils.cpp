/*
 * Finds, reads, lists and writes files through one shared instance. Names to be read or listed go
 * through resolve, which tries the search folders in order and then the resource root, while
 * writing, creating and removing use the path as given. The root, the search list and the writable
 * folder are guarded by one mutex. Read and write failures are logged and come back as an empty or
 * false result.
 */
#include "eng/io/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "eng/base/log.h"
#include "io/resource_root.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "FileUtils";

void logFailure(const char* operation, const std::string& message) {
  log(kTag, "%s: %s", operation, message.c_str());
}

// Lets callers append a name directly. An empty path stays empty, since "/" would turn it into the
// root of the file system.
std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string defaultResourceRoot() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  std::error_code ignored;  // an unknown working folder leaves relative paths relative
  return findResourceRoot(environment("TOVIRA_ASSETS"), error ? fs::path() : executable,
                          fs::current_path(ignored));
}

// With HOME=/home/u and no XDG_DATA_HOME this gives /home/u/.local/share/tovira/. Without an
// absolute HOME either, the system's temporary folder takes its place.
std::string defaultWritablePath() {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  std::string dataHome = environment("XDG_DATA_HOME");
  if (!isAbsolute(dataHome)) {
    const std::string home = environment("HOME");
    std::error_code error;
    dataHome = isAbsolute(home) ? home + "/.local/share" : fs::temp_directory_path(error).string();
  }
  return withTrailingSlash(dataHome) + "tovira/";
}

// Symbolic links are followed, so a link to a file counts as a file and a dangling link matches
// nothing.
bool matches(const fs::path& candidate, bool wantFile, bool wantFolder) {
  std::error_code error;
  const fs::file_status status = fs::status(candidate, error);
  if (error || !fs::exists(status)) return false;
  if (wantFile) return fs::is_regular_file(status);
  if (wantFolder) return fs::is_directory(status);
  return true;
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop moves past what
// was taken until nothing is left. After false, part of the data may already be in the file.
bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Appends while reading, so text may hold part of the file when this returns false; the caller
// must then discard it.
bool readWholeFile(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[64 * 1024];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  // close may change errno, which the caller still needs for its log message.
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return got == 0;
}

// Makes a rename inside the folder survive a crash of the machine.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The bytes go into a temporary file that takes the target's name only once it is complete, so a
// reader sees either the whole old file or the whole new one. A failure up to and including the
// rename leaves the old file untouched.
bool replaceFileAtomically(const char* operation, const std::string& path, const char* bytes,
                           std::size_t size) {
  if (path.empty()) {
    logFailure(operation, "empty path");
    return false;
  }
  // Placed beside the target because rename cannot cross file systems. mkostemp fills in the six X
  // characters in place, so the string then holds the real name.
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    logFailure(operation, path + ": " + std::strerror(errno));
    return false;
  }
  // mkostemp creates the file readable by its owner alone, hence the fchmod. Flushing before the
  // rename keeps a crash from leaving the target's name on data that never reached the disk.
  const bool written = writeAll(fd, bytes, size) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    logFailure(operation, path + ": " + std::strerror(written && closed ? errno : savedErrno));
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(fs::path(path).parent_path());
  return true;
}

}  // namespace

// Built on the first call; the language guarantees a single construction even when several threads
// arrive together.
FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils()
    : resourceRoot_(defaultResourceRoot()), writablePath_(defaultWritablePath()) {}

std::string FileUtils::getResourceRoot() const {
  const std::lock_guard lock(mutex_);
  return resourceRoot_;
}

void FileUtils::setResourceRoot(const std::string& folder) {
  // Kept absolute: a full path made from a relative root would be taken as relative to the
  // root again when handed back (a texture's path, a layout's image).
  std::string root = folder;
  std::error_code error;
  // An empty root is kept as it is, and resolve then looks relative to the working folder.
  if (!root.empty() && !isAbsolute(root)) {
    const std::filesystem::path absolute = std::filesystem::absolute(root, error);
    // Works on the text alone, so the folder need not exist: from /opt/app, "../data" becomes
    // /opt/data.
    if (!error) root = absolute.lexically_normal().string();
  }
  const std::lock_guard lock(mutex_);
  resourceRoot_ = withTrailingSlash(root);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  const std::lock_guard lock(mutex_);
  return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  const std::lock_guard lock(mutex_);
  searchPaths_.clear();
  for (const auto& path : paths) searchPaths_.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  const std::lock_guard lock(mutex_);
  // The slash is added before comparing, so "ui" and "ui/" count as the same folder.
  const std::string folder = withTrailingSlash(path);
  // A folder already listed moves rather than appearing twice.
  searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), folder),
                     searchPaths_.end());
  searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), folder);
}

// The first match wins. With root /opt/app/, search path "hd/" and name "a.png", it tries
// /opt/app/hd/a.png and then /opt/app/a.png. An absolute name is only checked, not searched for,
// and an empty result means nothing matched.
std::string FileUtils::resolve(const std::string& filename, Want want) const {
  if (filename.empty()) return {};
  const bool wantFile = want == Want::kFile;
  const bool wantFolder = want == Want::kFolder;
  if (isAbsolute(filename)) return matches(filename, wantFile, wantFolder) ? filename : "";

  const std::lock_guard lock(mutex_);
  std::vector<std::string> folders = searchPaths_;
  // The empty entry stands for the resource root itself, tried last so that files in the search
  // folders take precedence.
  folders.emplace_back();
  for (const auto& folder : folders) {
    std::string candidate = (isAbsolute(folder) ? folder : resourceRoot_ + folder) + filename;
    if (matches(candidate, wantFile, wantFolder)) return candidate;
  }
  return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  return resolve(filename, Want::kAny);
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !resolve(filename, Want::kFile).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  return !resolve(path, Want::kFolder).empty();
}

// An empty result can mean an empty file as well as a failure, but only the failure is logged.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
  const std::string path = resolve(filename, Want::kFile);
  if (path.empty()) {
    logFailure("getStringFromFile", "no file " + filename);
    return {};
  }
  std::string text;
  if (!readWholeFile(path, text)) {
    logFailure("getStringFromFile", path + ": " + std::strerror(errno));
    return {};
  }
  return text;
}

// Zero bytes survive the detour through a string, because its length and not a terminator marks
// the end.
std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
  const std::string text = getStringFromFile(filename);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& path) const {
  return replaceFileAtomically("writeStringToFile", path, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data,
                                const std::string& path) const {
  return replaceFileAtomically("writeDataToFile", path, reinterpret_cast<const char*>(data.data()),
                               data.size());
}

std::string FileUtils::getWritablePath() const {
  std::string path;
  {
    // Copied under the lock, so that creating the folder and logging run without holding it.
    const std::lock_guard lock(mutex_);
    path = writablePath_;
  }
  std::error_code error;
  fs::create_directories(path, error);
  if (error) logFailure("getWritablePath", path + ": " + error.message());
  // Returned even when the folder could not be created.
  return path;
}

void FileUtils::setWritablePath(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  writablePath_ = withTrailingSlash(folder);
}

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code error;
  fs::create_directories(path, error);
  std::error_code statusError;
  // Judged by the outcome, so a folder that already exists counts as success.
  if (fs::is_directory(path, statusError)) return true;
  logFailure("createDirectory", path + ": " + (error ? error : statusError).message());
  return false;
}

bool FileUtils::removeFile(const std::string& path) const {
  std::error_code error;
  // A missing file sets no error and so counts as removed. An empty folder is removed too, but one
  // with contents fails.
  fs::remove(path, error);
  if (!error) return true;
  logFailure("removeFile", path + ": " + error.message());
  return false;
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
  const std::string path = resolve(folder, Want::kFolder);
  if (path.empty()) {
    logFailure("listFiles", "no folder " + folder);
    return {};
  }
  std::vector<std::string> entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path, error)) {
    std::string name = entry.path().string();
    // The trailing slash lets callers tell folders from files without another lookup.
    entries.push_back(entry.is_directory(error) ? withTrailingSlash(name) : name);
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace eng
