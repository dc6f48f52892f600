// Plays a boss fight by search, for a run that arrives at the boss with
// random numbers of its own (a whole world played in one run): the fight's
// own replay holds only from the fresh start it was made from, since the
// boss's choices and its shots' paths come from the random numbers.
//
//   gemlash_fight --health GLOBAL --boss KIND [options] CHAIN.replay GUESS.replay
//
// CHAIN.replay's input brings the hero into the boss room (its last step is
// the one after which the room is built); GUESS.replay is the fight's own
// replay, whose input is tried first at every turn. Every few steps the
// search tries each way of playing the next steps (a direction, a jump, a
// lash of the whip, or the guess) followed by each of a few ways of going on,
// each in a forked copy of the game, and keeps the one that ends best: the
// hero alive and unhurt first, then the boss's health down, then the hero
// near the boss. Once the boss's health is 0 nothing is held until the room
// changes. Prints the fight's input script; exit 1 when the hero dies or the
// fight is not won in time, 2 on faulty input.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/global_setter.hpp"
#include "app/input_script.hpp"
#include "app/loading.hpp"
#include "app/replay.hpp"
#include "engine/files.hpp"
#include "engine/game.hpp"
#include "engine/ini.hpp"
#include "engine/limits.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;

struct Settings {
  std::string health, boss, chain, guess;
  int window = 8;       // steps decided at each turn
  int ahead = 60;       // steps each way of going on is played for
  int most = 12000;     // steps of fighting before giving up
  int jobs = 6;         // copies of the game running at once
  int after_win = 900;  // steps to wait for the room to change
};

constexpr double kDead = -1e9;
constexpr double kReach = 30;  // px off the boss's middle that the whip reaches it from

// Finds a numeric global by name.
class FindDouble : public engine::FieldVisitor {
 public:
  explicit FindDouble(std::string name) : name_(std::move(name)) {}
  double* found = nullptr;
  void visit(std::string_view n, double& f) override {
    if (n == name_) found = &f;
  }
  void visit(std::string_view, int&) override {}
  void visit(std::string_view, bool&) override {}
  void visit(std::string_view, std::string&) override {}
  void visit(std::string_view, engine::Sprite&) override {}
  void visit(std::string_view, engine::Sound&) override {}
  void visit(std::string_view, engine::InstanceId&) override {}

 private:
  std::string name_;
};

bool read_replay(const std::string& path, app::Replay& r, std::string& error) {
  std::string text, why;
  if (!engine::read_file(path, text, engine::limits::kScriptBytes, why)) {
    error = path + ": " + why;
    return false;
  }
  return app::parse_replay(text, path, r, error);
}

// What is held in one step, as a script writes it ("left jump", "-").
using Hold = std::string;

// The ways of going on after a choice: holding still, walking, jumping, or
// lashing the whip every so often while standing or walking.
struct Then {
  Hold held, lash;  // lash: held on every kLashEvery-th step instead
};
constexpr int kLashEvery = 12;

class Fight {
 public:
  Fight(const Settings& s, engine::RoomLibrary rooms, const app::Replay& chain,
        const std::string& save_dir)
      : s_(s),
        plat_({chain.display_w, chain.display_h}, save_dir),
        rooms_(std::move(rooms)),
        game_(gemlash::make_game(plat_, rooms_, {chain.seed, chain.touch})) {}

  bool begin(const app::Replay& chain, std::string& error) {
    game_->set_present(false);
    const int preload = rooms_.find("rm_preload");
    const int start = rooms_.find(chain.room);
    if (start < 0) {
      error = chain.file + ": no room named " + chain.room;
      return false;
    }
    game_->start(preload >= 0 ? preload : start);
    if (preload >= 0 && start != preload) {
      game_->room_goto(start);
      game_->enter_pending_room();
    }
    for (const auto& [name, value] : chain.sets) {
      app::GlobalSetter set(name, value);
      game_->state()->visit_fields(set);
      if (!set.found || !set.fits) {
        error = "set: no numeric global named " + name + " that takes " + std::to_string(value);
        return false;
      }
    }
    app::InputPlayer player(chain.input);
    for (long long n = player.total_steps(); n > 0; --n) {
      engine::InputFrame f = player.next();
      plat_.queue(f);
      game_->step();
      prev_ = f;
    }
    boss_room_ = game_->room();
    FindDouble life("life"), health(s_.health);
    game_->state()->visit_fields(life);
    game_->state()->visit_fields(health);
    life_ = life.found, health_ = health.found;
    boss_kind_ = engine::Kinds::registry().find(s_.boss);
    if (!life_ || !health_) {
      error = "no numeric global named " + std::string(!life_ ? "life" : s_.health);
      return false;
    }
    if (boss_kind_ == engine::kNoKind) {
      error = "no kind named " + s_.boss;
      return false;
    }
    if (!game_->error().empty() || game_->room_step_count() != 0) {
      error = chain.file + ": its input does not end as a room is built (in " + game_->room_name() +
              ")";
      return false;
    }
    return true;
  }

