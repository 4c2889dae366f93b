#include "platform/host/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"

namespace host {
namespace {

using Value = std::variant<int32_t, float, std::string>;

constexpr std::string_view kHeader = "preferences 1";

// Ordered by key, so that the file comes out the same for the same content.
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
  bool loaded = false;
  std::optional<std::string> path;
  Values values;
  // What this process set (a value) or removed (none) since its last save. A save re-reads the file and
  // applies only these, so it keeps what other processes saved meanwhile.
  std::map<std::string, std::optional<Value>, std::less<>> changes;
};

Store& S() {
  static Store store;
  return store;
}

// Fields are separated by single blanks, so blanks and line breaks inside keys and texts are escaped.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '0':
        out += '\0';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string FormatValue(const Value& v) {
  char buf[64];
  if (const auto* i = std::get_if<int32_t>(&v)) {
    auto r = std::to_chars(buf, buf + sizeof buf, *i);
    return "i " + std::string(buf, r.ptr);
  }
  if (const auto* f = std::get_if<float>(&v)) {
    // Shortest text that reads back as the same float, independent of the locale.
    auto r = std::to_chars(buf, buf + sizeof buf, *f);
    return "f " + std::string(buf, r.ptr);
  }
  return "s " + Escape(std::get<std::string>(v));
}

// One line: type letter, escaped key, value. Returns false for a line that does not follow the form.
bool ParseLine(std::string_view line, std::string& key, Value& value) {
  if (line.size() < 3 || line[1] != ' ') return false;
  char type = line[0];
  std::string_view rest = line.substr(2);
  size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return false;
  std::optional<std::string> k = Unescape(rest.substr(0, blank));
  if (!k) return false;
  std::string_view text = rest.substr(blank + 1);
  const char* end = text.data() + text.size();
  if (type == 'i') {
    int32_t i = 0;
    auto r = std::from_chars(text.data(), end, i);
    if (r.ec != std::errc() || r.ptr != end) return false;
    value = i;
  } else if (type == 'f') {
    float f = 0;
    auto r = std::from_chars(text.data(), end, f);
    if (r.ec != std::errc() || r.ptr != end) return false;
    value = f;
  } else if (type == 's') {
    std::optional<std::string> s = Unescape(text);
    if (!s) return false;
    value = std::move(*s);
  } else {
    return false;
  }
  key = std::move(*k);
  return true;
}

// The store file as read: its entries and what was wrong with it.
struct FileContent {
  enum class State { Missing, Unreadable, Good, Damaged };
  State state = State::Missing;
  Values values;
  size_t badLines = 0;
  std::string bytes;  // the file as it was, kept to set a damaged file aside
  std::string error;  // why it could not be read
};

FileContent ReadStoreFile(const std::string& path) {
  FileContent content;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      content.state = FileContent::State::Unreadable;
      content.error = std::strerror(errno);
    }
    return content;
  }
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      content.state = FileContent::State::Unreadable;
      content.error = std::strerror(errno);
      ::close(fd);
      return content;
    }
    if (n == 0) break;
    content.bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);

  content.state = FileContent::State::Good;
  std::string_view rest = content.bytes;
  bool first = true;
  while (!rest.empty() || first) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // A written line never ends in a carriage return (it is escaped), so one there comes from a copy
    // with other line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      if (line == kHeader) continue;
      // A damaged header: the lines that still read are kept, the first one among them.
      content.state = FileContent::State::Damaged;
    }
    if (line.empty()) continue;
    std::string key;
    Value value;
    if (ParseLine(line, key, value)) {
      content.values.insert_or_assign(std::move(key), std::move(value));
    } else {
      ++content.badLines;
    }
  }
  return content;
}

std::string TempNameFor(const std::string& path) {
  static std::atomic<uint64_t> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over `path`, so a
// reader sees the old or the new file, never a torn one. Returns an empty text or the reason it failed.
std::string WriteReplacing(const std::string& path, std::string_view bytes) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempNameFor(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return std::strerror(errno);
  }
  if (fd < 0) return std::strerror(EEXIST);
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return std::strerror(error);
  }
  return {};
}

// Temporary files of saves that never finished (their process was killed). Writers write only while
// they hold the store's lock, so under the lock every one of them is abandoned.
void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string name = path.filename().string();
  const std::string prefixes[] = {name + ".tmp", name + ".damaged.tmp"};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::error_code ignored;
    for (const std::string& prefix : prefixes) {
      if (entry.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ignored)) {
        std::filesystem::remove(it->path(), ignored);
        break;
      }
    }
  }
}

// An exclusive lock on the store among processes, held by its owner's life. Waits a bounded time for
// another process's save.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path) {
    const std::string lockPath = path + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      error_ = "cannot open " + lockPath + ": " + std::strerror(errno);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
        error_ = "cannot lock " + lockPath + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

