// Reads arbitrary bytes as a package manifest and as a version text: whatever is accepted holds only
// plain names within the limits, and a manifest written back reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/packages/PackageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto version = packages::ParseVersionText(text)) {
    if (!packages::IsPlainToken(*version)) std::abort();
  }
  std::string error;
  auto manifest = packages::ParseManifest(text, "P", "", &error);
  if (!manifest) return 0;
  if (!packages::IsPlainToken(manifest->version) || manifest->files.size() > packages::kMaxManifestFiles)
    std::abort();
  for (const packages::ManifestFile& f : manifest->files) {
    if (!packages::IsPlainToken(f.name) || f.size > packages::kMaxFileBytes || f.sha256.size() != 64)
      std::abort();
  }
  auto again = packages::ParseManifest(packages::WriteManifest(*manifest), "P", manifest->version, &error);
  if (!again || !(*again == *manifest)) std::abort();
  return 0;
}
