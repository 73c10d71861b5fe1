#pragma once

class PageModelNode;

// What a button in a page table does: a plain function, or one that wants to know the button.
class NodeHandler {
 public:
  constexpr NodeHandler() = default;
  constexpr NodeHandler(void (*function)()) : plain_(function) {}
  constexpr NodeHandler(void (*function)(PageModelNode&)) : with_node_(function) {}

  constexpr explicit operator bool() const { return plain_ || with_node_; }

  void operator()(PageModelNode& node) const {
    if (plain_) plain_();
    if (with_node_) with_node_(node);
  }

 private:
  void (*plain_)() = nullptr;
  void (*with_node_)(PageModelNode&) = nullptr;
};
