/*
 * Loads native modules from bytes in memory and keeps a separate list of supplementary metadata,
 * both for the whole process. LoadModule checks the bytes against the expected hash, copies them
 * to a sealed memory file, checks that copy again and maps it with dlopen; FindSymbol then looks
 * names up through the stored handle. Metadata goes through ModuleMetadata::Decode before it is
 * listed. Neither list has a lock, so callers must keep changes from overlapping with other use.
 */
#include "platform/modules/ModuleLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/packages/PackageFormat.h"

namespace modules {

namespace {

constexpr char kMagic[4] = {'M', '3', 'M', 'D'};
// Decode accepts this value alone, so bytes written under another number are refused.
constexpr uint8_t kVersion = 1;

struct LoadedModule {
  std::string name;
  int fd = -1;
  void* handle = nullptr;
};

std::vector<ModuleMetadata>& metadata() {
  static std::vector<ModuleMetadata> list;
  return list;
}

// Modules are never unloaded and their descriptors never closed, so this lives as long as the process.
std::vector<LoadedModule>& loaded() {
  static auto* list = new std::vector<LoadedModule>();
  return *list;
}

const LoadedModule* findLoaded(std::string_view name) {
  for (const LoadedModule& m : loaded()) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

// Low byte first, whatever the machine's own order: 0x0102 is written as 02 01.
void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void putText(std::vector<uint8_t>& out, const std::string& text) {
  // The length prefix has 16 bits; a longer text would wrap its length and make everything after
  // it unreadable, so it throws instead.
  if (text.size() > std::numeric_limits<uint16_t>::max()) throw std::length_error("metadata text too long");
  putU16(out, static_cast<uint16_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the encoded fields in order. Each read checks what is left before touching the bytes, so
// pos_ stays within the span and left() cannot wrap below zero. After a false result the reader
// should be dropped, as text() may already have passed the length.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool u8(uint8_t& v) {
    if (left() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool u16(uint16_t& v) {
    if (left() < 2) return false;
    v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (left() < 4) return false;
    v = 0;
    // Goes from the highest byte down to undo the low-byte-first order: 01 02 00 00 gives 2 * 256
    // + 1 = 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return true;
  }
  bool text(std::string& out) {
    uint16_t n = 0;
    if (!u16(n) || left() < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Compares without regard to letter case, so an expected hash may be written in either. The casts
// matter because tolower is undefined for negative char values.
bool sameHex(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Call it straight after the failing system call, since a later one may overwrite errno.
std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A descriptor closed when it goes out of scope unless it was handed on, so no refused load leaves one open.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // The source is left at -1, so just one of the two closes the descriptor.
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// The system refuses a memory file label longer than this (the terminating zero not counted).
constexpr size_t kMaxLabel = 249;

// Writes the bytes to a sealed in-memory file.
Descriptor sealedCopy(std::string_view name, std::span<const uint8_t> bytes) {
  // The label only names the file in the process's descriptor listing: a long name is cut, not refused.
  std::string label = "module:" + std::string(name);
  // The prefix takes 7 characters, so up to 242 characters of the name are kept.
  if (label.size() > kMaxLabel) label.resize(kMaxLabel);
  // Without MFD_ALLOW_SEALING the seals below would be refused; MFD_CLOEXEC keeps the file from
  // programs the process starts.
  Descriptor file(memfd_create(label.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
  const int fd = file.get();
  if (fd < 0) throw ModuleLoadError(errnoText("cannot make the module's memory file"));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, hence the loop. Zero counts as a failure because
    // retrying it could loop forever.
    if (n <= 0) throw ModuleLoadError(errnoText("cannot write the module's memory file"));
    done += static_cast<size_t>(n);
  }
  // The first three seals fix the size and the contents; the last one fixes the set of seals
  // itself.
  if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    throw ModuleLoadError(errnoText("cannot seal the module's memory file"));
  }
  return file;
}

// The hash of what the sealed file holds, read back through the descriptor.
std::string sealedHash(int fd, size_t size) {
  // mmap refuses a length of zero, so an empty file is hashed without mapping.
  if (size == 0) return packages::Sha256Hex(std::span<const uint8_t>());
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) throw ModuleLoadError(errnoText("cannot read the module's memory file"));
  const std::string hash =
      packages::Sha256Hex(std::span<const uint8_t>{static_cast<const uint8_t*>(map), size});
  munmap(map, size);
  return hash;
}

}  // namespace

const char* ToString(MetadataMode mode) {
  switch (mode) {
    case MetadataMode::Consistent:
      return "Consistent";
    case MetadataMode::SuperSet:
      return "SuperSet";
  }
  // Reached only by a value outside the enum, which a cast can produce.
  return "Unknown";
}

const char* ToString(MetadataResult result) {
  switch (result) {
    case MetadataResult::Ok:
      return "Ok";
    case MetadataResult::BadImageFormat:
      return "BadImageFormat";
    case MetadataResult::AlreadyLoaded:
      return "AlreadyLoaded";
    case MetadataResult::InvalidMode:
      return "InvalidMode";
  }
  return "Unknown";
}

// Layout: magic, version byte, module name, 32-bit entry count, then the entries, each text after
// its 16-bit length. Module "A" with the one entry "b" takes 4 + 1 + 3 + 4 + 3 = 15 bytes. The
// mode is not written; the loader sets it from its argument.
std::vector<uint8_t> ModuleMetadata::Encode() const {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  out.push_back(kVersion);
  putText(out, module);
  const uint32_t count = static_cast<uint32_t>(entries.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
  for (const std::string& e : entries) putText(out, e);
  return out;
}

bool ModuleMetadata::Decode(std::span<const uint8_t> bytes, ModuleMetadata& out) {
  if (bytes.size() < 5 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
  Reader r(bytes.subspan(4));
  uint8_t version = 0;
  ModuleMetadata m;
  uint32_t count = 0;
  // The order of these tests is the order of the fields, as each read moves the reader on.
  if (!r.u8(version) || version != kVersion || !r.text(m.module) || m.module.empty() || !r.u32(count))
    return false;
  // Every entry takes at least its two length bytes: a count beyond that is a broken image.
  if (count > r.left() / 2) return false;
  m.entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::string e;
    if (!r.text(e)) return false;
    m.entries.push_back(std::move(e));
  }
  // Bytes left over after the last entry make the image invalid too.
  if (r.left() != 0) return false;
  // The caller's object is assigned only here, so a refused image leaves it as it was.
  out = std::move(m);
  return true;
}

MetadataResult ModuleLoader::LoadSupplementaryMetadata(std::span<const uint8_t> bytes, MetadataMode mode) {
  if (mode != MetadataMode::Consistent && mode != MetadataMode::SuperSet) return MetadataResult::InvalidMode;
  ModuleMetadata m;
  if (!ModuleMetadata::Decode(bytes, m)) return MetadataResult::BadImageFormat;
  // The first metadata for a module stays: a second load is refused even with another mode or
  // other entries.
  if (FindMetadata(m.module) != nullptr) return MetadataResult::AlreadyLoaded;
  m.mode = mode;
  metadata().push_back(std::move(m));
  return MetadataResult::Ok;
}

// The pointer leads into the list itself, so it holds only until metadata is next added or reset.
const ModuleMetadata* ModuleLoader::FindMetadata(std::string_view module) {
  for (const ModuleMetadata& m : metadata()) {
    if (m.module == module) return &m;
  }
  return nullptr;
}

// Either the module ends up listed or ModuleLoadError tells why a check or a system call failed.
// The name is tested before any hashing, and a refused load leaves the name free for another try.
void ModuleLoader::LoadModule(std::string_view name, std::span<const uint8_t> bytes,
                              std::string_view expectedSha256) {
  if (name.empty()) throw ModuleLoadError("a module needs a name");
  const std::string label(name);
  if (findLoaded(name) != nullptr) throw ModuleLoadError("module " + label + " is loaded already");
  if (!sameHex(packages::Sha256Hex(bytes), expectedSha256)) {
    throw ModuleLoadError("module " + label + " does not match its expected hash");
  }
  Descriptor file = sealedCopy(name, bytes);
  // The sealed copy can no longer change: what is checked here is what gets mapped.
  if (!sameHex(sealedHash(file.get(), bytes.size()), expectedSha256)) {
    throw ModuleLoadError("module " + label + " changed while it was copied");
  }
  // dlopen wants a path, and this one reaches the memory file through its descriptor. Keeping the
  // descriptor open afterwards also keeps its number from being reused, so no later module gets
  // the same path.
  const std::string path = "/proc/self/fd/" + std::to_string(file.get());
  // Room is made now so that the list need not grow once the module is mapped.
  loaded().reserve(loaded().size() + 1);
  // Clears an older error, so that the text read after a failure belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_GLOBAL offers
  // the module's symbols to modules loaded later. The module's initializers run inside this call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw ModuleLoadError("module " + label +
                          " cannot be loaded: " + (why != nullptr ? why : "unknown error"));
  }
  // release() hands the descriptor to the list; otherwise it would be closed on return.
  loaded().push_back({label, file.release(), handle});
}

bool ModuleLoader::IsLoaded(std::string_view name) { return findLoaded(name) != nullptr; }

std::vector<std::string> ModuleLoader::LoadedModules() {
  std::vector<std::string> names;
  for (const LoadedModule& m : loaded()) names.push_back(m.name);
  return names;
}

// Null stands for an unloaded module, a null symbol name and a symbol not found alike. The search
// also covers the libraries the module depends on.
void* ModuleLoader::FindSymbol(std::string_view module, const char* symbol) {
  const LoadedModule* m = findLoaded(module);
  if (m == nullptr || symbol == nullptr) return nullptr;
  return dlsym(m->handle, symbol);
}

// Loaded modules stay as they are; pointers from FindMetadata become invalid.
void ModuleLoader::ResetMetadataForTests() { metadata().clear(); }

}  // namespace modules
