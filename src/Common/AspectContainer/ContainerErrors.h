#pragma once

#include <stdexcept>
#include <string>

namespace marlo::container {

// An object looked up as a type it is not.
class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An operation that needs an object that is not there (a state outside a machine, a null read as a value).
class NullReferenceError : public std::logic_error {
 public:
  NullReferenceError() : std::logic_error("Object reference not set to an instance of an object.") {}
  using std::logic_error::logic_error;
};

}  // namespace marlo::container
