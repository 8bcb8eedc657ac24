// The enemy kinds' values checked against the bits their records keep them
// in, before the kinds are written: a value that does not fit is a fault of
// the generator, never cut silently.
#pragma once

#include <vector>

#include "core/EnemyDefs.h"

namespace sampledata {

// Throws std::out_of_range naming the kind, the record (the kind's own, or
// its movement or action by number) and the field of the first value that
// its field cannot hold.
void RefuseUnfitKindFields(const std::vector<EnemyKind>& kinds);

} // namespace sampledata
