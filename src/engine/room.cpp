#include "engine/room.hpp"

#include "engine/files.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- library

int RoomLibrary::add(RoomDef def) {
  const int existing = find(def.name);
  int index;
  if (existing >= 0) {
    rooms_[existing] = std::move(def);
    index = existing;
  } else {
    rooms_.push_back(std::move(def));
    index = static_cast<int>(rooms_.size()) - 1;
  }
  rebuild_order();
  return index;
}

int RoomLibrary::find(const std::string& name) const {
  for (int i = 0; i < size(); ++i)
    if (rooms_[i].name == name) return i;
  return -1;
}

void RoomLibrary::rebuild_order() {
  order_.clear();
  for (int i = 0; i < size(); ++i)
    if (rooms_[i].order >= 0) order_.push_back(i);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](int a, int b) { return rooms_[a].order < rooms_[b].order; });
}

int RoomLibrary::next(int room) const {
  auto it = std::find(order_.begin(), order_.end(), room);
  if (it == order_.end() || it + 1 == order_.end()) return -1;
  return *(it + 1);
}

int RoomLibrary::previous(int room) const {
  auto it = std::find(order_.begin(), order_.end(), room);
  if (it == order_.end() || it == order_.begin()) return -1;
  return *(it - 1);
}

int RoomLibrary::load_file(const std::string& path, std::string& error) {
  std::string text;
  if (!read_file(path, text)) {
    error = path + ": cannot read the room file";
    return -1;
  }
  const fs::path base = fs::path(path).parent_path();
  RelativeReader reader = [&base](const std::string& rel, std::string& out) {
    return read_file((base / rel).string(), out);
  };
  RoomDef def;
  if (!parse_tiled_map(text, path, reader, def, error)) return -1;
  return add(std::move(def));
}

bool RoomLibrary::load_folder(const std::string& dir, std::string& error) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".tmj") files.push_back(e.path());
  if (ec) {
    error = dir + ": cannot list the rooms folder";
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (load_file(f.string(), error) < 0) return false;
  return true;
}

// ---------------------------------------------------------------- Tiled maps

