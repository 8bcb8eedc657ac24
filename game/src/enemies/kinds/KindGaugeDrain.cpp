/*
 * Drains the party's gauges by one point a frame from the drain's first frame. The frame that
 * reaches ActionLength18 still drains before the attack is marked done, which stops the drain on
 * later frames.
 */
#include "enemies/kinds/KindGaugeDrain.h"

#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

constexpr int kStPerFrame = 1;

} // namespace

void TickGaugeDrain(CEnemyGroup& group, int slot, const EnemyActionDef& action)
{
    EnemyRecord& r = group.Records[slot];
    if (r.ActionFrame == 0)
        PlaySoundEffect(SE_DRAIN);
    if (!(r.FlagsC & FLAGS_C_ATTACK_DONE) && TheCharacter != nullptr)
        ReducePartyGauges(kStPerFrame);
    if (r.ActionFrame >= action.ActionLength18)
        r.FlagsC |= FLAGS_C_ATTACK_DONE;
}
