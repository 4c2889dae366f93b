// Reads an arbitrary preferences file: whatever it keeps is written back in a form that reads back to
// the same store (saving twice gives the same bytes).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/HostLog.h"
#include "platform/host/Preferences.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string& Path() {
  static const std::string path = "/tmp/m3-fuzz-preferences-" + std::to_string(getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    host::SetLogSink([](host::LogType, std::string_view) {});
    std::atexit([] { unlink(Path().c_str()); });
    return true;
  }();
  (void)quiet;
  std::ofstream(Path(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  host::Preferences::SetFilePath(Path());
  host::Preferences::Count();
  if (!host::Preferences::Save()) std::abort();
  std::string first = ReadAll(Path());
  host::Preferences::SetFilePath(Path());
  if (!host::Preferences::Save()) std::abort();
  if (ReadAll(Path()) != first) std::abort();
  return 0;
}
