#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Common/AspectContainer/ContainerErrors.h"
#include "Common/AspectContainer/IAspect.h"
#include "Common/AspectContainer/TypeName.h"

namespace marlo::container {

// Holds aspects under string keys, in insertion order. A null key stands for the simple name of the type
// argument. The container owns its aspects.
class IContainer {
 public:
  virtual ~IContainer() = default;

  // Creates a T and adds it. Fails with std::invalid_argument when the key is taken.
  template <class T>
  T* AddAspect(const std::optional<std::string>& key) {
    return AddAspectUnder<T>(std::make_unique<T>(), KeyOf<T>(key));
  }
  template <class T>
  T* AddAspect() {
    return AddAspectUnder<T>(std::make_unique<T>(), SimpleTypeName<T>());
  }

  // Adds the aspect. Fails with std::invalid_argument when the key is taken; the aspect is then dropped.
  template <class T>
  T* AddAspect(std::unique_ptr<T> aspect, const std::optional<std::string>& key) {
    return AddAspectUnder<T>(std::move(aspect), KeyOf<T>(key));
  }
  template <class T>
  T* AddAspect(std::unique_ptr<T> aspect) {
    return AddAspectUnder<T>(std::move(aspect), SimpleTypeName<T>());
  }

  // The aspect under the key as a T; null when the key is absent, InvalidCastError when it is not a T.
  template <class T>
  T* GetAspect(const std::optional<std::string>& key) const {
    return GetAspectUnder<T>(KeyOf<T>(key));
  }
  template <class T>
  T* GetAspect() const {
    return GetAspectUnder<T>(SimpleTypeName<T>());
  }

  // The aspects in insertion order.
  virtual const std::vector<IAspect*>& Aspects() const = 0;

  template <class T>
  static std::string KeyOf(const std::optional<std::string>& key) {
    return key.has_value() ? *key : SimpleTypeName<T>();
  }

 protected:
  // The one overridable add: every AddAspect form ends here with the key resolved.
  virtual void AddAspectCore(std::unique_ptr<IAspect> aspect, const std::string& key) = 0;
  virtual IAspect* FindAspect(const std::string& key) const = 0;

 private:
  // The forms without a key spell the type's name out rather than passing an empty optional, which GCC 12
  // reports as a use of uninitialised memory at -O3.
  template <class T>
  T* AddAspectUnder(std::unique_ptr<T> aspect, const std::string& key) {
    static_assert(std::is_base_of_v<IAspect, T>, "aspects implement IAspect");
    T* raw = aspect.get();
    AddAspectCore(std::move(aspect), key);
    return raw;
  }
  template <class T>
  T* GetAspectUnder(const std::string& key) const {
    IAspect* found = FindAspect(key);
    if (found == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (typed == nullptr) {
      throw InvalidCastError("Unable to cast object of type '" + SimpleTypeName(typeid(*found)) +
                             "' to type '" + SimpleTypeName<T>() + "'.");
    }
    return typed;
  }
};

}  // namespace marlo::container
