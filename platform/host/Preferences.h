#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The host's small preferences store: ints, floats and texts by key, kept in memory and written to one
// file by Save (and by the frame loop's Shutdown). The file is read on first use. A save writes a
// temporary file of its own next to it and renames it over the old one, so a crash leaves the old or the
// new store, never a torn one. Several processes may share the store: a save takes a lock on it, reads
// the file again and applies only what this process set or removed since its last save, so no save drops
// another process's keys. A file with a damaged first line keeps its readable lines; the damaged file is
// copied to <file>.damaged and an error logged. A key holds one value of one type; reading it as another
// type gives the default.
class Preferences {
 public:
  Preferences() = delete;

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Number of keys held.
  static size_t Count();

  // Writes the store to its file; false (and an error on the host log) when the file cannot be written,
  // in which case the changes are kept for the next save. Afterwards the values held are the file's.
  static bool Save();

  // The store's file; <persistent data path>/preferences.txt (as it is when the store is first used)
  // until set. Setting a path drops the values in memory (unsaved changes are lost) and reads that file
  // on next use.
  static std::string FilePath();
  static void SetFilePath(std::string path);

  // Forgets the values in memory and the chosen path, without saving; for tests.
  static void Reset();
};

}  // namespace host
