/*
 * Compiles the text of a room sketch into a Tiled map held as JSON. Parser turns the lines into a
 * Sketch, the caller's lookup supplies the World it names, and MapBuilder checks the grids,
 * resolves the legend and builds layers and objects; map_text then writes the result with tile
 * data laid out in rows. Problems are not thrown but gathered in one shared list of faults. A
 * stage starts only when that list is empty, because later steps index grids and legend without
 * checking again.
 */
#include "sketch.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "autotile.hpp"
#include "world_layout.hpp"

namespace sketch {

namespace {

using nlohmann::ordered_json;
namespace world = art::world;

// The side of a cell in pixels. Cell positions are multiplied by it, while the `dx` and `dy` of
// entries, maps and backdrops are already pixels.
constexpr int kCell = 16;
constexpr char kHero = '@';
// Water is drawn once behind what swims in it and again in front at this
// opacity, so a swimmer looks in it; quicksand again in front, whole, so a
// sinking hero goes under.
constexpr double kWaterInFront = 0.45;

// `quoted` is set when any part of the word stood in quotes. It keeps a legend value such as
// "true" or "12" a string, and a quoted single letter from opening a legend entry.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words split at spaces; "double quotes" keep spaces; '#' at a word's start
// ends the line.
std::vector<Token> tokens(const std::string& line, int number, std::vector<Fault>& faults) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Only a '#' that starts a word opens a comment; in `a#b` it is an ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      // Quotes may open in the middle of a word: name="Big Cave" becomes the one token name=Big
      // Cave, marked as quoted.
      if (line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        if (close == std::string::npos) {
          // Columns in faults count from 1, so this one points at the opening quote. The words
          // read before it are still returned.
          faults.push_back({number, static_cast<int>(i) + 1, "a quote is not closed"});
          return out;
        }
        t.text += line.substr(i + 1, close - i - 1);
        t.quoted = true;
        i = close + 1;
      } else {
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

// Only the right end is trimmed: spaces at the start of a map row would shift its cells, so they
// must stay and be reported.
std::string trim_right(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// The whole word must be a number in range: "-3" passes, while "12px", "+3" and an empty word
// fail. After "12px" `out` already holds 12, so callers must not use it on false.
bool to_int(const std::string& s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Works like to_int for decimals: "0.5" and "1e3" pass. std::from_chars ignores the locale, so the
// decimal sign is always a point.
bool to_number(const std::string& s, double& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// One legend letter. Exactly one of `kind` and `deco` is set; `behind` goes only with a kind. The
// two _name fields keep the sketch's own wording for messages after resolve_legend has put roles
// in `deco` and `behind`.
struct Entry {
  char symbol = 0;
  int line = 0;
  std::string kind;       // a placed kind, or
  std::string deco;       // a decoration's role
  std::string deco_name;  // as the sketch names it: the world's name or the role
  std::string behind;     // a placed kind's decoration drawn behind it (a role)
  std::string behind_name;
  bool has_at = false;
  // Pixels from the cell's top left corner; 8, 8 is the middle of a cell 16 pixels wide.
  int dx = 8, dy = 8;
  char on = '.';  // the terrain under the letter
  bool rect = false;
  std::string name;
  // Already in the form Tiled expects, a list of name, type and value, so placed() can copy it as
  // it is.
  ordered_json properties = ordered_json::array();
};

// `row_lines` runs parallel to `rows` and gives the sketch line of each row, so that faults found
// later can still point at the text.
struct Block {
  std::string name;
  int line = 0;
  int dx = 0, dy = 0;
  std::vector<std::string> rows;
  std::vector<int> row_lines;
};

// Both corners belong to the rectangle: `c0` equal to `c1` is one column wide.
struct Rect {
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  int line = 0;
  std::string what;  // arrows: objSectionArrowLeft ...
};

// A named polyline in cells (each point the middle of its cell), for the
// followers that move along a path.
struct Path {
  std::string name;
  bool closed = false;
  std::vector<std::pair<int, int>> points;
  int line = 0;
};

// A picture of the room's own in front of the world's backgrounds.
struct Backdrop {
  std::string sprite;
  // `row` counts cells, `dx` pixels.
  int row = 0, dx = 0;
  bool once = false;  // drawn once where it stands, not repeated across
};

// What the parser gathers. MapBuilder later edits the legend in place: it adds the hero if missing
// and replaces decoration names with roles.
struct Sketch {
  std::string world;
  int world_line = 0;
  std::string name;
  bool has_order = false;
  // The speed is written to every map, the order only when the sketch gives one.
  int order = -1, speed = 60;
  bool has_horizon = false;
  int horizon = 0;
  char colour = 0;  // a palette key for the map's background colour; 0: the world's
  int colour_line = 0;
  std::vector<Backdrop> backdrops;
  std::vector<Rect> sections, arrows;
  std::vector<Path> paths;
  std::map<char, Entry> legend;
  std::vector<Block> blocks;
};

// Where a kind's point goes in its cell unless the legend says: the hero and
// the things standing on the floor by their feet, the rest by their middle.
void default_at(Entry& e) {
  // An `at` in the legend wins over these defaults.
  if (e.has_at) return;
  // With the origin 4 pixels into the cell and the feet 12 below it, the hero stands on the cell's
  // bottom edge, at 16. The comma keeps both assignments under the `if`.
  if (e.kind == "obj_player") e.dx = 8, e.dy = 4;  // the hero's origin is 12 px over its feet
  if (e.kind == "obj_portal" || e.kind == "obj_potion") e.dx = 8, e.dy = 16;
}

class Parser {
 public:
  // Splits the text at line feeds and drops a carriage return before them, so both kinds of line
  // ending read alike. "a\nb\n" gives three lines, the last one empty, and an empty text gives one
  // empty line.
  Parser(const std::string& text, std::vector<Fault>& faults) : faults_(faults) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      if (end == text.size()) break;
      start = end + 1;
    }
  }

  Sketch run() {
    bool in_legend = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const auto w = tokens(lines_[i], number, faults_);
      if (w.empty()) continue;
      const std::string& d = w[0].text;
      // A single unquoted character at the start of a line is taken as a legend entry, which is
      // why entries need no keyword.
      if (d.size() == 1 && !w[0].quoted && !is_directive(d)) {
        if (!in_legend) {
          fault(number, 1, "a legend entry before 'legend'");
          continue;
        }
        entry(w, number);
      } else if (d == "legend") {
        in_legend = true;
      } else if (d == "map") {
        // A map closes the legend, so entries after it need a new `legend` line. Other directives
        // leave it open.
        in_legend = false;
        // block() returns the index of the `end` line and the loop steps past it. The rows
        // therefore never reach tokens(), which would take a '#' cell for a comment.
        i = block(w, i);
      } else {
        directive(w, number);
      }
    }
    if (sketch_.world.empty())
      fault(1, 0, "the sketch names no world: write 'world <name>' (beach ...)");
    if (sketch_.blocks.empty()) fault(static_cast<int>(lines_.size()), 0, "the sketch has no map");
    // Moves the sketch out of the parser, so run() can be called only once.
    return std::move(sketch_);
  }

 private:
  static bool is_directive(const std::string& d) {
    static const char* const kWords[] = {"world",  "name",     "order",   "speed", "horizon",
                                         "colour", "backdrop", "section", "arrow", "path",
                                         "legend", "map",      "end"};
    return std::find(std::begin(kWords), std::end(kWords), d) != std::end(kWords);
  }

  void fault(int line, int column, std::string message) {
    faults_.push_back({line, column, std::move(message)});
  }

  // Reads exactly `count` whole numbers from word `from` to the end of the line and appends them
  // to `out`. On false a fault has been added and `out` may hold only some of them, so callers use
  // it only on true.
  bool number_args(const std::vector<Token>& w, std::size_t from, std::size_t count, int line,
                   const char* usage, std::vector<int>& out) {
    if (w.size() != from + count) {
      fault(line, 0, std::string("expected: ") + usage);
      return false;
    }
    for (std::size_t k = from; k < w.size(); ++k) {
      int v = 0;
      if (!to_int(w[k].text, v)) {
        fault(line, 0, "'" + w[k].text + "' is not a whole number (" + usage + ")");
        return false;
      }
      out.push_back(v);
    }
    return true;
  }

  // Handles the lines that are neither legend entries nor maps. When a directive with a single
  // value, such as `world` or `speed`, is repeated, the last one counts; backdrops, sections,
  // arrows and paths add up.
  void directive(const std::vector<Token>& w, int line) {
    const std::string& d = w[0].text;
    std::vector<int> n;
    if (d == "world") {
      if (w.size() != 2) return fault(line, 0, "expected: world <name>");
      sketch_.world = w[1].text;
      sketch_.world_line = line;
    } else if (d == "name") {
      if (w.size() != 2) return fault(line, 0, "expected: name <room name>");
      sketch_.name = w[1].text;
    } else if (d == "order") {
      if (number_args(w, 1, 1, line, "order <number>", n))
        sketch_.has_order = true, sketch_.order = n[0];
    } else if (d == "speed") {
      if (number_args(w, 1, 1, line, "speed <steps per second>", n)) sketch_.speed = n[0];
    } else if (d == "horizon") {
      if (number_args(w, 1, 1, line, "horizon <row>", n))
        sketch_.has_horizon = true, sketch_.horizon = n[0];
    } else if (d == "colour") {
      if (w.size() != 2 || w[1].text.size() != 1)
        return fault(line, 0, "expected: colour <palette key>");
      sketch_.colour = w[1].text[0];
      sketch_.colour_line = line;
    } else if (d == "backdrop") {
      const char* usage = "backdrop <picture> <row> [<dx>] [once]";
      std::vector<Token> args = w;
      // `once` is looked for only after the picture and the row. `backdrop tree 3 once` leaves
      // three words and one number to read; with a dx before `once` there are four words and two
      // numbers.
      const bool once = args.size() > 3 && args.back().text == "once";
      if (once) args.pop_back();
      if (args.size() < 3 || args.size() > 4)
        return fault(line, 0, std::string("expected: ") + usage);
      // Words 2 and on are the row and, if given, the dx, so the count passed always fits and only
      // a bad number can fail.
      if (number_args(args, 2, args.size() - 2, line, usage, n))
        sketch_.backdrops.push_back({w[1].text, n[0], n.size() > 1 ? n[1] : 0, once});
    } else if (d == "section") {
      if (number_args(w, 1, 4, line, "section <first column> <first row> <last column> <last row>",
                      n))
        sketch_.sections.push_back({n[0], n[1], n[2], n[3], line, ""});
    } else if (d == "arrow") {
      static const std::map<std::string, std::string> kArrows = {{"left", "objSectionArrowLeft"},
                                                                 {"right", "objSectionArrowRight"},
                                                                 {"up", "objSectionArrowUp"},
                                                                 {"down", "objSectionArrowDown"}};
      const char* usage =
          "arrow <left|right|up|down> <first column> <first row> <last column> <last row>";
      if (w.size() < 2 || !kArrows.count(w[1].text))
        return fault(line, 0, std::string("expected: ") + usage);
      if (number_args(w, 2, 4, line, usage, n))
        sketch_.arrows.push_back({n[0], n[1], n[2], n[3], line, kArrows.at(w[1].text)});
    } else if (d == "path") {
      const char* usage = "path <name> [closed] <column> <row> <column> <row> ...";
      Path p;
      p.line = line;
      std::size_t from = 2;
      if (w.size() > 2 && w[2].text == "closed") p.closed = true, from = 3;
      // The test for the shortest length comes before the subtraction, which is unsigned and would
      // wrap. `path p closed 1 2 5 2` has seven words and starts its points at word 3, which
      // leaves four numbers, the two points required.
      if (w.size() < 2 || w.size() < from + 4 || (w.size() - from) % 2 != 0)
        return fault(line, 0, std::string("expected: ") + usage + " (two points or more)");
      p.name = w[1].text;
      for (const Path& other : sketch_.paths)
        if (other.name == p.name)
          return fault(
              line, 0,
              "the path '" + p.name + "' is named twice (line " + std::to_string(other.line) + ")");
      if (!number_args(w, from, w.size() - from, line, usage, n)) return;
      // The count was checked to be even, so each step takes a whole column and row pair.
      for (std::size_t k = 0; k + 1 < n.size(); k += 2) p.points.push_back({n[k], n[k + 1]});
      sketch_.paths.push_back(std::move(p));
    } else if (d == "end") {
      fault(line, 1, "'end' without a 'map' before it");
    } else {
      fault(line, 1, "unknown directive '" + d + "'");
    }
  }

  // Parses one legend line and stores it only when all of it is valid. The options may come in any
  // order, and those that fit no branch, or whose arguments do not, end in the fault at the bottom
  // of the loop.
  void entry(const std::vector<Token>& w, int line) {
    Entry e;
    e.symbol = w[0].text[0];
    e.line = line;
    if (e.symbol == '.' || is_terrain(e.symbol) ||
        std::isspace(static_cast<unsigned char>(e.symbol)))
      return fault(
          line, 1,
          std::string("'") + e.symbol + "' is a terrain character; the legend names letters");
    // A second use of a letter is refused rather than replacing the first, and the message points
    // to the earlier line.
    if (sketch_.legend.count(e.symbol))
      return fault(line, 1,
                   std::string("'") + e.symbol + "' is in the legend twice (line " +
                       std::to_string(sketch_.legend[e.symbol].line) + ")");
    if (w.size() < 2)
      return fault(line, 0, "expected: <letter> <kind> [options], or <letter> deco <name>");
    std::size_t i = 1;
    if (w[1].text == "deco") {
      if (w.size() < 3) return fault(line, 0, "expected: <letter> deco <name>");
      e.deco = e.deco_name = w[2].text;
      i = 3;
    } else {
      e.kind = w[1].text;
      i = 2;
    }
    for (; i < w.size(); ++i) {
      const std::string& o = w[i].text;
      // Both offsets must be whole numbers; `at 4` or `at 4 x` falls through to the unknown option
      // fault.
      if (o == "at" && i + 2 < w.size() && to_int(w[i + 1].text, e.dx) &&
          to_int(w[i + 2].text, e.dy)) {
        e.has_at = true;
        i += 2;
      } else if (o == "on" && i + 1 < w.size() && w[i + 1].text.size() == 1 &&
                 is_terrain(w[i + 1].text[0])) {
        // Takes a single terrain character. Ground has to be written in quotes, as "#", because a
        // bare '#' at the start of a word ends the line.
        e.on = w[++i].text[0];
      } else if (o == "behind" && i + 1 < w.size() && e.deco.empty()) {
        // Kept out of decorations, as are `rect` and properties: a decoration places only tiles,
        // with no object to carry them.
        e.behind = e.behind_name = w[++i].text;
      } else if (o == "rect" && e.deco.empty()) {
        e.rect = true;
      } else if (o.find('=') != std::string::npos && o.find('=') > 0 && e.deco.empty()) {
        // Splits at the first '=', so the value may contain more of them.
        const std::string key = o.substr(0, o.find('=')), value = o.substr(o.find('=') + 1);
        // `name` sets the object's own name and does not become a property.
        if (key == "name") {
          e.name = value;
          continue;
        }
        double v = 0;
        // Unquoted true and false become booleans and unquoted numbers floats, even whole ones
        // such as 3. Anything else, or any quoted value, stays a string.
        if (!w[i].quoted && (value == "true" || value == "false"))
          e.properties.push_back({{"name", key}, {"type", "bool"}, {"value", value == "true"}});
        else if (!w[i].quoted && to_number(value, v))
          e.properties.push_back({{"name", key}, {"type", "float"}, {"value", v}});
        else
          e.properties.push_back({{"name", key}, {"type", "string"}, {"value", value}});
      } else {
        return fault(
            line, 0,
            "unknown option '" + o +
                "' (at <dx> <dy>, on <terrain>, behind <decoration>, rect, <property>=<value>)");
      }
    }
    // Runs after the options, when it is known whether the entry has an `at`.
    default_at(e);
    sketch_.legend[e.symbol] = std::move(e);
  }

  // A map block: rows until `end`. Returns the index of the `end` line.
  std::size_t block(const std::vector<Token>& w, std::size_t at) {
    const int line = static_cast<int>(at) + 1;
    Block b;
    b.line = line;
    std::size_t k = 1;
    // The word `offset` cannot be a layer's name here, since it starts the offset instead.
    if (k < w.size() && w[k].text != "offset") b.name = w[k++].text;
    if (k < w.size()) {
      // The count is tested before the two numbers are read, so the words after `offset` exist by
      // then.
      if (w[k].text != "offset" || k + 3 != w.size() || !to_int(w[k + 1].text, b.dx) ||
          !to_int(w[k + 2].text, b.dy))
        fault(line, 0, "expected: map [<layer name>] [offset <dx> <dy>]");
    }
    // The first map is the reference for the others: it sets the room's size and holds all the
    // letters, so it gets a default name and must stay on the grid.
    if (sketch_.blocks.empty()) {
      if (b.name.empty()) b.name = "ground";
      if (b.dx || b.dy) fault(line, 0, "the first map is the room's grid: it cannot be offset");
    } else if (b.name.empty()) {
      fault(line, 0, "a second map needs a layer name: map \"<name>\" offset <dx> <dy>");
    }
    std::size_t i = at + 1;
    for (; i < lines_.size(); ++i) {
      // Rows are taken as raw text, so '#' and '"' are cells here. An `end` may be indented, but a
      // blank line counts as a row with no cells, which check_grids reports.
      const std::string row = trim_right(lines_[i]);
      const std::size_t first = row.find_first_not_of(" \t");
      if (first != std::string::npos && row.substr(first) == "end") break;
      b.rows.push_back(row);
      b.row_lines.push_back(static_cast<int>(i) + 1);
    }
    if (i >= lines_.size()) fault(line, 0, "the map has no 'end' line");
    if (b.rows.empty()) fault(line, 0, "the map has no rows");
    // The block is stored even with faults, so run() does not also complain that the sketch has no
    // map.
    sketch_.blocks.push_back(std::move(b));
    return i;
  }

  std::vector<std::string> lines_;
  std::vector<Fault>& faults_;
  Sketch sketch_;
};

// ------------------------------------------------------------------ the map

class MapBuilder {
 public:
  // Keeps references to the sketch, the world and the fault list, all of which must outlive the
  // builder. The sketch is not const because resolve_legend changes it.
  MapBuilder(Sketch& s, const World& world, std::vector<Fault>& faults)
      : s_(s), world_(world), faults_(faults) {}

  // Builds the whole map or, after a fault in the grids, legend or objects, returns nothing. The
  // layers are pushed in drawing order, from the back: the world's backgrounds, the room's
  // backdrops, decorations, the sketch's maps, then water and quicksand in front.
  ordered_json run() {
    // These two steps come first because everything after them relies on rows of equal width,
    // known letters and decorations that exist.
    check_grids();
    if (!faults_.empty()) return {};
    resolve_legend();
    if (!faults_.empty()) return {};
    width_ = static_cast<int>(s_.blocks[0].rows[0].size());
    height_ = static_cast<int>(s_.blocks[0].rows.size());

    ordered_json layers = ordered_json::array();
    for (const auto& b : world_.backgrounds) layers.push_back(background(b));
    for (const auto& b : s_.backdrops) layers.push_back(backdrop(b));
    const std::vector<int> deco = decorations();
    layers.push_back(tile_layer("decoration", deco, 0, 0));
    std::vector<TerrainGrid> grids;
    // All the grids are built before the loop below takes the address of the first one, so the
    // vector cannot move it any more.
    for (const Block& b : s_.blocks) grids.push_back(terrain(b));
    const DrawnRole drawn = [this](const std::string& role) { return this->drawn(role); };
    std::vector<int> water, sand;
    for (std::size_t k = 0; k < grids.size(); ++k) {
      // Later maps see the first one as their neighbour where they are empty. The map's index
      // serves as the variety, so stacked layers do not all pick the same variants.
      auto ids = autotile(grids[k], k == 0 ? nullptr : &grids[0], drawn, static_cast<unsigned>(k));
      // Must run before take(), which sets the moved cells to -1; those would then be skipped and
      // missing water or sand tiles go unreported.
      check_drawn(s_.blocks[k], ids);
      if (k == 0) {
        // What the hero sinks or swims in has layers of its own, drawn again in front of it.
        water = take(grids[0], ids, {Terrain::water, Terrain::deep});
        sand = take(grids[0], ids, {Terrain::sand});
      }
      layers.push_back(tile_layer(s_.blocks[k].name, ids, s_.blocks[k].dx, s_.blocks[k].dy));
    }
    // The layer is left out when the room has no such tile.
    if (any(water)) layers.push_back(front_layer("water", water, kWaterInFront));
    if (any(sand)) layers.push_back(front_layer("quicksand", sand, 1));
    ordered_json objects = ordered_json::array();
    sections(objects);
    paths(objects);
    // The placed objects are numbered here, after sections and paths have drawn their ids from the
    // same counter. Each already holds an `id` of 0 as its first key, so setting it keeps the key
    // in front.
    for (auto& o : placed()) {
      o["id"] = next_object_++;
      objects.push_back(std::move(o));
    }
    // Stops before the map is put together, with the faults of all the steps above gathered for
    // the user.
    if (!faults_.empty()) return {};
    layers.push_back({{"id", next_layer_++},
                      {"name", "instances"},
                      {"type", "objectgroup"},
                      {"draworder", "topdown"},
                      {"opacity", 1},
                      {"visible", true},
                      {"x", 0},
                      {"y", 0},
                      {"objects", objects}});

    ordered_json props = ordered_json::array();
    if (!s_.name.empty())
      props.push_back({{"name", "name"}, {"type", "string"}, {"value", s_.name}});
    if (s_.has_order) props.push_back({{"name", "order"}, {"type", "int"}, {"value", s_.order}});
    props.push_back({{"name", "speed"}, {"type", "int"}, {"value", s_.speed}});
    // Both next ids are read here, once all layers and objects have been numbered, so they are one
    // above the last id used. Building a layer after this would make `nextlayerid` wrong.
    ordered_json map = {{"compressionlevel", -1},
                        {"height", height_},
                        {"width", width_},
                        {"infinite", false},
                        {"orientation", "orthogonal"},
                        {"renderorder", "right-down"},
                        {"tiledversion", "1.8.2"},
                        {"tilewidth", kCell},
                        {"tileheight", kCell},
                        {"type", "map"},
                        {"version", "1.8"},
                        {"nextlayerid", next_layer_},
                        {"nextobjectid", next_object_}};
    // The sketch's own colour is a key into the world's palette; without one, the world's colour
    // is used if it has any.
    if (s_.colour) {
      auto c = world_.palette.find(s_.colour);
      if (c == world_.palette.end())
        fault(s_.colour_line, 0, std::string("the palette has no colour '") + s_.colour + "'");
      else
        map["backgroundcolor"] = c->second;
    } else if (!world_.colour.empty()) {
      map["backgroundcolor"] = world_.colour;
    }
    map["properties"] = props;
    // The first global id is 1, which is why tile_layer adds 1 to each tile id. The two must
    // change together.
    map["tilesets"] =
        ordered_json::array({{{"firstgid", 1}, {"source", "tilesets/" + world_.tileset + ".tsj"}}});
    map["layers"] = layers;
    return map;
  }

 private:
  void fault(int line, int column, std::string message) {
    faults_.push_back({line, column, std::move(message)});
  }

  // A world without a set of drawn roles counts every role as drawn, so no tile is reported
  // missing.
  bool drawn(const std::string& role) const {
    return !world_.drawn || world_.drawn->count(role) > 0;
  }

  // Every tile the sketch needs must be drawn: once per missing role, at its
  // first cell. Ground and rock tiles are there when their island is.
  void check_drawn(const Block& b, const std::vector<int>& ids) {
    std::set<std::string> told;
    for (int r = 0; r < height_; ++r)
      for (int c = 0; c < width_; ++c) {
        const int id = ids[static_cast<std::size_t>(r) * width_ + c];
        if (id < 0) continue;
        const std::string& role = world::tiles()[id].role;
        bool ok = drawn(role);
        // Ids within three rows of columns from a material's base belong to that material's blob
        // tiles. They also pass when the role ending in _island is drawn, even if their own role
        // is not listed.
        for (world::Material m : world::kMaterials)
          if (id >= world::blob_base(m) && id < world::blob_base(m) + 3 * world::kColumns)
            ok = ok || drawn(std::string(world::material_name(m)) + "_island");
        // The insert runs only for a missing role and succeeds only the first time, which gives
        // one message per role and map.
        if (!ok && told.insert(role).second)
          fault(b.row_lines[r], c + 1, "the world has not drawn " + role);
      }
  }

  // Checks every map and goes on after a fault, so one run lists all the bad rows and characters.
  // terrain() turns characters into Terrain values unchecked and relies on this.
  void check_grids() {
    const Block& first = s_.blocks[0];
    if (first.rows.empty()) return;
    const std::size_t w = first.rows[0].size();
    for (const Block& b : s_.blocks) {
      if (&b != &first && b.rows.size() != first.rows.size())
        fault(b.line, 0,
              "the map '" + b.name + "' has " + std::to_string(b.rows.size()) +
                  " rows; the room's grid has " + std::to_string(first.rows.size()));
      for (std::size_t r = 0; r < b.rows.size(); ++r) {
        const std::string& row = b.rows[r];
        if (row.size() != w) {
          // The column is the first one that is missing or too many: with a width of 20, a row of
          // 18 cells is reported at 19 and a row of 22 at 21.
          fault(b.row_lines[r], static_cast<int>(std::min(row.size(), w)) + 1,
                "the row is " + std::to_string(row.size()) +
                    " cells wide; the map's first row is " + std::to_string(w));
          continue;
        }
        for (std::size_t c = 0; c < row.size(); ++c) {
          const char ch = row[c];
          if (is_terrain(ch)) continue;
          const bool known = s_.legend.count(ch) || ch == kHero;
          // Letters in a later map are refused because decorations(), placed() and horizon() read
          // only the first map.
          if (known && &b != &first) {
            fault(b.row_lines[r], static_cast<int>(c) + 1,
                  std::string("'") + ch +
                      "': only the room's first map places kinds and decorations");
          } else if (!known) {
            fault(b.row_lines[r], static_cast<int>(c) + 1,
                  std::isalpha(static_cast<unsigned char>(ch))
                      ? std::string("'") + ch + "' is not in the legend"
                      : std::string("unknown character '") + ch + "'");
          }
        }
      }
    }
  }

  void resolve_legend() {
    // '@' works without a legend line. The entry is added even when the room has no hero, so
    // horizon() can look it up without a check; a legend line for '@' takes its place.
    if (!s_.legend.count(kHero)) {
      Entry hero;
      hero.symbol = kHero;
      hero.kind = "obj_player";
      default_at(hero);
      s_.legend[kHero] = hero;
    }
    for (auto& [symbol, e] : s_.legend) {
      resolve_decoration(e, e.deco);
      resolve_decoration(e, e.behind);
    }
  }

  // A decoration named by the world's name or by its role becomes the role.
  void resolve_decoration(const Entry& e, std::string& deco) {
    if (deco.empty()) return;
    auto alias = world_.deco.find(deco);
    const std::string role = alias != world_.deco.end() ? alias->second : deco;
    // Both an unknown role and a block that is not a decoration are refused. After this,
    // decorations() can use find_block() without testing for null.
    const world::Block* b = world::find_block(role);
    if (!b || !b->decoration)
      fault(e.line, 0, "the world has no decoration '" + deco + "'" + names());
    else
      deco = role;
  }

  std::string names() const {
    if (world_.deco.empty()) return "";
    std::string out = " (it has";
    for (const auto& [name, role] : world_.deco) out += " " + name;
    return out + ")";
  }

  // Replaces each legend letter with the terrain it stands on, air unless the legend says
  // otherwise, so the tiles around a placed thing join as if the letter were not there. The cells
  // go in row by row, the order TerrainGrid::at expects.
  TerrainGrid terrain(const Block& b) const {
    TerrainGrid g;
    g.width = width_, g.height = height_;
    for (const std::string& row : b.rows)
      for (char ch : row) {
        auto it = s_.legend.find(ch);
        g.cells.push_back(static_cast<Terrain>(it != s_.legend.end() ? it->second.on : ch));
      }
    return g;
  }

  // The picture repeats across the room and stands at `b.y` pixels from the horizon line. The
  // hspeed property is added only when it is not zero.
  ordered_json background(const World::Background& b) {
    ordered_json layer = {{"id", next_layer_++},
                          {"name", b.sprite},
                          {"type", "imagelayer"},
                          {"image", "tilesets/" + b.sprite + ".png"},
                          {"repeatx", true},
                          {"repeaty", b.repeaty},
                          {"offsetx", 0},
                          {"offsety", horizon() + b.y},
                          {"opacity", 1},
                          {"visible", true},
                          {"x", 0},
                          {"y", 0}};
    if (b.hspeed != 0)
      layer["properties"] =
          ordered_json::array({{{"name", "hspeed"}, {"type", "float"}, {"value", b.hspeed}}});
    return layer;
  }

  // The room's own pictures stand on their row's top, repeated across unless
  // drawn once, in front of the world's (a cloud bank high over a tall room,
  // a great tree behind the play).
  ordered_json backdrop(const Backdrop& b) {
    // Borrows the layer that background() makes and overwrites its position, so the horizon has no
    // effect on a backdrop.
    ordered_json layer = background({b.sprite, 0, 0, false});
    layer["repeatx"] = !b.once;
    layer["offsetx"] = b.dx;
    layer["offsety"] = b.row * kCell;
    return layer;
  }

  // The line the backgrounds stand on: the horizon row's top, or the floor
  // under the hero's start, or the room's bottom.
  int horizon() const {
    // An explicit horizon wins. Otherwise the first row from the top with a hero counts: in row 10
    // the line is at (10 + 1) * 16 = 176 pixels. If the legend gives '@' another kind, the room's
    // bottom is used.
    if (s_.has_horizon) return s_.horizon * kCell;
    const auto& rows = s_.blocks[0].rows;
    for (int r = 0; r < height_; ++r)
      if (rows[r].find(kHero) != std::string::npos && s_.legend.at(kHero).kind == "obj_player")
        return (r + 1) * kCell;
    return height_ * kCell;
  }

  // Moves the tiles of these terrains out of `ids` into a layer of their own.
  static std::vector<int> take(const TerrainGrid& g, std::vector<int>& ids,
                               std::initializer_list<Terrain> which) {
    // `out` starts as all -1, so each swap moves a tile across and leaves its old cell empty. Only
    // the ids change; the grid keeps its water and sand for the later maps to join to.
    std::vector<int> out(ids.size(), -1);
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (std::find(which.begin(), which.end(), g.cells[i]) != which.end())
        std::swap(out[i], ids[i]);
    return out;
  }

  static bool any(const std::vector<int>& ids) {
    return std::any_of(ids.begin(), ids.end(), [](int id) { return id >= 0; });
  }

  ordered_json front_layer(const std::string& name, const std::vector<int>& ids, double opacity) {
    ordered_json layer = tile_layer(name, ids, 0, 0);
    // In ordered JSON a new key goes to the end, so the data is taken out and put back to keep it
    // after the properties.
    ordered_json data = layer["data"];
    layer.erase("data");
    layer["properties"] =
        ordered_json::array({{{"name", "front_opacity"}, {"type", "float"}, {"value", opacity}}});
    layer["data"] = data;
    return layer;
  }

  ordered_json tile_layer(const std::string& name, const std::vector<int>& ids, int dx, int dy) {
    ordered_json data = ordered_json::array();
    // In Tiled's data 0 means no tile, so -1 becomes 0 and each real id moves up by one, in step
    // with the tileset's first id of 1.
    for (int id : ids) data.push_back(id < 0 ? 0 : id + 1);
    ordered_json layer = {{"id", next_layer_++},
                          {"name", name},
                          {"type", "tilelayer"},
                          {"width", width_},
                          {"height", height_},
                          {"opacity", 1},
                          {"visible", true},
                          {"x", 0},
                          {"y", 0}};
    if (dx || dy) layer["offsetx"] = dx, layer["offsety"] = dy;
    layer["data"] = data;
    return layer;
  }

  // Lays out both plain decorations and those behind a placed kind in one grid of tile ids. Cells
  // are visited row by row, and where two decorations overlap the later one replaces the earlier
  // one's tiles.
  std::vector<int> decorations() {
    std::vector<int> ids(static_cast<std::size_t>(width_) * height_, -1);
    const Block& grid = s_.blocks[0];
    for (int r = 0; r < height_; ++r)
      for (int c = 0; c < width_; ++c) {
        auto it = s_.legend.find(grid.rows[r][c]);
        if (it == s_.legend.end()) continue;
        const Entry& e = it->second;
        const std::string& role = e.deco.empty() ? e.behind : e.deco;
        if (role.empty()) continue;
        const std::string& deco_name = e.deco.empty() ? e.behind_name : e.deco_name;
        const world::Block* b = world::find_block(role);
        // Centres the block on its letter; an even width has its spare column on the right. Widths
        // of 3 and 4 both start one column to the left.
        const int left = c - (b->width - 1) / 2;
        // A hanging block has its top row at the letter, any other its bottom row: with a height
        // of 3 and the letter in row 9 it starts at row 7.
        const int top = b->hanging ? r : r - b->height + 1;
        // The whole block must lie in the room, or the loop below would write outside the grid or
        // wrap into the next row.
        if (left < 0 || top < 0 || left + b->width > width_ || top + b->height > height_) {
          fault(grid.row_lines[r], c + 1,
                "the decoration '" + deco_name + "' (" + std::to_string(b->width) + " x " +
                    std::to_string(b->height) + " cells) does not fit in the room here");
          continue;
        }
        if (!drawn(b->name)) {
          fault(grid.row_lines[r], c + 1, "the world has not drawn " + b->name);
          continue;
        }
        for (int dy = 0; dy < b->height; ++dy)
          for (int dx = 0; dx < b->width; ++dx)
            ids[static_cast<std::size_t>(top + dy) * width_ + left + dx] = b->tile(dx, dy);
      }
    return ids;
  }

  // Both corners are included, hence the + 1: columns 2 to 4 give x = 32 and a width of 48. Each
  // call uses up an object id.
  ordered_json rect_object(const std::string& kind, const std::string& name, int c0, int r0, int c1,
                           int r1) {
    return {{"id", next_object_++},
            {"name", name},
            {"type", kind},
            {"x", c0 * kCell},
            {"y", r0 * kCell},
            {"width", (c1 - c0 + 1) * kCell},
            {"height", (r1 - r0 + 1) * kCell},
            {"rotation", 0},
            {"visible", true}};
  }

  // Also refuses corners given in the wrong order, which would make a width or height of zero or
  // less. The caller must skip the rectangle on false.
  bool in_room(const Rect& r) {
    if (r.c0 < 0 || r.r0 < 0 || r.c1 >= width_ || r.r1 >= height_ || r.c0 > r.c1 || r.r0 > r.r1) {
      fault(r.line, 0,
            "the cells " + std::to_string(r.c0) + " " + std::to_string(r.r0) + " to " +
                std::to_string(r.c1) + " " + std::to_string(r.r1) + " are not a rectangle in the " +
                std::to_string(width_) + " x " + std::to_string(height_) + " room");
      return false;
    }
    return true;
  }

  void sections(ordered_json& objects) {
    std::vector<Rect> list = s_.sections;
    // Without any `section` line the whole room is one section.
    if (list.empty()) list.push_back({0, 0, width_ - 1, height_ - 1, 0, ""});
    int n = 0;
    for (const Rect& s : list) {
      if (!in_room(s)) continue;
      const std::string name = "section " + std::to_string(++n);
      // Each section becomes four strips one cell thick along the inside of its edges, which
      // overlap at the corners. A section outside the room is skipped before the counter moves.
      objects.push_back(
          rect_object("objSectionBorderLeft", name + " left", s.c0, s.r0, s.c0, s.r1));
      objects.push_back(
          rect_object("objSectionBorderRight", name + " right", s.c1, s.r0, s.c1, s.r1));
      objects.push_back(rect_object("objSectionBorderTop", name + " top", s.c0, s.r0, s.c1, s.r0));
      objects.push_back(
          rect_object("objSectionBorderBottom", name + " bottom", s.c0, s.r1, s.c1, s.r1));
    }
    for (const Rect& a : s_.arrows)
      if (in_room(a)) objects.push_back(rect_object(a.what, "opening", a.c0, a.r0, a.c1, a.r1));
  }

  // Paths as Tiled polylines (or polygons), in the order the sketch gives
  // them: a follower without a `path` name takes the room's n-th.
  void paths(ordered_json& objects) {
    for (const Path& p : s_.paths) {
      ordered_json points = ordered_json::array();
      bool inside = true;
      for (const auto& [c, r] : p.points) {
        inside = inside && c >= 0 && r >= 0 && c < width_ && r < height_;
        // Points are relative to the first one, and the object itself sits in the middle of that
        // first cell. The cells 2 3 and 5 3 give an object at 40, 56 with the points 0, 0 and 48,
        // 0.
        points.push_back(
            {{"x", (c - p.points[0].first) * kCell}, {"y", (r - p.points[0].second) * kCell}});
      }
      if (!inside) {
        // One fault is enough for a path, however many of its points lie outside. All of its
        // points are looked at before this.
        fault(p.line, 0, "the path '" + p.name + "' has a point outside the room");
        continue;
      }
      objects.push_back({{"id", next_object_++},
                         {"name", p.name},
                         {"type", ""},
                         {"x", p.points[0].first * kCell + kCell / 2},
                         {"y", p.points[0].second * kCell + kCell / 2},
                         {"width", 0},
                         {"height", 0},
                         {"rotation", 0},
                         {"visible", true},
                         {p.closed ? "polygon" : "polyline", points}});
    }
  }

  // Placed kinds in the order a player meets them: column by column, from the
  // left; a `rect` letter's cells merged into rectangles, rows first.
  std::vector<ordered_json> placed() {
    const Block& grid = s_.blocks[0];
    std::vector<bool> used(static_cast<std::size_t>(width_) * height_, false);
    auto cell = [&](int c, int r) { return grid.rows[r][c]; };
    std::vector<ordered_json> out;
    for (int c = 0; c < width_; ++c)
      for (int r = 0; r < height_; ++r) {
        auto it = s_.legend.find(cell(c, r));
        // Plain decorations are tiles and become no object, but a kind with something behind it is
        // still placed.
        if (it == s_.legend.end() || !it->second.deco.empty()) continue;
        const Entry& e = it->second;
        const std::size_t at = static_cast<std::size_t>(r) * width_ + c;
        // Only `rect` letters mark cells as used, so this skips the cells an earlier rectangle
        // already covers.
        if (used[at]) continue;
        ordered_json o = {{"id", 0}, {"name", e.name}, {"type", e.kind}};
        if (e.rect) {
          // Grow along the row, then downward while whole rows match.
          int c1 = c, r1 = r;
          while (c1 + 1 < width_ && cell(c1 + 1, r) == e.symbol && !used[at + (c1 + 1 - c)]) ++c1;
          // A row is added only when all its cells from `c` to `c1` carry the letter and are free.
          // With the letter at columns 2 to 4 of row 5 and at column 2 of row 6, the first
          // rectangle is three cells wide and one high, and the cell in row 6 becomes its own.
          for (bool grow = true; grow && r1 + 1 < height_;) {
            for (int k = c; k <= c1 && grow; ++k)
              grow = cell(k, r1 + 1) == e.symbol &&
                     !used[static_cast<std::size_t>(r1 + 1) * width_ + k];
            if (grow) ++r1;
          }
          for (int rr = r; rr <= r1; ++rr)
            for (int cc = c; cc <= c1; ++cc)
              used[static_cast<std::size_t>(rr) * width_ + cc] = true;
          // A rectangle starts at its cell's corner and ignores the entry's `at` offset.
          o["x"] = c * kCell, o["y"] = r * kCell;
          o["width"] = (c1 - c + 1) * kCell, o["height"] = (r1 - r + 1) * kCell;
          o["rotation"] = 0, o["visible"] = true;
        } else {
          // A single object is a Tiled point, moved from the cell's corner by the entry's offset:
          // column 3 with a dx of 8 gives x = 56.
          o["x"] = c * kCell + e.dx, o["y"] = r * kCell + e.dy;
          o["width"] = 0, o["height"] = 0;
          o["rotation"] = 0, o["visible"] = true, o["point"] = true;
        }
        if (!e.properties.empty()) o["properties"] = e.properties;
        out.push_back(std::move(o));
      }
    return out;
  }

  Sketch& s_;
  const World& world_;
  std::vector<Fault>& faults_;
  // Zero until run() has checked the grids, so helpers that use the size must not be called before
  // that.
  int width_ = 0, height_ = 0;
  // Ids start at 1 and are handed out in the order things are built, so reordering the steps in
  // run() renumbers the map.
  int next_layer_ = 1, next_object_ = 1;
};

}  // namespace

// Runs the stages in turn and returns at the first that leaves faults, so the world is looked up
// only for a sketch that parsed.
Result build_map(const std::string& text, const WorldLookup& worlds) {
  Result result;
  Sketch s = Parser(text, result.faults).run();
  if (!result.ok()) return result;
  std::string why;
  const std::optional<World> world = worlds(s.world, why);
  if (!world) {
    result.faults.push_back({s.world_line, 0, "no world '" + s.world + "': " + why});
    return result;
  }
  result.map = MapBuilder(s, *world, result.faults).run();
  // The palette fault is found after the last check in run(), which then still returns a map.
  // Clearing it here keeps a result with faults from carrying one.
  if (!result.ok()) result.map = ordered_json();
  return result;
}

// Works on a copy, so the caller's map keeps its real data.
std::string map_text(const ordered_json& map) {
  // Tile data as rows of the map: put placeholders in, dump, and put the
  // rows back in their place.
  ordered_json copy = map;
  std::vector<std::string> rows_text;
  // The fallback of 1 keeps the remainder below from dividing by zero when the map has no width.
  const int width = map.value("width", 1);
  for (auto& layer : copy["layers"]) {
    if (layer.value("type", "") != "tilelayer") continue;
    const auto& data = layer["data"];
    std::string text = "[\n";
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (i % width == 0) text += "    ";
      text += std::to_string(data[i].get<int>());
      // The line breaks after each full row, with a comma after every cell but the last, so the
      // result stays valid JSON.
      if (i + 1 < data.size()) text += (i + 1) % width == 0 ? ",\n" : ",";
    }
    text += "\n   ]";
    // `data` refers to the value replaced here, so the text has to be finished first. The number
    // in the placeholder is the index at which the rows are stored next.
    layer["data"] = "@@rows " + std::to_string(rows_text.size()) + "@@";
    rows_text.push_back(std::move(text));
  }
  std::string out = copy.dump(1);
  for (std::size_t k = 0; k < rows_text.size(); ++k) {
    // The search includes the quotes that dump() puts round the placeholder, so the string as a
    // whole gives way to an array.
    const std::string key = "\"@@rows " + std::to_string(k) + "@@\"";
    out.replace(out.find(key), key.size(), rows_text[k]);
  }
  return out + "\n";
}

std::string describe(const std::string& file, const Fault& f) {
  std::string where = file;
  if (f.line > 0) where += ":" + std::to_string(f.line);
  if (f.column > 0) where += ":" + std::to_string(f.column);
  return where + ": " + f.message;
}

}  // namespace sketch
