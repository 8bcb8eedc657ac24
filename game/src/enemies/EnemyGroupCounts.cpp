// Who of the group stands, who can be revived and who is low on HP: the
// counts that the action conditions and the support actions share.
#include "enemies/Enemy.h"

// Defeated, still in the battle, its defeat sequence over and no drop
// released at defeat.
bool CEnemyGroup::IsEnemyRevivable(int slot) const
{
    const EnemyRecord& r = Records[slot];
    return (r.FlagsA & FLAGS_A_DEFEATED) && !(r.FlagsA & FLAGS_A_ESCAPED) && (r.FlagsC & FLAGS_C_DEFEAT_DONE) &&
           !(r.KindWord & KIND_WORD_NEVER_REVIVED);
}

bool CEnemyGroup::IsRevivableEnemyOfKind(int kindId) const
{
    for (int s = 0; s < EnemyCount(); ++s)
        if (IsEnemyRevivable(s) && KindOf(s) == kindId)
            return true;
    return false;
}

int CEnemyGroup::CountRevivableEnemies() const
{
    int n = 0;
    for (int s = 0; s < EnemyCount(); ++s)
        n += IsEnemyRevivable(s) ? 1 : 0;
    return n;
}

int CEnemyGroup::CountStandingEnemies() const
{
    int n = 0;
    for (int s = 0; s < EnemyCount(); ++s)
        n += (Records[s].FlagsA & FLAGS_A_DEFEATED) ? 0 : 1;
    return n;
}

bool CEnemyGroup::IsSomeEnemyBelowHpPercent(int percent, bool withRevivable) const
{
    for (int s = 0; s < EnemyCount(); ++s) {
        const EnemyRecord& r = Records[s];
        if (r.FlagsA & FLAGS_A_ESCAPED)
            continue;
        if ((r.FlagsA & FLAGS_A_DEFEATED) && !(withRevivable && IsEnemyRevivable(s)))
            continue;
        if (HpPercent(r.Hp, r.MaxHp) < percent)
            return true;
    }
    return false;
}
