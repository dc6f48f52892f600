// Sets one numeric global of the game's state by name, as `--set` and a
// replay's `set` lines do.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/fields.hpp"

namespace app {

class GlobalSetter : public engine::FieldVisitor {
 public:
  GlobalSetter(const std::string& name, double value) : name_(name), value_(value) {}
  bool found = false;
  bool fits = true;  // false: the value is out of the global's range
  void visit(std::string_view n, double& f) override { set(n, f); }
  void visit(std::string_view n, int& f) override { set(n, f); }
  void visit(std::string_view n, bool& f) override { set(n, f); }
  void visit(std::string_view, std::string&) override {}
  void visit(std::string_view, engine::Sprite&) override {}
  void visit(std::string_view, engine::Sound&) override {}
  void visit(std::string_view, engine::InstanceId&) override {}

 private:
  template <class T>
  void set(std::string_view n, T& f) {
    if (n != name_) return;
    found = true;
    if constexpr (std::is_same_v<T, int>) {
      fits = value_ >= std::numeric_limits<int>::min() && value_ <= std::numeric_limits<int>::max();
      if (!fits) return;
    }
    f = static_cast<T>(value_);
  }
  std::string name_;
  double value_;
};

}  // namespace app
