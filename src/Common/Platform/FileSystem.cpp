/*
 * Reads, writes, copies and deletes files, reporting failures through the log and, for reads and
 * writes, the return value. Writes and copies fill a uniquely named temporary file beside the
 * target and then rename it into place, so a failure half way leaves the old target intact.
 * Temporary names carry the writer's process id, which lets a later write or copy of the same
 * target clear those left by processes that have ended.
 */
#include "Common/Platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Common/Utils/LogUtil.h"
#include "Common/Utils/Utf8Text.h"
#include "platform/host/HostApplication.h"

namespace fs = std::filesystem;

namespace Match3 {

namespace {

std::string Message(int error, std::string_view path) {
  return std::string(std::strerror(error)) + ": '" + std::string(path) + "'";
}

std::string Message(const std::error_code& ec, std::string_view path) {
  return ec.message() + ": '" + std::string(path) + "'";
}

// Sole owner of a file descriptor, with -1 for none; it closes on every early return.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over, so the destructor will not close it a second time.
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Reads the whole file; on failure returns nullopt with `error` set.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, int& error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    error = errno;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so the read is simply repeated.
      if (errno == EINTR) continue;
      error = errno;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

// The process id keeps names of running processes apart and the atomic counter those of threads.
// In process 812 the first name for "a.json" is "a.json.tmp812-0". WriterOf parses this form, so
// the two must change together.
std::string TempNameFor(const std::string& path) {
  static std::atomic<uint64_t> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// The process that wrote a temporary file named by TempNameFor for `fileName`, or 0 for any other name.
pid_t WriterOf(std::string_view name, std::string_view fileName) {
  const std::string prefix = std::string(fileName) + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* at = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  int64_t pid = 0;
  uint64_t count = 0;
  auto r = std::from_chars(at, end, pid);
  // `r.ptr == end` must be tested before `*r.ptr` is read. The id must also be positive, because
  // kill() takes zero and negative values as process groups, and must fit before it is narrowed to
  // pid_t.
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-' || pid <= 0 || pid > INT32_MAX) return 0;
  auto c = std::from_chars(r.ptr + 1, end, count);
  // Digits must run to the end of the name, so "a.json.tmp812-0.bak" is left alone.
  if (c.ec != std::errc() || c.ptr != end) return 0;
  return static_cast<pid_t>(pid);
}

// A write killed half way leaves its temporary file; the next write of the same target removes those of
// writers that are gone. A live writer's file (this process's included) may still be in use.
void RemoveAbandonedTemporaries(const std::string& path) {
  const fs::path target(path);
  const std::string fileName = target.filename().string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  // The error_code forms do not throw on an unreadable folder; the loop just ends, since this
  // cleanup is optional.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t writer = WriterOf(name, fileName);
    if (writer == 0 || writer == ::getpid()) continue;
    // Signal 0 sends nothing and only checks that the process exists. Only ESRCH proves it is
    // gone; EPERM, for one, means it is alive under another user.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

// Writes `bytes` to a new file beside `path` and renames it over `path`. Returns 0 or the errno.
int WriteReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  RemoveAbandonedTemporaries(path);
  std::string temp;
  Fd fd(-1);
  for (int attempt = 0; attempt < 16 && fd.get() < 0; ++attempt) {
    temp = TempNameFor(path);
    // O_EXCL refuses a name that already exists instead of writing into another writer's file.
    // EEXIST leads to a fresh name, up to 16 times; any other error ends the write at once.
    fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0 && errno != EEXIST) return errno;
  }
  if (fd.get() < 0) return EEXIST;
  size_t done = 0;
  // write() may take only part of the data, so the loop continues from `done`. Empty content skips
  // it and still produces an empty file.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved first because unlink may overwrite it.
      const int error = errno;
      ::unlink(temp.c_str());
      return error;
    }
    done += static_cast<size_t>(n);
  }
  // Closing comes first, as it can still report a failed write, and then the rename is skipped.
  // Being in the same folder, both names are on one file system, where rename replaces the target
  // in one step.
  if (::close(fd.release()) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return error;
  }
  return 0;
}

