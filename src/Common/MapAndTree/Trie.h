#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

// A node of Trie<T>: its children in insertion order and the values stored for the key ending here
// (none until the first value arrives).
template <class T>
struct TrieNode {
  std::vector<std::pair<char, TrieNode*>> Children;
  std::optional<std::vector<T>> List;

  TrieNode* Child(char c) const {
    for (const auto& [key, node] : Children) {
      if (key == c) return node;
    }
    return nullptr;
  }
};

// Maps text keys to lists of values; answers exact, prefix and substring queries. Keys are walked byte
// by byte: UTF-8 never matches inside a character, so prefix and substring results are those of the
// characters. The trie only grows. Walks use explicit stacks, so key length is bounded by memory only.
template <class T>
class Trie {
 public:
  using Node = TrieNode<T>;

  Trie() { nodes_.push_back(std::make_unique<Node>()); }

  const Node& root() const { return *nodes_.front(); }

  // Appends `data` to the values of `word` (duplicates stay); the empty word stores at the root.
  void Insert(std::string_view word, T data) {
    Node* node = nodes_.front().get();
    for (char c : word) {
      Node* next = node->Child(c);
      if (next == nullptr) {
        nodes_.push_back(std::make_unique<Node>());
        next = nodes_.back().get();
        node->Children.emplace_back(c, next);
        char2Node_[Index(c)].push_back(next);
      }
      node = next;
    }
    if (!node->List) node->List.emplace();
    node->List->push_back(std::move(data));
  }

  // The values stored for exactly `word`, or null when none are.
  const std::vector<T>* Search(std::string_view word) const {
    const Node* node = Walk(nodes_.front().get(), word);
    return node && node->List ? &*node->List : nullptr;
  }

  // Every value stored at `prefix` and below, depth-first: a node's own values, then each child in order.
  std::vector<T> GetAllDataWithPrefix(std::string_view prefix) const {
    std::vector<T> out;
    if (const Node* node = Walk(nodes_.front().get(), prefix)) {
      Collect(node, [&out](const T& value) { out.push_back(value); });
    }
    return out;
  }

  // The values of every key holding `word` as a contiguous part, each value once, in the order found
  // (starting nodes in creation order, depth-first below each).
  std::vector<T> GetAllDataContainsWord(std::string_view word) const {
    std::vector<T> out;
    if (word.empty()) return out;
    Seen seen;
    for (const Node* start : char2Node_[Index(word.front())]) {
      const Node* node = Walk(start, word.substr(1));
      if (node == nullptr) continue;
      Collect(node, [&](const T& value) {
        if (seen.Add(value, out)) out.push_back(value);
      });
    }
    return out;
  }

  // Nodes whose incoming edge carries `c`, in creation order.
  const std::vector<Node*>& NodesWith(char c) const { return char2Node_[Index(c)]; }

 private:
  static size_t Index(char c) { return static_cast<unsigned char>(c); }

  static const Node* Walk(const Node* node, std::string_view path) {
    for (char c : path) {
      node = node->Child(c);
      if (node == nullptr) return nullptr;
    }
    return node;
  }

  template <class Visit>
  static void Collect(const Node* top, Visit&& visit) {
    std::vector<const Node*> stack{top};
    while (!stack.empty()) {
      const Node* node = stack.back();
      stack.pop_back();
      if (node->List) {
        for (const T& value : *node->List) visit(value);
      }
      for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) stack.push_back(it->second);
    }
  }

  // Membership of the substring query's result: hashed when T can be hashed, else a scan of the result.
  struct Seen {
    static constexpr bool kHashed = requires(const T& v) { std::hash<T>{}(v); };
    std::conditional_t<kHashed, std::unordered_set<T>, char> set{};
    bool Add(const T& value, const std::vector<T>& result) {
      if constexpr (kHashed) {
        return set.insert(value).second;
      } else {
        for (const T& v : result) {
          if (v == value) return false;
        }
        return true;
      }
    }
  };

  // Owns every node; the tree itself links with plain pointers, so tearing down needs no recursion.
  std::vector<std::unique_ptr<Node>> nodes_;
  std::array<std::vector<Node*>, 256> char2Node_;
};