  // One step with this held; false once the hero is dead or the room is
  // built again (a restart).
  bool step(const Hold& h) {
    engine::InputFrame f = frame(h);
    engine::set_edges(f, prev_);
    plat_.queue(f);
    game_->step();
    prev_ = f;
    if (game_->room_step_count() == 0 && game_->room() == boss_room_) return false;
    return *life_ > 0;
  }

  bool won() const { return *health_ <= 0; }
  bool left_the_room() const { return game_->room() != boss_room_; }
  double life() const { return *life_; }
  double health() const { return *health_; }

  // How well things stand: alive and unhurt above all, then the boss's
  // health down, then the hero near the boss.
  double standing(int alive_steps, bool alive) const {
    if (!alive) return kDead + alive_steps;
    double near = 0;
    engine::Instance* boss = game_->first(boss_kind_);
    engine::Instance* hero = game_->first(engine::Kinds::registry().find("obj_player"));
    if (boss && hero)
      near = -std::max(0.0, std::fabs(boss->x - hero->x) - kReach) - std::fabs(boss->y - hero->y);
    return 100000 * *life_ - 5000 * *health_ + near;
  }

  // Plays `first` then `then` in a copy of the game; the parent gets the score.
  double try_out(const std::vector<Hold>& first, const Then& then, int ahead) {
    int alive_steps = 0;
    bool alive = true;
    for (const Hold& h : first) {
      if (!(alive = step(h))) break;
      ++alive_steps;
    }
    for (int i = 0; alive && i < ahead && !won(); ++i) {
      if (!(alive = step(i % kLashEvery == 0 ? then.lash : then.held))) break;
      ++alive_steps;
    }
    return standing(alive_steps, alive) + (won() ? 1e7 : 0);
  }

 private:
  engine::InputFrame frame(const Hold& h) {
    auto it = frames_.find(h);
    if (it != frames_.end()) return it->second;
    std::vector<app::ScriptRun> runs;
    std::string error;
    app::parse_input_script("1 " + h + "\n", "hold", runs, error);
    const engine::InputFrame f = runs.empty() ? engine::InputFrame{} : runs[0].held;
    frames_.emplace(h, f);
    return f;
  }

  const Settings& s_;
  platform::HeadlessPlatform plat_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
  engine::InputFrame prev_{};
  std::map<Hold, engine::InputFrame> frames_;
  int boss_room_ = -1;
  double* life_ = nullptr;
  double* health_ = nullptr;
  engine::KindId boss_kind_ = engine::kNoKind;
};

// The guess's held input, one entry per step.
std::vector<Hold> holds_of(const std::string& path) {
  std::vector<Hold> out;
  std::ifstream in(path);
  std::string line;
  bool input = false;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    if (!(words >> first)) continue;
    if (!input) {
      input = first == "input";
      continue;
    }
    if (first == "end") break;
    std::string rest, w;
    while (words >> w) rest += (rest.empty() ? "" : " ") + w;
    for (long long n = std::stoll(first); n > 0; --n) out.push_back(rest.empty() ? "-" : rest);
  }
  return out;
}

// The ways of playing the next steps: each direction with nothing more, a
// lash of the whip, a jump, and a jump with a lash halfway up.
std::vector<std::vector<Hold>> choices(int window, const std::vector<Hold>& guess, int at) {
  std::vector<std::vector<Hold>> out;
  if (at + window <= static_cast<int>(guess.size()))
    out.emplace_back(guess.begin() + at, guess.begin() + at + window);
  for (const std::string dir : {"", "left ", "right "}) {
    const Hold plain = dir.empty() ? "-" : dir.substr(0, dir.size() - 1);
    std::vector<Hold> still(window, plain), lash(window, plain), jump(window, dir + "jump"),
        jump_lash(window, dir + "jump");
    lash[0] = dir + "attack";
    jump_lash[window / 2] = dir + "jump attack";
    for (auto* c : {&still, &lash, &jump, &jump_lash}) out.push_back(*c);
  }
  return out;
}

const Then kThen[] = {{"-", "-"},       {"left", "left"},           {"right", "right"},
                      {"jump", "jump"}, {"left jump", "left jump"}, {"right jump", "right jump"},
                      {"-", "attack"},  {"left", "left attack"},    {"right", "right attack"}};

