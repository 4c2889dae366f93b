/*
 * Builds content paths, fetches a URL while blocking the calling thread, and computes MD5 digests
 * and file sizes. Files and streams are hashed through one chunked reader, text in a single
 * update. The fetch drives a curl multi handle in a polling loop: callbacks append the body
 * straight into the request that is returned and keep the latest status line, and after the loop
 * the transfer outcome and the HTTP status decide the result.
 */
#include "Common/Utils/FileUtils.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"

namespace {

// One running digest: call Update as often as needed, then Hex once, because finalizing ends the
// context's calculation.
class Md5 {
 public:
  Md5() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (ctx_ == nullptr || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1)
      throw std::runtime_error("MD5 is not available");
  }
  void Update(const void* data, size_t size) {
    if (EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw std::runtime_error("MD5 failed");
  }
  std::string Hex(bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1) throw std::runtime_error("MD5 failed");
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
      // The high four bits come first, so the byte 0x3F gives "3F" or "3f".
      out += digits[digest[i] >> 4];
      out += digits[digest[i] & 15];
    }
    return out;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx_;
};

std::string HexDigest(std::istream& in, bool upper) {
  Md5 md5;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    // A read that meets the end sets the fail bit but still reports the bytes it got, so the last,
    // partial chunk is hashed before the loop stops.
    if (in.gcount() > 0) md5.Update(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw std::system_error(std::make_error_code(std::errc::io_error), "reading the stream");
  return md5.Hex(upper);
}

// What the body callback needs, plus a flag that lets the fetch tell an oversized reply from other
// transfer failures.
struct Download {
  FileRequest* request;
  size_t maxBytes;
  bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  std::vector<uint8_t>& body = download->request->data;
  // The right side is the room left, and min keeps the unsigned subtraction from wrapping. With a
  // limit of 100 and 90 bytes held, a piece of 10 fits and one of 11 is refused.
  if (size * count > download->maxBytes - std::min(download->maxBytes, body.size())) {
    // Returning less than was given makes the transfer fail.
    download->tooLarge = true;
    return 0;
  }
  body.insert(body.end(), data, data + size * count);
  return size * count;
}

// Keeps the status line of the last response, which names an HTTP error status.
size_t KeepStatusLine(char* data, size_t size, size_t count, void* user) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    *static_cast<std::string*>(user) = std::string(line);
  }
  return size * count;
}

void StartCurl() {
  static std::once_flag once;
  // Global setup must precede other curl use; call_once makes concurrent first callers wait until
  // it has finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string FileUtils::GetStreamingAssetsLoadPath(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  return host::Application::StreamingAssetsPath() + "/" + std::string(name);
}

std::string FileUtils::GetAssetBundleLoadPath(std::string_view name) {
  return host::Application::StreamingAssetsPath() + "/" + ASSET_BUNDLE_PATH + "/" + std::string(name);
}

FileRequest FileUtils::RequestFileRuntime(std::string_view url, int timeoutSeconds, int maxWaits,
                                          size_t maxReplyBytes) {
  FileRequest request;
  Download download{&request, maxReplyBytes};
  request.url = std::string(url);
  StartCurl();
  std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
  if (easy == nullptr || multi == nullptr) {
    request.isDone = true;
    request.result = FileRequest::Result::ConnectionError;
    request.error = "the request could not be created";
  } else {
    char errorText[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &statusLine);
    curl_multi_add_handle(multi.get(), e);

    CURLcode outcome = CURLE_OK;
    // Each pass moves the transfer on without blocking, then drains the finished messages.
    // Completion is tested before the limit, so a transfer that ends on the last pass still
    // counts; with maxWaits 0 there is one pass and no sleep.
    for (int waits = 0;; ++waits) {
      int running = 0;
      curl_multi_perform(multi.get(), &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
        if (msg->msg == CURLMSG_DONE) {
          request.isDone = true;
          outcome = msg->data.result;
        }
      }
      if (request.isDone) break;
      if (waits >= maxWaits) {
        host::LogWarning("LoadFileRuntime 失败.读取超时");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This also runs for an abandoned request, which can therefore carry a status while isDone is
    // false and result is still InProgress.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &request.responseCode);
    if (request.isDone) {
      if (outcome != CURLE_OK) {
        request.result = FileRequest::Result::ConnectionError;
        if (download.tooLarge) {
          request.error = "the reply is larger than " + std::to_string(maxReplyBytes) + " bytes";
        } else {
          // Curl may leave the buffer empty, in which case the general text for the code is used.
          request.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(outcome);
        }
      } else if (request.responseCode >= 400) {
        // Curl is not told to fail on HTTP errors, so a 404 arrives here with CURLE_OK and its
        // body kept.
        request.result = FileRequest::Result::ProtocolError;
        request.error = statusLine.empty() ? "HTTP/1.1 " + std::to_string(request.responseCode) : statusLine;
      } else {
        request.result = FileRequest::Result::Success;
      }
    }
    // The easy handle has to leave the multi handle before either is cleaned up; this also drops a
    // transfer still running.
    curl_multi_remove_handle(multi.get(), e);
  }
  if (!request.error.empty())
    host::LogWarning("LoadFileRuntime " + request.url + " 失败.request.error = " + request.error);
  return request;
}

std::string FileUtils::ComputeFileMD5(std::string_view path) {
  std::error_code ec;
  // A directory can open as a stream on some platforms and fail only when read, so it is refused
  // beforehand.
  if (std::filesystem::is_directory(std::string(path), ec))
    throw std::system_error(EISDIR, std::generic_category(), "cannot read '" + std::string(path) + "'");
  // Opening a stream need not set errno, so an old value is cleared first and ENOENT stands in if
  // it stays 0.
  errno = 0;
  std::ifstream in(std::string(path), std::ios::binary);
  if (!in) {
    const int error = errno != 0 ? errno : ENOENT;
    throw std::system_error(error, std::generic_category(), "cannot open '" + std::string(path) + "'");
  }
  return HexDigest(in, true);
}

std::string FileUtils::ComputeFileMD5(std::istream& fs) { return HexDigest(fs, true); }

std::string FileUtils::GetMD5WithString(std::string_view sDataIn) {
  Md5 md5;
  md5.Update(sDataIn.data(), sDataIn.size());
  return md5.Hex(false);
}

int64_t FileUtils::ComputeFileSize(std::string_view path) {
  return static_cast<int64_t>(std::filesystem::file_size(std::string(path)));
}
