/*
 * Completes a world's sheet and describes it for Tiled. Composition works in place on the pixels:
 * each blank blob tile is assembled from four quarters, each chosen by the neighbours touching
 * that corner. The description reads no pixels; it joins the shared layout table with the
 * tileset's own hazard kind and decoration names. Both rely on the layout's tile ids, so the sheet
 * must have the layout's size.
 */
#include "world_tileset.hpp"

namespace art {

namespace {

using nlohmann::json;
using namespace world;

constexpr int kHalf = kTile / 2;

// A single pixel with non-zero alpha makes the tile count as drawn, which stops compose_blob_tiles
// from filling it.
bool empty_tile(const Pixels& sheet, int id) {
  const int x0 = (id % kColumns) * kTile, y0 = (id / kColumns) * kTile;
  for (int y = y0; y < y0 + kTile; ++y)
    for (int x = x0; x < x0 + kTile; ++x)
      if (sheet.at(x, y)[3] != 0) return false;
  return true;
}

// The quarter keeps its position within the tile, so a top-right quarter lands top right. For tile
// 17 with qx = 1, qy = 0 the source starts at pixel (24, 16).
void copy_quarter(Pixels& sheet, int from_id, int to_id, int qx, int qy) {
  const int fx = (from_id % kColumns) * kTile + qx * kHalf,
            fy = (from_id / kColumns) * kTile + qy * kHalf;
  const int tx = (to_id % kColumns) * kTile + qx * kHalf,
            ty = (to_id / kColumns) * kTile + qy * kHalf;
  for (int y = 0; y < kHalf; ++y)
    for (int x = 0; x < kHalf; ++x) {
      const std::uint8_t* s = sheet.at(fx + x, fy + y);
      std::uint8_t* d = sheet.at(tx + x, ty + y);
      std::copy(s, s + 4, d);
    }
}

// The drawn tile a quarter comes from, given how the quarter's side neighbours
// (horizontal h, vertical v) and its diagonal join.
int quarter_source(Material m, int qx, int qy, unsigned mask) {
  // Only the two sides and the diagonal touching this quarter matter. For a cell joined north and
  // south only, the left quarters come from the island's left edge and the right ones from its
  // right edge, giving a narrow column.
  const unsigned h = qx == 0 ? kW : kE, v = qy == 0 ? kN : kS;
  const unsigned d = qy == 0 ? (qx == 0 ? kNW : kNE) : (qx == 0 ? kSW : kSE);
  const bool hj = mask & h, vj = mask & v, dj = mask & d;
  // The island's tiles by their column and row: corners, edges, fill.
  auto island = [&](int c, int r) { return blob_base(m) + r * kColumns + c; };
  const int edge_c = qx == 0 ? 0 : 2, edge_r = qy == 0 ? 0 : 2;
  if (!hj && !vj) return island(edge_c, edge_r);    // outer corner
  if (hj && !vj) return island(1, edge_r);          // top or bottom edge
  if (!hj && vj) return island(edge_c, 1);          // side edge
  if (!dj) return blob_tile(m, kN | kE | kS | kW);  // inner corner: the cross
  return island(1, 1);                              // fill
}

}  // namespace

void compose_blob_tiles(Pixels& sheet) {
  for (Material m : kMaterials)
    for (unsigned mask : blob_masks()) {
      const int id = blob_tile(m, mask);
      // quarter_source names only drawn tiles, which are skipped here, so no composed tile is ever
      // used as a source and the order of the masks does not matter.
      if (blob_drawn(mask) || !empty_tile(sheet, id)) continue;
      for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx)
          copy_quarter(sheet, quarter_source(m, qx, qy, mask), id, qx, qy);
    }
}

json tiled_tileset(const TilesetSource& t) {
  std::map<int, std::string> deco_names;  // a decoration's first tile -> its world's name
  // An unknown role gives -1, which matches no tile below, so its name is left out. If two names
  // share a role, the later in name order wins.
  for (const auto& [name, role] : t.deco) deco_names[role_id(role)] = name;
  json list = json::array();
  for (int id = 0; id < kTiles; ++id) {
    const Tile& tile = tiles()[id];
    if (tile.role.empty()) continue;
    // Tiled keeps properties sorted by name.
    json props = json::array();
    if (deco_names.count(id))
      props.push_back({{"name", "deco"}, {"type", "string"}, {"value", deco_names[id]}});
    if (!tile.kind.empty())
      props.push_back({{"name", "kind"},
                       {"type", "string"},
                       {"value", tile.world_kind ? t.hazard_kind : tile.kind}});
    // Written only when false; a tile without the property is one that may merge.
    if (!tile.kind.empty() && !tile.merge)
      props.push_back({{"name", "merge"}, {"type", "bool"}, {"value", false}});
    props.push_back({{"name", "role"}, {"type", "string"}, {"value", tile.role}});
    json entry = {{"id", id}};
    if (!tile.animation.empty()) {
      json frames = json::array();
      for (int f : tile.animation) frames.push_back({{"tileid", f}, {"duration", tile.frame_ms}});
      entry["animation"] = frames;
    }
    entry["properties"] = props;
    list.push_back(entry);
  }
  const int w = kColumns * kTile, h = kRows * kTile;
  return {{"name", t.name},
          {"type", "tileset"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"tilewidth", kTile},
          {"tileheight", kTile},
          {"columns", kColumns},
          {"tilecount", kTiles},
          {"image", t.name + ".png"},
          {"imagewidth", w},
          {"imageheight", h},
          {"margin", 0},
          {"spacing", 0},
          {"tiles", list}};
}

}  // namespace art
