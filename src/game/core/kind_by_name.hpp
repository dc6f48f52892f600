#pragma once
// A kind that another subsystem brings (the heads-up display, the pause menu,
// the transitions, the train...), found by name once it is registered. Until
// then it is kNoKind and whatever depends on it does nothing.
#include "engine/kind.hpp"

namespace gemlash {

class KindByName {
 public:
  explicit constexpr KindByName(const char* name) : name_(name) {}
  engine::KindId get() const {
    if (id_ == engine::kNoKind) id_ = engine::Kinds::registry().find(name_);
    return id_;
  }
  const char* name() const { return name_; }

 private:
  const char* name_;
  mutable engine::KindId id_ = engine::kNoKind;
};

}  // namespace gemlash
