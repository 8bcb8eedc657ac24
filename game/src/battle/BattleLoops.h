// The battle's two looping sounds, by their loop index.
#pragma once

// The magic circles' hum (sound effect 27): the circles switch it on and
// off; the battle menu, the battle's end and the game-over scene switch it
// off. Loop 1 is the victory count-up's own, so neither cuts the other.
constexpr int BATTLE_CIRCLE_LOOP = 0;
// The count-up's looping sound (sound effect 29).
constexpr int BATTLE_COUNT_UP_LOOP = 1;
