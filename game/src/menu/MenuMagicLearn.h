// What the magic learning page shows of each magic.
#pragma once

#include <cstdint>

enum MagicLearnState : int {
    MAGIC_NOT_YET = 0,   // the magic before it in its chain is not learned
    MAGIC_LEARNABLE = 1, // a chain's first magic, or the one after a learned one
    MAGIC_LEARNED = 2,
};

constexpr int MAGIC_CHAIN_LENGTH = 4;
// The learning points held, in the low bits of the party's word D.
constexpr std::uint32_t MAGIC_LEARNING_POINTS = 0x7F;
// Learning points a magic costs by its step in its chain.
constexpr int MAGIC_LEARN_COSTS[MAGIC_CHAIN_LENGTH] = {1, 3, 5, 7};
