/*
 * Keeps the single registry and gives each kind an id equal to its index in kinds_, deriving its
 * ancestry from a parent that must already be registered.
 */
#include "engine/kind.hpp"

namespace engine {

Kinds& Kinds::registry() {
  static Kinds kinds;
  return kinds;
}

KindId Kinds::add_info(KindInfo info) {
  const KindId id = static_cast<KindId>(kinds_.size());
  info.id = id;
  if (info.parent == kNoKind) {
    info.level = 0;
  } else {
    const KindInfo& p = kinds_[info.parent];
    info.level = p.level + 1;
    info.lineage = p.lineage;
  }
  // Kind 5 under root kind 2 gets lineage {2, 5}.
  info.lineage[info.level] = id;
  info.family = {id};
  by_name_[info.name] = id;
  kinds_.push_back(std::move(info));
  // Every ancestor's family gains the new kind.
  const KindInfo& k = kinds_[id];
  for (int lv = 0; lv < k.level; ++lv) kinds_[k.lineage[lv]].family.push_back(id);
  return id;
}

}  // namespace engine
