/*
 * Turns a running game into one JSON object by reading it through its accessors and letting
 * instances and the global state visit their fields. dump_json builds the whole picture, calling
 * globals_json once and instance_json for each instance; both fill their field objects through the
 * same JsonFields visitor. Keys keep the order in which they are first written, because the JSON
 * type is the ordered one.
 */
#include "app/dump.hpp"

#include <cmath>

namespace app {

using json = nlohmann::ordered_json;

namespace {

// Whole numbers print without a fraction.
json number(double v) {
  // The 1e15 bound keeps the cast within long long: 3.0 is written as 3, while 2.5 and 1e20 stay
  // doubles.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    return static_cast<long long>(v);
  // JSON has no way to write infinity or NaN, so they become null.
  if (!std::isfinite(v)) return nullptr;
  return v;
}

class JsonFields : public engine::FieldVisitor {
 public:
  explicit JsonFields(json& out) : out_(out) {}
  void visit(std::string_view n, double& v) override { out_[std::string(n)] = number(v); }
  void visit(std::string_view n, int& v) override { out_[std::string(n)] = v; }
  void visit(std::string_view n, bool& v) override { out_[std::string(n)] = v ? 1 : 0; }
  void visit(std::string_view n, std::string& v) override { out_[std::string(n)] = v; }
  void visit(std::string_view n, engine::Sprite& v) override {
    // An unset sprite is written as null without looking up its data; a set one is written by
    // name.
    out_[std::string(n)] = v ? json(engine::Assets::get().sprite_data(v).name) : json(nullptr);
  }
  void visit(std::string_view n, engine::Sound& v) override {
    out_[std::string(n)] = v ? json(engine::Assets::get().sound_data(v).name) : json(nullptr);
  }
  void visit(std::string_view n, engine::InstanceId& v) override { out_[std::string(n)] = v; }

 private:
  // Held by reference, so the object must outlive the visitor.
  json& out_;
};

}  // namespace

json fields_json(engine::Instance& inst) {
  // Starting from an object makes an instance without fields give {} and not null.
  json f = json::object();
  JsonFields v(f);
  inst.visit_fields(v);
  return f;
}

json instance_json(engine::Instance& i) {
  json j;
  j["id"] = i.id();
  j["kind"] = i.kind_name();
  j["x"] = number(i.x);
  j["y"] = number(i.y);
  j["sprite"] =
      i.sprite_index ? json(engine::Assets::get().sprite_data(i.sprite_index).name) : json(nullptr);
  j["frame"] = number(i.image_index);
  j["depth"] = i.depth;
  j["visible"] = i.visible;
  j["fields"] = fields_json(i);
  return j;
}

json globals_json(engine::Game& game) {
  json g = json::object();
  if (game.state()) {
    JsonFields v(g);
    game.state()->visit_fields(v);
  }
  return g;
}

json dump_json(engine::Game& game, const std::vector<std::string>& sounds) {
  json d;
  d["room"] = game.room_name();
  d["step"] = game.step_count();
  d["globals"] = globals_json(game);
  const auto& v = game.view();
  d["view"] = {{"x", number(v.x)},
               {"y", number(v.y)},
               {"width", number(v.width)},
               {"height", number(v.height)}};
  d["gui"] = {{"width", number(game.gui_width())}, {"height", number(game.gui_height())}};
  auto& p = game.platform();
  d["window"] = {{"x", p.window_x()},
                 {"y", p.window_y()},
                 {"width", p.window_size().width},
                 {"height", p.window_size().height},
                 {"fullscreen", p.fullscreen()}};
  // An explicit array, so that a game without instances still writes [].
  json list = json::array();
  for (engine::Instance* i : game.all_instances()) list.push_back(instance_json(*i));
  d["instances"] = list;
  d["messages"] = game.messages();
  d["sounds"] = sounds;
  return d;
}

}  // namespace app
