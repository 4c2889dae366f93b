#pragma once

namespace velmora::game::aot {

class PackageNames {
 public:
  static constexpr const char* Default = "DefaultPackage";
};

// Preference keys of the version records; a package other than the default one prefixes them with its
// name and "_".
class PatchConfigKeys {
 public:
  static constexpr const char* LAST_RES_VERSION = "LAST_RES_VERSION";
  static constexpr const char* IS_LAST_RES_LOCAL = "IS_LAST_RES_LOCAL";
  // The last server version whose game modules loaded; empty when that was the built-in one. Its cached
  // files are kept until a newer version has loaded, so there is always a version to fall back to.
  static constexpr const char* LOADED_RES_VERSION = "LOADED_RES_VERSION";
  // A server version whose game modules failed to load; it is not taken from the server again.
  static constexpr const char* REFUSED_RES_VERSION = "REFUSED_RES_VERSION";
};

// Notifications posted by the patch operation and the commands it observes on the boot message bus.
class PatchMsgDefine {
 public:
  // string: the entered state's type name.
  static constexpr const char* STATE_CHANGE = "Patch.StatesChange";
  // int32 file count, int64 byte count.
  static constexpr const char* FOUND_UPDATE_FILES = "Patch.FoundUpdateFiles";
  // int32 total files, int32 downloaded files, float downloaded share of the bytes.
  static constexpr const char* DOWNLOAD_PROGRESS_UPDATE = "Patch.DownloadProgressUpdate";
  // string file name, string error text.
  static constexpr const char* WEB_FILE_DOWNLOAD_FAILED = "Patch.WebFileDownloadFailed";
  // string error text.
  static constexpr const char* MANIFEST_UPDATE_FAILED = "Patch.ManifestUpdateFailed";
  // No arguments: the built-in resources could not be used either.
  static constexpr const char* INITIALIZE_FAILED = "Patch.InitializeFailed";
  static constexpr const char* VERSION_UPDATE_FAILED = "Patch.PackageVersionUpdateFailed";

  static constexpr const char* TRY_INITIALIZE = "Patch.TryInitialize";
  static constexpr const char* UPDATE_PACKAGE_VERSION = "Patch.UpdatePackageVersion";
  static constexpr const char* UPDATE_PACKAGE_MANIFEST = "Patch.UpdatePackageManifest";
  static constexpr const char* DOWNLOAD = "Patch.Download";
  static constexpr const char* BEGIN_DOWNLOAD = "Patch.BeginDownload";
};

}  // namespace velmora::game::aot