// Scores every pairing of a choice and a way of going on, `jobs` copies at a time.
std::vector<double> score_all(Fight& fight, const std::vector<std::vector<Hold>>& firsts, int ahead,
                              int jobs) {
  struct Job {
    pid_t pid;
    int fd;
    std::size_t choice;
  };
  std::vector<double> best(firsts.size(), -std::numeric_limits<double>::infinity());
  std::vector<Job> running;
  auto collect = [&](Job& j) {
    double v = kDead * 2;
    if (::read(j.fd, &v, sizeof v) != sizeof v) v = kDead * 2;
    ::close(j.fd);
    ::waitpid(j.pid, nullptr, 0);
    best[j.choice] = std::max(best[j.choice], v);
  };
  for (std::size_t c = 0; c < firsts.size(); ++c)
    for (const Then& then : kThen) {
      if (static_cast<int>(running.size()) >= jobs) {
        collect(running.front());
        running.erase(running.begin());
      }
      int fds[2];
      if (::pipe(fds) != 0) continue;
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        const double v = fight.try_out(firsts[c], then, ahead);
        (void)!::write(fds[1], &v, sizeof v);
        ::_exit(0);
      }
      ::close(fds[1]);
      if (pid < 0) {
        ::close(fds[0]);
        continue;
      }
      running.push_back({pid, fds[0], c});
    }
  for (Job& j : running) collect(j);
  return best;
}

// The held inputs as script lines, runs of the same joined.
void print_script(const std::vector<Hold>& holds) {
  for (std::size_t i = 0; i < holds.size();) {
    std::size_t j = i;
    while (j < holds.size() && holds[j] == holds[i]) ++j;
    std::cout << (j - i) << " " << holds[i] << "\n";
    i = j;
  }
}

int usage(const std::string& why) {
  std::cerr << "gemlash_fight: " << why
            << "\nusage: gemlash_fight --health GLOBAL --boss KIND [--window N] [--ahead N] "
               "[--most N] [--jobs N] CHAIN.replay GUESS.replay\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&](int& out) {
      if (i + 1 >= argc) return false;
      try {
        out = std::stoi(argv[++i]);
      } catch (...) {
        return false;
      }
      return out > 0;
    };
    if (a == "--health" && i + 1 < argc)
      s.health = argv[++i];
    else if (a == "--boss" && i + 1 < argc)
      s.boss = argv[++i];
    else if (a == "--window") {
      if (!number(s.window)) return usage("--window takes a number of steps");
    } else if (a == "--ahead") {
      if (!number(s.ahead)) return usage("--ahead takes a number of steps");
    } else if (a == "--most") {
      if (!number(s.most)) return usage("--most takes a number of steps");
    } else if (a == "--jobs") {
      if (!number(s.jobs)) return usage("--jobs takes a number");
    } else if (a.rfind("--", 0) == 0)
      return usage("unknown option " + a);
    else
      files.push_back(a);
  }
  if (s.health.empty() || s.boss.empty() || files.size() != 2)
    return usage("give --health, --boss, the chain and the guess");
  s.chain = files[0], s.guess = files[1];

  std::string error;
  app::Options o;
  app::Replay chain;
  if (!read_replay(s.chain, chain, error)) return usage(error);
  engine::RoomLibrary rooms;
  if (!app::load_assets(o, error) || !app::load_rooms(o, rooms, error)) return usage(error);
  std::error_code ec;
  const fs::path save_dir =
      fs::temp_directory_path(ec) / ("gemlash-fight-" + std::to_string(::getpid()));
  fs::create_directories(save_dir, ec);
  for (const auto& [name, text] : chain.files)
    engine::write_file_atomically((save_dir / name).string(), text);

  int code = 1;
  {
    Fight fight(s, std::move(rooms), chain, save_dir.string());
    if (!fight.begin(chain, error)) {
      fs::remove_all(save_dir, ec);
      return usage(error);
    }
    const std::vector<Hold> guess = holds_of(s.guess);
    std::vector<Hold> played;
    bool alive = true;
    while (alive && !fight.won() && static_cast<int>(played.size()) < s.most) {
      const auto firsts = choices(s.window, guess, static_cast<int>(played.size()));
      const std::vector<double> scores = score_all(fight, firsts, s.ahead, s.jobs);
      const auto best = std::max_element(scores.begin(), scores.end()) - scores.begin();
      for (const Hold& h : firsts[best]) {
        played.push_back(h);
        if (!(alive = fight.step(h)) || fight.won()) break;
      }
      if (played.size() % 400 < static_cast<std::size_t>(s.window))
        std::cerr << "step " << played.size() << ": life " << fight.life() << ", " << s.health
                  << " " << fight.health() << "\n";
    }
    for (int i = 0; alive && fight.won() && !fight.left_the_room() && i < s.after_win; ++i) {
      played.push_back("-");
      fight.step("-");
    }
    if (fight.won() && fight.left_the_room()) {
      print_script(played);
      code = 0;
    } else {
      std::cerr << "gemlash_fight: "
                << (!alive        ? "the hero died"
                    : fight.won() ? "the room did not change after the win"
                                  : "the fight was not won")
                << " after " << played.size() << " steps\n";
    }
  }
  fs::remove_all(save_dir, ec);
  return code;
}
