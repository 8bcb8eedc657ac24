// Recovery outside the battle's own steps that stays within the party: a
// member made whole.
#pragma once

#include <cstdint>

// Full HP (standing up), ailments gone, full SP and ST.
void RestoreMemberFully(int member);
