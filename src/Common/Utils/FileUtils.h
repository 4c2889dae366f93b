#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The outcome of a runtime file request.
struct FileRequest {
  enum class Result : int32_t { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3 };

  std::string url;
  Result result = Result::InProgress;
  bool isDone = false;
  // The HTTP status, 0 when no response arrived.
  long responseCode = 0;
  // Empty on success; the transfer failure, or the status line of an HTTP error status.
  std::string error;
  // What was downloaded (also the body of an error response).
  std::vector<uint8_t> data;

  std::string text() const { return std::string(data.begin(), data.end()); }
};

// Content-folder paths, digests, file sizes and a blocking file fetch. Failures reach the caller, except
// the fetch's, which are reported in its result and as warnings in the host's log.
class FileUtils {
 public:
  FileUtils() = delete;

  static constexpr const char* ASSETS_LOAD_PREFIX = "assets.resourcesbase.";
  static constexpr const char* ASSET_BUNDLE_PATH = "AssetBundles";

  // The read-only content folder, "/" and `name` with one leading "/" removed.
  static std::string GetStreamingAssetsLoadPath(std::string_view name);
  static std::string GetAssetBundleLoadPath(std::string_view name);

  // The largest reply RequestFileRuntime keeps, so that a server cannot exhaust memory.
  static constexpr size_t kMaxReplyBytes = size_t{64} << 20;

  // GETs `url` (http or https only) and waits for it, sleeping 1 ms at a time, for up to `maxWaits`
  // sleeps; a request still running then is abandoned with a warning. A reply beyond `maxReplyBytes`
  // ends the request as a connection error.
  static FileRequest RequestFileRuntime(std::string_view url, int timeoutSeconds = 5, int maxWaits = 5000,
                                        size_t maxReplyBytes = kMaxReplyBytes);

  // 32 upper-case hexadecimal digits; throws std::system_error for a missing or unreadable file.
  static std::string ComputeFileMD5(std::string_view path);
  // The same for a stream, from its current position to its end.
  static std::string ComputeFileMD5(std::istream& fs);
  // 32 lower-case hexadecimal digits of the text's UTF-8 bytes.
  static std::string GetMD5WithString(std::string_view sDataIn);
  // Throws std::filesystem::filesystem_error for a missing file.
  static int64_t ComputeFileSize(std::string_view path);
};
