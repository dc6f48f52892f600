// The boss fights: one whole step of a boss arena while replaying its
// defeat (tests/replays/jellyfish_arena_defeat.replay,
// spiko_arena_defeat.replay), from the health bar's fill to the boss's death
// (the map wipe that follows is left out: the arena is entered again when the
// boss is gone). The boss's attacks, its minions and the hero's hits are all
// in it.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_scene.hpp"
#include "game/bosses/boss_jellyfish.hpp"
#include "game/bosses/boss_spiko.hpp"

namespace {

struct Arena : bench::Scene {
  std::vector<app::ScriptRun> fight;
  std::string room;

  Arena(std::string room_name, const std::string& replay_name)
      : Scene(bench::game_rooms()), room(std::move(room_name)) {
    enter();
    fight = bench::replay_input(replay_name);
  }
  void enter() { Scene::enter(room); }
};

template <class Boss>
void fight_step(benchmark::State& state, Arena& a) {
  app::InputPlayer input(a.fight);
  std::size_t busiest = 0;
  for (auto _ : state) {
    if (a.game->first<Boss>() == nullptr) {
      state.PauseTiming();
      a.enter();
      input = app::InputPlayer(a.fight);
      state.ResumeTiming();
    }
    a.plat->queue(input.next());
    a.game->step();
    busiest = std::max<std::size_t>(busiest, a.game->instance_total());
  }
  state.counters["most_instances"] = static_cast<double>(busiest);
  state.SetItemsProcessed(state.iterations());
}

void BM_JellyfishFightStep(benchmark::State& state) {
  Arena a("rm_jellyfish_arena", "jellyfish_arena_defeat.replay");
  fight_step<gemlash::obj_boss_jellyfish>(state, a);
}
BENCHMARK(BM_JellyfishFightStep)->Unit(benchmark::kMicrosecond);

void BM_SpikoFightStep(benchmark::State& state) {
  Arena a("rm_spiko_arena", "spiko_arena_defeat.replay");
  fight_step<gemlash::obj_spiko>(state, a);
}
BENCHMARK(BM_SpikoFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