std::string Format(const Values& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) {
    std::string v = FormatValue(value);
    text += v[0];
    text += ' ';
    text += Escape(key);
    text.append(v, 1);
    text += '\n';
  }
  return text;
}

// Copies a damaged file to <path>.damaged before it is replaced, so that nothing of it is lost for good.
void SetAside(const std::string& path, const FileContent& content) {
  const std::string aside = path + ".damaged";
  const std::string failed = WriteReplacing(aside, content.bytes);
  LogError("The preferences file " + path + " has a damaged first line; its " +
           std::to_string(content.values.size()) + " readable entries are kept" +
           (failed.empty() ? " and the file was copied to " + aside
                           : " but it could not be copied aside: " + failed));
}

// Under the store's lock: re-reads the file, applies `changes` and writes the result. The merged
// values, or none (and an error on the host log) when the store could not be written.
template <class Changes>
std::optional<Values> WriteMerged(const std::string& path, const Changes& changes) {
  std::error_code ec;
  const std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  StoreLock lock(path);
  if (!lock.held()) {
    LogError("Could not save the preferences to " + path + ": " + lock.error());
    return std::nullopt;
  }
  FileContent content = ReadStoreFile(path);
  if (content.state == FileContent::State::Unreadable) {
    // Writing over it would lose whatever it holds.
    LogError("Could not save the preferences to " + path + ": the file cannot be read: " + content.error);
    return std::nullopt;
  }
  if (content.state == FileContent::State::Damaged) SetAside(path, content);
  Values merged = std::move(content.values);
  for (const auto& [key, change] : changes) {
    if (change) {
      merged.insert_or_assign(key, *change);
    } else if (auto it = merged.find(key); it != merged.end()) {
      merged.erase(it);
    }
  }
  RemoveAbandonedTemporaries(file);
  const std::string failed = WriteReplacing(path, Format(merged));
  if (!failed.empty()) {
    LogError("Could not save the preferences to " + path + ": " + failed);
    return std::nullopt;
  }
  return merged;
}

void Load(Store& s) {
  // The file is fixed when it is read, so a later change of the persistent folder does not split the
  // store between two files.
  const std::string path = Preferences::FilePath();
  s.path = path;
  s.loaded = true;
  s.values.clear();
  s.changes.clear();
  FileContent content = ReadStoreFile(path);
  switch (content.state) {
    case FileContent::State::Missing:  // no store yet
      return;
    case FileContent::State::Unreadable:
      LogWarning("The preferences file cannot be read: " + path + ": " + content.error);
      return;
    case FileContent::State::Damaged: {
      // Repaired at once: the damaged file is set aside and its readable entries written back. This
      // writes nothing that was not in the file.
      const std::map<std::string, std::optional<Value>, std::less<>> none;
      std::optional<Values> repaired = WriteMerged(path, none);
      if (!repaired)
        LogError("The preferences file " + path + " has a damaged first line; its " +
                 std::to_string(content.values.size()) + " readable entries are kept");
      s.values = repaired ? std::move(*repaired) : std::move(content.values);
      return;
    }
    case FileContent::State::Good:
      s.values = std::move(content.values);
      if (content.badLines)
        LogWarning("Skipped " + std::to_string(content.badLines) + " unreadable lines of " + path);
      return;
  }
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) Load(s);
  return s;
}

template <class T>
const T* Find(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
  Store& s = Loaded();
  s.changes.insert_or_assign(std::string(key), value);
  s.values.insert_or_assign(std::string(key), std::move(value));
}

void Remove(Store& s, std::string_view key) {
  s.changes.insert_or_assign(std::string(key), std::nullopt);
  auto it = s.values.find(key);
  if (it != s.values.end()) s.values.erase(it);
}

}  // namespace

void Preferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) { return Loaded().values.count(key) != 0; }

void Preferences::DeleteKey(std::string_view key) { Remove(Loaded(), key); }

void Preferences::DeleteAll() {
  // Removes the keys this process knows of; keys that another process saved unseen stay.
  Store& s = Loaded();
  while (!s.values.empty()) Remove(s, s.values.begin()->first);
}

size_t Preferences::Count() { return Loaded().values.size(); }

bool Preferences::Save() {
  Store& s = Loaded();
  std::optional<Values> merged = WriteMerged(FilePath(), s.changes);
  if (!merged) return false;  // the changes stay for the next save
  s.values = std::move(*merged);
  s.changes.clear();
  return true;
}

std::string Preferences::FilePath() {
  const Store& s = S();
  return s.path ? *s.path : Application::PersistentDataPath() + "/preferences.txt";
}

void Preferences::SetFilePath(std::string path) {
  Store& s = S();
  s.path = std::move(path);
  s.loaded = false;
  s.values.clear();
  s.changes.clear();
}

void Preferences::Reset() { S() = Store{}; }

}  // namespace host
