// The moments of a scripted run into a battle: from frame 50 the taps load
// slot 1, whose save stands the party beside a figure who fights (the first
// map's fighter, the shrine's keeper); the figure speaks at kTalk, and the
// answer, confirmed on the frame before kBattleCommand, starts the battle's
// transition on that frame. Its 63 closing and 8 black frames end at the
// battle's first frame, kOpening; the action follows at kAction, and a
// command menu opened then opens at kMenuOpen.
#pragma once

#include "FrameImage.h"

namespace e2e::scriptedbattle {

inline constexpr int kTalk = 219;
inline constexpr int kBattleCommand = 300;
inline constexpr int kOpening = kBattleCommand + 63 + 8;
inline constexpr int kAction = kOpening + 130;
inline constexpr int kMenuOpen = kAction + 10;

// The battle's field, below its top 80 rows.
inline constexpr Box kBattleField{0, 80, 640, 480};

} // namespace e2e::scriptedbattle
