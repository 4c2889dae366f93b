#include "platform/host/Preferences.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"

namespace host {
namespace {

using Value = std::variant<int32_t, float, std::string>;

constexpr std::string_view kHeader = "preferences 1";

struct Store {
  bool loaded = false;
  std::optional<std::string> path;
  // Ordered by key, so that the file comes out the same for the same content.
  std::map<std::string, Value, std::less<>> values;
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

void Load(Store& s) {
  // The file is fixed when it is read, so a later change of the persistent folder does not split the
  // store between two files.
  s.path = Preferences::FilePath();
  s.loaded = true;
  s.values.clear();
  std::ifstream in(Preferences::FilePath(), std::ios::binary);
  if (!in) return;  // no store yet
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    LogWarning("The preferences file is not in a known form and was ignored: " + Preferences::FilePath());
    return;
  }
  size_t bad = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string key;
    Value value;
    if (ParseLine(line, key, value)) {
      s.values.insert_or_assign(std::move(key), std::move(value));
    } else {
      ++bad;
    }
  }
  if (bad) LogWarning("Skipped " + std::to_string(bad) + " unreadable lines of " + Preferences::FilePath());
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
  Loaded().values.insert_or_assign(std::string(key), std::move(value));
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

void Preferences::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) s.values.erase(it);
}

void Preferences::DeleteAll() { Loaded().values.clear(); }
size_t Preferences::Count() { return Loaded().values.size(); }

bool Preferences::Save() {
  Store& s = Loaded();
  std::ostringstream text;
  text << kHeader << '\n';
  for (const auto& [key, value] : s.values) {
    std::string v = FormatValue(value);
    text << v[0] << ' ' << Escape(key) << v.substr(1) << '\n';
  }
  std::string body = text.str();

  std::filesystem::path path(FilePath());
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    LogError("Could not save the preferences to " + path.string());
  }
  return ok;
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
}

void Preferences::Reset() { S() = Store{}; }

}  // namespace host
