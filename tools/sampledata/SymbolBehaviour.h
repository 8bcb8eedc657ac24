// The bits of a spawned enemy symbol's behaviour word, as the event scripts
// of the sample maps give them.
#pragma once

namespace sampledata {

constexpr int kRestsAfterEveryMove = 1 << 1;
constexpr int kRestsSometimes = 2 << 1;
constexpr int kReflects = 1 << 3;
constexpr int kChasesNear = 1 << 7; // reaction type 1
constexpr int kFadesIn = 1 << 15;
// A pattern word that asks for a random pattern.
constexpr int kRandomPattern = -1;

} // namespace sampledata
