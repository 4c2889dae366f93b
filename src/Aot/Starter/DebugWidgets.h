#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The controls of the debug start screen as its code sees them: a button that calls its listeners, a
// toggle, a drop-down list and a text field. The screen's presentation drives them.

class DebugButton {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // What a press does: every listener, in the order they were added.
  void Click() const {
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& l : listeners) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

class DebugToggle {
 public:
  bool isOn = false;
};

class DebugDropdown {
 public:
  std::vector<std::string> options;

  int32_t value() const { return value_; }
  // Selects an entry: the index is clamped to the entries (0 when there are none); listeners hear of a
  // change only.
  void setValue(int32_t index) {
    const int32_t last = options.empty() ? 0 : static_cast<int32_t>(options.size()) - 1;
    const int32_t clamped = std::clamp(index, 0, last);
    if (clamped == value_) return;
    value_ = clamped;
    const std::vector<std::function<void(int32_t)>> listeners = listeners_;
    for (const auto& l : listeners) l(value_);
  }
  void AddListener(std::function<void(int32_t)> listener) { listeners_.push_back(std::move(listener)); }

 private:
  int32_t value_ = 0;
  std::vector<std::function<void(int32_t)>> listeners_;
};

class DebugInputField {
 public:
  std::string text;
};
