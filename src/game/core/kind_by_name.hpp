#pragma once
// A kind that another subsystem brings (the heads-up display, the pause menu,
// the transitions, the train...), found by name once it is registered. Until
// then it is kNoKind and whatever depends on it does nothing.
#include "engine/kind.hpp"

namespace gemlash {

class KindByName {
 public:
  explicit constexpr KindByName(const char* name) : name_(name) {}
  // Looked up again only when kinds have been registered since.
  engine::KindId get() const {
    const engine::Kinds& kinds = engine::Kinds::registry();
    if (id_ == engine::kNoKind && seen_ != kinds.size()) {
      id_ = kinds.find(name_);
      seen_ = kinds.size();
    }
    return id_;
  }
  const char* name() const { return name_; }

 private:
  const char* name_;
  mutable engine::KindId id_ = engine::kNoKind;
  mutable std::size_t seen_ = 0;
};

}  // namespace gemlash
