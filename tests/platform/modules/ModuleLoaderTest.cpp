#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageFormat.h"

namespace {

using modules::MetadataMode;
using modules::MetadataResult;
using modules::ModuleLoader;
using modules::ModuleLoadError;
using modules::ModuleMetadata;

std::vector<uint8_t> fileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class F>
F* symbol(const char* module, const char* name) {
  return reinterpret_cast<F*>(ModuleLoader::FindSymbol(module, name));
}

TEST(ModuleLoader, LoadsVerifiedModulesInOrderAndAModuleCannotUseALaterOne) {
  const auto first = fileBytes(M3_TEST_MODULE_FIRST);
  const auto needsFirst = fileBytes(M3_TEST_MODULE_NEEDS_FIRST);
  const auto later = fileBytes(M3_TEST_MODULE_LATER);
  const auto needsLater = fileBytes(M3_TEST_MODULE_NEEDS_LATER);
  ASSERT_FALSE(first.empty());

  // Wrong hash: refused before anything is mapped.
  EXPECT_THROW(ModuleLoader::LoadModule("first", first, packages::Sha256Hex(later)), ModuleLoadError);
  EXPECT_FALSE(ModuleLoader::IsLoaded("first"));

  ModuleLoader::LoadModule("first", first, packages::Sha256Hex(first));
  ModuleLoader::LoadModule("needs_first", needsFirst, packages::Sha256Hex(needsFirst));
  auto* needsFirstValue = symbol<int()>("needs_first", "m3_test_needs_first_value");
  ASSERT_NE(needsFirstValue, nullptr);
  EXPECT_EQ(needsFirstValue(), 8);

  // A module whose dependency comes later in the list fails, and loads once the dependency is there.
  EXPECT_THROW(ModuleLoader::LoadModule("needs_later", needsLater, packages::Sha256Hex(needsLater)),
               ModuleLoadError);
  ModuleLoader::LoadModule("later", later, packages::Sha256Hex(later));
  std::string upper = packages::Sha256Hex(needsLater);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ModuleLoader::LoadModule("needs_later", needsLater, upper);
  EXPECT_EQ(symbol<int()>("needs_later", "m3_test_needs_later_value")(), 42);

  EXPECT_EQ(ModuleLoader::LoadedModules(),
            (std::vector<std::string>{"first", "needs_first", "later", "needs_later"}));
  // A second load of a name, an empty name, bytes that are no module: refused, nothing changes.
  EXPECT_THROW(ModuleLoader::LoadModule("first", first, packages::Sha256Hex(first)), ModuleLoadError);
  EXPECT_THROW(ModuleLoader::LoadModule("", first, packages::Sha256Hex(first)), ModuleLoadError);
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'E', 'L', 'F'};
  EXPECT_THROW(ModuleLoader::LoadModule("junk", junk, packages::Sha256Hex(junk)), ModuleLoadError);
  EXPECT_EQ(ModuleLoader::LoadedModules().size(), 4u);
  EXPECT_EQ(ModuleLoader::FindSymbol("junk", "anything"), nullptr);
}

size_t openDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(ModuleLoader, RefusedLoadsLeaveNoDescriptorAndAnyFileNameLoads) {
  const auto first = fileBytes(M3_TEST_MODULE_FIRST);
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'E', 'L', 'F'};
  const size_t before = openDescriptors();
  EXPECT_THROW(ModuleLoader::LoadModule("fd.junk", junk, packages::Sha256Hex(junk)), ModuleLoadError);
  EXPECT_THROW(ModuleLoader::LoadModule("fd.first", first, packages::Sha256Hex(junk)), ModuleLoadError);
  EXPECT_EQ(openDescriptors(), before);

  // A file name near the system's longest still loads; only the memory file's label is cut.
  const std::string longName = std::string(250, 'm') + ".dll";
  ModuleLoader::LoadModule(longName, first, packages::Sha256Hex(first));
  EXPECT_TRUE(ModuleLoader::IsLoaded(longName));
  EXPECT_NE(symbol<int()>(longName.c_str(), "m3_test_first_value"), nullptr);
  // A loaded module keeps its descriptor for the rest of the process.
  EXPECT_EQ(openDescriptors(), before + 1);
}

TEST(ModuleLoader, MetadataIsRecordedOnceAndBrokenImagesAreRefused) {
  ModuleLoader::ResetMetadataForTests();
  const ModuleMetadata core{"Core.dll", {"List<int>", "Map<string,int>"}, MetadataMode::SuperSet};
  const auto image = core.Encode();
  EXPECT_EQ(ModuleLoader::LoadSupplementaryMetadata(image, MetadataMode::SuperSet), MetadataResult::Ok);
  EXPECT_EQ(ModuleLoader::LoadSupplementaryMetadata(image, MetadataMode::SuperSet),
            MetadataResult::AlreadyLoaded);
  const ModuleMetadata* found = ModuleLoader::FindMetadata("Core.dll");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->entries, core.entries);

  const auto other = ModuleMetadata{"Other.dll", {}, MetadataMode::Consistent}.Encode();
  EXPECT_EQ(ModuleLoader::LoadSupplementaryMetadata(other, static_cast<MetadataMode>(9)),
            MetadataResult::InvalidMode);
  std::vector<std::vector<uint8_t>> broken = {{}, {'M', '3', 'M', 'D'}, other, other, other, other};
  broken[2][0] = 'X';                      // magic
  broken[3][4] = 2;                        // version
  broken[4].push_back(0);                  // trailing byte
  broken[5].resize(broken[5].size() - 1);  // cut short
  broken.push_back(image);
  broken.back()[5 + 2 + 8] = 0xff;  // an entry count far beyond the bytes
  for (const auto& bytes : broken) {
    EXPECT_EQ(ModuleLoader::LoadSupplementaryMetadata(bytes, MetadataMode::SuperSet),
              MetadataResult::BadImageFormat);
  }
  EXPECT_EQ(ModuleLoader::FindMetadata("Other.dll"), nullptr);
  EXPECT_STREQ(modules::ToString(MetadataResult::AlreadyLoaded), "AlreadyLoaded");
  EXPECT_STREQ(modules::ToString(MetadataMode::SuperSet), "SuperSet");
  ModuleLoader::ResetMetadataForTests();
}

}  // namespace
