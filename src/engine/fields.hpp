#pragma once
// Named access to a kind's design fields. Each kind lists its fields once
// with GEM_FIELDS; the same list serves the JSON dump, per-step traces and the
// per-instance settings of a room (Tiled custom properties).
#include <string>
#include <string_view>

#include "engine/types.hpp"

namespace engine {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(std::string_view name, double& v) = 0;
  virtual void visit(std::string_view name, int& v) = 0;
  virtual void visit(std::string_view name, bool& v) = 0;
  virtual void visit(std::string_view name, std::string& v) = 0;
  virtual void visit(std::string_view name, Sprite& v) = 0;
  virtual void visit(std::string_view name, Sound& v) = 0;
  virtual void visit(std::string_view name, InstanceId& v) = 0;
  template <class T>
  void operator()(std::string_view name, T& v) {
    visit(name, v);
  }
};

}  // namespace engine

// GEM_FIELDS(a, b, c) inside a kind defines visit_fields() listing the kind's
// own fields after its parent's. Up to 256 names.
#define GEM_PARENS ()
#define GEM_EXPAND(...) GEM_EXPAND4(GEM_EXPAND4(GEM_EXPAND4(GEM_EXPAND4(__VA_ARGS__))))
#define GEM_EXPAND4(...) GEM_EXPAND3(GEM_EXPAND3(GEM_EXPAND3(GEM_EXPAND3(__VA_ARGS__))))
#define GEM_EXPAND3(...) GEM_EXPAND2(GEM_EXPAND2(GEM_EXPAND2(GEM_EXPAND2(__VA_ARGS__))))
#define GEM_EXPAND2(...) GEM_EXPAND1(GEM_EXPAND1(GEM_EXPAND1(GEM_EXPAND1(__VA_ARGS__))))
#define GEM_EXPAND1(...) __VA_ARGS__
#define GEM_FOR_EACH(macro, ...) __VA_OPT__(GEM_EXPAND(GEM_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define GEM_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(GEM_FOR_EACH_AGAIN GEM_PARENS(macro, __VA_ARGS__))
#define GEM_FOR_EACH_AGAIN() GEM_FOR_EACH_HELPER
#define GEM_FIELD_VISIT(f) v(#f, f);

#define GEM_FIELDS(...)                                   \
  void visit_fields(::engine::FieldVisitor& v) override { \
    Parent::visit_fields(v);                              \
    GEM_FOR_EACH(GEM_FIELD_VISIT, __VA_ARGS__)            \
  }
