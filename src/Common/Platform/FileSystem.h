#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Match3 {

// Whole-file and folder operations that never throw: every failure is written through LogUtil.Error
// ("[FS] ..." followed by the failure's message) and gives null or false. Files are written to a
// temporary file beside the target and renamed over it, so a failed write leaves the old file whole.
class FileSystem {
 public:
  FileSystem() = delete;

  static std::string PersistentDataPath();

  static bool IsExistFile(std::string_view filePath);
  static bool IsExistDirectory(std::string_view directoryPath);

  static std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view filePath);
  // The file as UTF-8 text; ill-formed bytes become U+FFFD, a byte-order mark stays as U+FEFF.
  static std::optional<std::string> ReadFile(std::string_view filePath);

  // `content` as it stands (UTF-8, no byte-order mark added).
  static bool WriteFile(std::string_view filePath, std::string_view content);
  // Makes the file's folder first; a folder that cannot be made is logged and the write still tried.
  static bool WriteBytes(std::string_view filePath, std::span<const uint8_t> content);

  static void MakeDirectory(std::string_view directoryPath);
  static void DeleteDirectory(std::string_view directoryPath);
  static void DeleteFile(std::string_view filePath);
  // Overwrites an existing destination; a missing source is logged and nothing is copied.
  static void CopyFile(std::string_view srcPath, std::string_view dstPath);
};

}  // namespace Match3