std::string ParentFolder(std::string_view filePath) {
  return fs::path(std::string(filePath)).parent_path().string();
}

}  // namespace

std::string FileSystem::PersistentDataPath() { return host::Application::PersistentDataPath(); }

bool FileSystem::IsExistFile(std::string_view filePath) {
  std::error_code ec;
  const fs::file_status status = fs::status(std::string(filePath), ec);
  // Whatever exists and is no directory counts as a file; a failed status query counts as absent.
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool FileSystem::IsExistDirectory(std::string_view directoryPath) {
  std::error_code ec;
  return fs::is_directory(std::string(directoryPath), ec);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadFileBytes(std::string_view filePath) {
  int error = 0;
  auto bytes = ReadAll(std::string(filePath), error);
  if (!bytes) LogUtil::Error("[FS] Read file bytes error:" + Message(error, filePath));
  return bytes;
}

std::optional<std::string> FileSystem::ReadFile(std::string_view filePath) {
  const auto bytes = ReadFileBytes(filePath);
  // ReadFileBytes has already logged the failure.
  if (!bytes) return std::nullopt;
  return Util::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool FileSystem::WriteFile(std::string_view filePath, std::string_view content) {
  return WriteBytes(filePath, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

bool FileSystem::WriteBytes(std::string_view filePath, std::span<const uint8_t> content) {
  MakeDirectory(ParentFolder(filePath));
  // An empty path is refused here, since the temporary name made from it would be a real file in
  // the working directory.
  const int error = filePath.empty() ? ENOENT : WriteReplacing(std::string(filePath), content);
  if (error == 0) return true;
  LogUtil::Error("[FS] Write bytes error:" + Message(error, filePath));
  return false;
}

void FileSystem::MakeDirectory(std::string_view directoryPath) {
  if (directoryPath.empty()) {
    LogUtil::Error("[FS] Make directory error:The path is empty.");
    return;
  }
  if (IsExistDirectory(directoryPath)) return;
  std::error_code ec;
  // Missing parent folders are created too.
  fs::create_directories(std::string(directoryPath), ec);
  if (ec) LogUtil::Error("[FS] Make directory error:" + Message(ec, directoryPath));
}

void FileSystem::DeleteDirectory(std::string_view directoryPath) {
  // A missing directory is no error and logs nothing; the same holds for a missing file in
  // DeleteFile.
  if (!IsExistDirectory(directoryPath)) return;
  std::error_code ec;
  // Removes the directory with everything below it.
  fs::remove_all(std::string(directoryPath), ec);
  if (ec) LogUtil::Error("[FS] Delete directory error:" + Message(ec, directoryPath));
}

void FileSystem::DeleteFile(std::string_view filePath) {
  if (!IsExistFile(filePath)) return;
  std::error_code ec;
  fs::remove(std::string(filePath), ec);
  if (ec) LogUtil::Error("[FS] Delete file error:" + Message(ec, filePath));
}

void FileSystem::CopyFile(std::string_view srcPath, std::string_view dstPath) {
  if (!IsExistFile(srcPath)) {
    LogUtil::Error("[FS] Copy src file not found, src:" + std::string(srcPath));
    return;
  }
  MakeDirectory(ParentFolder(dstPath));
  const std::string dst(dstPath);
  if (!dst.empty()) RemoveAbandonedTemporaries(dst);
  const std::string temp = TempNameFor(dst);
  std::error_code ec;
  if (dst.empty()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (fs::copy_file(std::string(srcPath), temp, ec)) {
    fs::rename(temp, dst, ec);
  }
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    LogUtil::Error("[FS] Copy file error: " + Message(ec, dstPath));
  }
}

}  // namespace Match3
