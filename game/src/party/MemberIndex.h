// The member numbers the party's setters and services take: 0 to 2, and only
// while the party part exists (some test worlds and the title have none).
#pragma once

#include "core/Parts.h"
#include "party/Character.h"

inline bool ValidMember(int member)
{
    return TheCharacter != nullptr && member >= 0 && member < PARTY_MEMBER_COUNT;
}
