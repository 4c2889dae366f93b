/*
 * Keeps a most-recent-first list of input modules and sends every switch request to the front one.
 * Each entry carries a number given when it is first listed, and a TouchRestore stores that
 * number, so a later Restore can tell the same listing from a new one. The list is shared static
 * state without a lock.
 */
#include "Common/Input/Toucher.h"

#include <algorithm>

namespace Match3 {

// A null entry at the front stands for "none is current" and is listed at most once, like the modules.
std::vector<Toucher::Entry>& Toucher::List() {
  static std::vector<Entry> inputMouldles;
  return inputMouldles;
}

uint64_t Toucher::ListingOf(const IInputMouldle* module) {
  for (const Entry& e : List()) {
    if (e.module == module) return e.listing;
  }
  return 0;
}

IInputMouldle* Toucher::Current() { return List().empty() ? nullptr : List().front().module; }

void Toucher::setCurrent(IInputMouldle* module) {
  static uint64_t listings = 0;
  auto& list = List();
  auto it = std::find_if(list.begin(), list.end(), [module](const Entry& e) { return e.module == module; });
  // A module that is already listed moves with its old number, so a TouchRestore taken before the
  // move still matches. New numbers start at 1, which leaves 0 to mean "not listed".
  Entry entry{module, 0};
  if (it != list.end()) {
    entry = *it;
    list.erase(it);
  } else {
    entry.listing = ++listings;
  }
  list.insert(list.begin(), entry);
}

bool Toucher::ShouldProcessTouches() {
  IInputMouldle* current = Current();
  return current != nullptr && current->ShouldProcessTouches();
}

void Toucher::setShouldProcessTouches(bool value) {
  if (IInputMouldle* current = Current()) current->setShouldProcessTouches(value);
}

void Toucher::Forget(IInputMouldle* module) {
  if (module == nullptr || ListingOf(module) == 0) return;
  std::erase_if(List(), [module](const Entry& e) { return e.module == module; });
  // Without the null entry in front, the next module in the list would silently become current.
  setCurrent(nullptr);
}

Toucher::TouchRestore Toucher::TemporaryDisableTouch() {
  TouchRestore restore;
  if (IInputMouldle* current = Current()) {
    restore.inputMouldle = current;
    restore.oldTouchEnabled = current->ShouldProcessTouches();
    restore.listing_ = ListingOf(current);
    current->setShouldProcessTouches(false);
  }
  return restore;
}

void Toucher::TouchRestore::Restore() const {
  // The address is only compared until the listing matches, so a destroyed module is never called
  // through.
  if (inputMouldle != nullptr && ListingOf(inputMouldle) == listing_)
    inputMouldle->setShouldProcessTouches(oldTouchEnabled);
}

}  // namespace Match3