namespace {

struct Fault {
  std::string text;
};

PropertyValue to_value(const json& p) {
  const json& v = p.at("value");
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  throw Fault{"property " + p.value("name", std::string("?")) + " has an unsupported value"};
}

Properties read_properties(const json& j) {
  Properties out;
  if (!j.contains("properties")) return out;
  for (const auto& p : j.at("properties")) out[p.at("name").get<std::string>()] = to_value(p);
  return out;
}

double num(const Properties& p, const std::string& name, double fallback) {
  auto it = p.find(name);
  if (it == p.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  throw Fault{"property " + name + " must be a number"};
}

std::string text_prop(const Properties& p, const std::string& name) {
  auto it = p.find(name);
  if (it == p.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  throw Fault{"property " + name + " must be text"};
}

// "pictures/tiles_beach.png" -> "tiles_beach": pictures are found by name in
// the asset store, so maps open in Tiled and in the game alike.
std::string picture_name(const std::string& path) { return fs::path(path).stem().string(); }

std::string class_of(const json& o) {
  std::string t = o.value("class", std::string());
  if (t.empty()) t = o.value("type", std::string());
  return t;
}

Color parse_color(const std::string& s) {
  // "#rrggbb" or "#aarrggbb"
  std::string hex = s.size() > 0 && s[0] == '#' ? s.substr(1) : s;
  if (hex.size() == 8) hex = hex.substr(2);
  if (hex.size() != 6) throw Fault{"bad colour " + s};
  const unsigned v = std::stoul(hex, nullptr, 16);
  return Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

std::vector<TileFrame> read_animation(const json& frames, const TilesetDef& ts, int id) {
  const std::string where = "tileset " + ts.name + ", tile " + std::to_string(id) + ": animation";
  std::vector<TileFrame> out;
  for (const auto& f : frames) {
    TileFrame frame;
    frame.tile = f.at("tileid").get<int>();
    frame.ms = f.at("duration").get<double>();
    if (frame.tile < 0 || (ts.count > 0 && frame.tile >= ts.count))
      throw Fault{where + " shows tile " + std::to_string(frame.tile) +
                  ", which the tileset lacks"};
    if (!(frame.ms > 0)) throw Fault{where + " has a frame of no duration"};
    out.push_back(frame);
  }
  if (out.empty()) throw Fault{where + " has no frames"};
  return out;
}

void read_tileset(const json& ts, std::uint32_t firstgid, TilesetDef& out) {
  out.firstgid = firstgid;
  out.name = ts.value("name", std::string());
  out.tile_width = ts.value("tilewidth", 16);
  out.tile_height = ts.value("tileheight", 16);
  out.columns = std::max(1, ts.value("columns", 1));
  out.count = ts.value("tilecount", 0);
  if (ts.contains("image")) out.image = picture_name(ts.at("image").get<std::string>());
  if (ts.contains("tiles"))
    for (const auto& t : ts.at("tiles")) {
      const int id = t.at("id").get<int>();
      std::string kind = class_of(t);
      const Properties props = read_properties(t);
      const std::string k2 = text_prop(props, "kind");
      if (!k2.empty()) kind = k2;
      const bool merge = num(props, "merge", 1) != 0;
      if (!kind.empty()) out.tile_kinds[id] = merge ? kind : "!" + kind;  // '!' = one per cell
      if (t.contains("animation")) out.animations[id] = read_animation(t.at("animation"), out, id);
    }
}

struct LayerWalk {
  const std::string& file;
  RoomDef& room;
  int tile_width = 16, tile_height = 16;
  int total = 0;
  int index = 0;
  bool seen_objects = false;
};

int default_depth(LayerWalk& w, const std::string& type) {
  const int from_top = w.total - w.index;
  if (type == "imagelayer") return 10000 + from_top;
  return (w.seen_objects ? -1000 : 1000) + from_top;
}

void tiles_to_instances(const TileLayerDef& L, const RoomDef& room, const std::string& file,
                        std::vector<InstanceDef>& out) {
  // Kind of each cell ("" when the tile creates nothing).
  const int W = L.width, H = L.height;
  std::vector<std::string> kind(static_cast<std::size_t>(W) * H);
  std::vector<std::uint32_t> flags(kind.size(), 0);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const std::uint32_t raw = L.gids[static_cast<std::size_t>(r) * W + c];
      const std::uint32_t gid = raw & kTileIdMask;
      if (!gid) continue;
      const TilesetDef* ts = nullptr;
      for (const auto& t : room.tilesets)
        if (t.firstgid <= gid) ts = &t;
      if (!ts) continue;
      auto it = ts->tile_kinds.find(static_cast<int>(gid - ts->firstgid));
      if (it == ts->tile_kinds.end()) continue;
      kind[static_cast<std::size_t>(r) * W + c] = it->second;
      flags[static_cast<std::size_t>(r) * W + c] = raw & ~kTileIdMask;
    }
  auto where = [&](int c, int r) {
    return file + ": layer " + L.name + ", cell (" + std::to_string(c) + ", " + std::to_string(r) +
           ")";
  };
  // Cells that merge: greedy rectangles, rows first, then grown downward.
  std::vector<bool> used(kind.size(), false);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const std::size_t at = static_cast<std::size_t>(r) * W + c;
      if (used[at] || kind[at].empty()) continue;
      InstanceDef d;
      d.where = where(c, r);
      if (kind[at][0] == '!') {
        used[at] = true;
        d.kind = kind[at].substr(1);
        d.x = L.offset_x + c * L.cell_width, d.y = L.offset_y + r * L.cell_height;
        d.has_size = true, d.width = L.cell_width, d.height = L.cell_height;
        if (flags[at] & kTileFlipH) d.xscale = -1;
        if (flags[at] & kTileFlipV) d.yscale = -1;
        out.push_back(d);
        continue;
      }
      int c1 = c;
      while (c1 + 1 < W && !used[at + (c1 + 1 - c)] && kind[at + (c1 + 1 - c)] == kind[at]) ++c1;
      int r1 = r;
      for (;;) {
        if (r1 + 1 >= H) break;
        bool row_ok = true;
        for (int cc = c; cc <= c1 && row_ok; ++cc) {
          const std::size_t k = static_cast<std::size_t>(r1 + 1) * W + cc;
          row_ok = !used[k] && kind[k] == kind[at];
        }
        if (!row_ok) break;
        ++r1;
      }
      for (int rr = r; rr <= r1; ++rr)
        for (int cc = c; cc <= c1; ++cc) used[static_cast<std::size_t>(rr) * W + cc] = true;
      d.kind = kind[at];
      d.x = L.offset_x + c * L.cell_width, d.y = L.offset_y + r * L.cell_height;
      d.has_size = true;
      d.width = (c1 - c + 1) * L.cell_width, d.height = (r1 - r + 1) * L.cell_height;
      out.push_back(d);
    }
}

void read_layers(const json& layers, LayerWalk& w, double ox, double oy) {
  for (const auto& layer : layers) {
    const std::string type = layer.value("type", std::string());
    const std::string name = layer.value("name", std::string());
    const double lx = ox + layer.value("offsetx", 0.0), ly = oy + layer.value("offsety", 0.0);
    const Properties props = read_properties(layer);
    const bool visible = layer.value("visible", true);
    if (type == "group") {
      read_layers(layer.at("layers"), w, lx, ly);
      continue;
    }
    ++w.index;
    const std::string where = w.file + ": layer " + name;
    if (type == "tilelayer") {
      TileLayerDef L;
      L.name = name;
      L.visible = visible;
      L.width = layer.at("width").get<int>(), L.height = layer.at("height").get<int>();
      L.offset_x = lx, L.offset_y = ly;
      L.cell_width = w.tile_width, L.cell_height = w.tile_height;
      if (!layer.at("data").is_array())
        throw Fault{where + ": tile data must be saved as CSV (not base64)"};
      for (const auto& g : layer.at("data")) L.gids.push_back(g.get<std::uint32_t>());
      if (L.gids.size() != static_cast<std::size_t>(L.width) * L.height)
        throw Fault{where + ": holds " + std::to_string(L.gids.size()) + " cells, expected " +
                    std::to_string(L.width * L.height)};
      L.depth = static_cast<int>(num(props, "depth", default_depth(w, type)));
      L.alpha = layer.value("opacity", 1.0);
      L.front_alpha = num(props, "front_opacity", 0);
      L.front_depth = static_cast<int>(num(props, "front_depth", L.front_depth));
      if (L.front_alpha < 0 || L.front_alpha > 1)
        throw Fault{where + ": front_opacity must be between 0 and 1"};
      tiles_to_instances(L, w.room, w.file, w.room.instances);
      w.room.tile_layers.push_back(std::move(L));
    } else if (type == "imagelayer") {
      BackgroundDef b;
      b.name = name;
      b.visible = visible;
      b.sprite = layer.contains("image") ? picture_name(layer.at("image").get<std::string>()) : "";
      b.x = lx, b.y = ly;
      b.htiled = layer.value("repeatx", false), b.vtiled = layer.value("repeaty", false);
      b.alpha = layer.value("opacity", 1.0);
      b.hspeed = num(props, "hspeed", 0), b.vspeed = num(props, "vspeed", 0);
      b.depth = static_cast<int>(num(props, "depth", default_depth(w, type)));
      w.room.backgrounds.push_back(std::move(b));
    } else if (type == "objectgroup") {
      w.seen_objects = true;
      const bool layer_depth = props.count("depth") > 0;
      const int depth = layer_depth ? static_cast<int>(num(props, "depth", 0)) : 0;
      for (const auto& o : layer.at("objects")) {
        const std::string owhere = w.file + ": object " + std::to_string(o.value("id", 0)) +
                                   (o.value("name", std::string()).empty()
                                        ? ""
                                        : " \"" + o.value("name", std::string()) + "\"");
        try {
          const double x = lx + o.at("x").get<double>(), y = ly + o.at("y").get<double>();
          if (o.contains("polyline") || o.contains("polygon")) {
            const bool closed = o.contains("polygon");
            std::vector<PathPoint> pts;
            for (const auto& p : o.at(closed ? "polygon" : "polyline"))
              pts.push_back({x + p.at("x").get<double>(), y + p.at("y").get<double>()});
            w.room.paths.emplace_back(o.value("name", std::string()), std::move(pts), closed);
            continue;
          }
          InstanceDef d;
          d.where = owhere;
          d.kind = class_of(o);
          Properties oprops = read_properties(o);
          if (d.kind.empty()) {
            // A tile object may take its kind from the tile's class.
            if (o.contains("gid")) {
              const std::uint32_t gid = o.at("gid").get<std::uint32_t>() & kTileIdMask;
              const TilesetDef* ts = nullptr;
              for (const auto& t : w.room.tilesets)
                if (t.firstgid <= gid) ts = &t;
              if (ts) {
                auto it = ts->tile_kinds.find(static_cast<int>(gid - ts->firstgid));
                if (it != ts->tile_kinds.end())
                  d.kind = it->second[0] == '!' ? it->second.substr(1) : it->second;
              }
            }
            if (d.kind.empty()) throw Fault{"has no class (the kind to create)"};
          }
          d.x = x, d.y = y;
          d.angle = -o.value("rotation", 0.0);  // Tiled turns clockwise
          if (o.contains("gid")) {
            const std::uint32_t raw = o.at("gid").get<std::uint32_t>();
            if (raw & kTileFlipH) d.xscale = -1;
            if (raw & kTileFlipV) d.yscale = -1;
          } else if (!o.value("point", false) && o.value("width", 0.0) > 0 &&
                     o.value("height", 0.0) > 0) {
            d.has_size = true;
            d.width = o.at("width").get<double>(), d.height = o.at("height").get<double>();
          }
          if (oprops.count("xscale")) d.xscale = num(oprops, "xscale", 1), oprops.erase("xscale");
          if (oprops.count("yscale")) d.yscale = num(oprops, "yscale", 1), oprops.erase("yscale");
          if (oprops.count("depth")) {
            d.has_depth = true, d.depth = static_cast<int>(num(oprops, "depth", 0));
            oprops.erase("depth");
          } else if (layer_depth) {
            d.has_depth = true, d.depth = depth;
          }
          d.properties = std::move(oprops);
          w.room.instances.push_back(std::move(d));
        } catch (const Fault& f) {
          throw Fault{owhere + ": " + f.text};
        } catch (const json::exception& e) {
          throw Fault{owhere + ": " + e.what()};
        }
      }
    } else {
      throw Fault{where + ": unknown layer type " + type};
    }
  }
}

int count_layers(const json& layers) {
  int n = 0;
  for (const auto& l : layers)
    n += l.value("type", std::string()) == "group" ? count_layers(l.at("layers")) : 1;
  return n;
}

}  // namespace

bool parse_tiled_map(const std::string& text, const std::string& file, const RelativeReader& read,
                     RoomDef& out, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // Find the line of the fault for the message.
    try {
      (void)json::parse(text);
    } catch (const json::parse_error& e) {
      std::size_t line =
          1 + std::count(text.begin(), text.begin() + std::min(e.byte, text.size()), '\n');
      error = file + ":" + std::to_string(line) + ": not valid JSON";
      return false;
    }
    error = file + ": not valid JSON";
    return false;
  }
  try {
    if (!doc.is_object() || !doc.contains("layers") || !doc.contains("width"))
      throw Fault{"not a Tiled map (no layers or size)"};
    if (doc.value("infinite", false))
      throw Fault{"infinite maps are not supported; untick Infinite in Tiled"};
    out = RoomDef{};
    out.file = file;
    out.name = fs::path(file).stem().string();
    const int tw = doc.value("tilewidth", 16), th = doc.value("tileheight", 16);
    out.width = doc.at("width").get<int>() * tw;
    out.height = doc.at("height").get<int>() * th;
    out.properties = read_properties(doc);
    const std::string name = text_prop(out.properties, "name");
    if (!name.empty()) out.name = name;
    out.order = static_cast<int>(num(out.properties, "order", -1));
    out.speed = num(out.properties, "speed", 60);
    if (out.speed <= 0 || out.speed > 1000)
      throw Fault{"property speed must be between 1 and 1000"};
    if (doc.contains("backgroundcolor"))
      out.background = parse_color(doc.at("backgroundcolor").get<std::string>());
    for (const auto& ts : doc.value("tilesets", json::array())) {
      const std::uint32_t firstgid = ts.at("firstgid").get<std::uint32_t>();
      TilesetDef def;
      if (ts.contains("source")) {
        const std::string src = ts.at("source").get<std::string>();
        std::string body;
        if (!read || !read(src, body)) throw Fault{"tileset " + src + " cannot be read"};
        json tj = json::parse(body, nullptr, false);
        if (tj.is_discarded())
          throw Fault{"tileset " + src + " is not valid JSON (save it as .tsj)"};
        read_tileset(tj, firstgid, def);
      } else {
        read_tileset(ts, firstgid, def);
      }
      out.tilesets.push_back(std::move(def));
    }
    std::sort(out.tilesets.begin(), out.tilesets.end(),
              [](const TilesetDef& a, const TilesetDef& b) { return a.firstgid < b.firstgid; });
    LayerWalk walk{file, out};
    walk.tile_width = tw, walk.tile_height = th;
    walk.total = count_layers(doc.at("layers"));
    read_layers(doc.at("layers"), walk, 0, 0);
  } catch (const Fault& f) {
    error = f.text.rfind(file, 0) == 0 ? f.text : file + ": " + f.text;
    return false;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
    return false;
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
