// The battle's drops, money and experience up to the moment the battle end
// pays them out, and the game data's records of the enemies met.
#include <algorithm>

#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "field/FieldServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// The drop list holds at most 8 different items; the 5-bit length field is clamped to this
// wherever it is read.
constexpr int kMaxDropEntries = 8;
constexpr int kMaxDropCount = 15;
constexpr std::uint32_t kMoneyAbility = 0x1000000;
constexpr std::int64_t kRewardMoneyCap = 999999;
// The reward is cut so that the party's held money plus the reward never passes this amount.
constexpr std::int64_t kPartyMoneyCap = 99999999;
constexpr int kRewardExpCap = 9999;
// From this level gap up, experience is cut to 0. Below it, each level of gap removes an eighth.
constexpr int kLevelGapLimit = 8;
// On a map of this kind, the level-gap cut to experience is skipped.
constexpr int kMapKindWithoutGapCut = 4;

// Only enemies defeated without escaping pay money and count as defeats.
bool DefeatedNotEscaped(const EnemyRecord& r)
{
    return (r.FlagsA & FLAGS_A_DEFEATED) && !(r.FlagsA & FLAGS_A_ESCAPED);
}

int CurrentMapKind()
{
    // Without a map the kind is 0, so the gap cut applies.
    return TheMap != nullptr ? TheMap->Header().SymbolMode() : 0;
}

} // namespace

// A second drop of an item raises its count (up to 15) and marks the list
// for the result window's wide box, where the count is drawn; a ninth
// different item is lost.
void CEnemyGroup::RecordDrop(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    const int length = std::min(static_cast<int>(GetBits(GroupBits, GROUP_DROP_LIST_LENGTH, 5)), kMaxDropEntries);
    for (int i = 0; i < length; ++i) {
        // A match needs a non-empty entry with the same category and the same id.
        if (DropItemCount(i) == 0 || DropItemCategory(i) != def.DropItemCategory || DropItemId(i) != def.DropItemId)
            continue;
        // The count stops at 15, so a 16th drop leaves it at 15.
        SetDropItem(i, def.DropItemId, std::min(DropItemCount(i) + 1, kMaxDropCount), def.DropItemCategory);
        GroupBits |= GROUP_DROP_RECORDED;
        r.KindWord |= KIND_WORD_DROP_TAKEN;
        return;
    }
    // With 8 entries full, a new item is lost and the enemy is not marked as having dropped.
    if (length >= kMaxDropEntries)
        return;
    // A new item goes in at the end with count 1, and then the length grows by one.
    SetDropItem(length, def.DropItemId, 1, def.DropItemCategory);
    SetBits(GroupBits, GROUP_DROP_LIST_LENGTH, 5, static_cast<std::uint32_t>(length + 1));
    r.KindWord |= KIND_WORD_DROP_TAKEN;
}

void CEnemyGroup::RegisterBattleEnemies()
{
    // Without game data, nothing is recorded: no items, win or enemy records.
    if (TheGameData == nullptr)
        return;
    const int length = std::min(static_cast<int>(GetBits(GroupBits, GROUP_DROP_LIST_LENGTH, 5)), kMaxDropEntries);
    for (int i = 0; i < length; ++i)
        if (DropItemCount(i) != 0)
            TheGameData->AddBattleItemReward(DropItemCategory(i), DropItemId(i), DropItemCount(i));
    TheGameData->CountBattleWin();
    // Every slot with a kind is marked as met, escaped ones too. The defeat is credited to
    // DefeatedBy[slot].
    for (int slot = 0; slot < EnemyCount(); ++slot) {
        if (KindDefs[slot] == nullptr)
            continue;
        const EnemyRecord& r = Records[slot];
        const int kind = KindOf(slot);
        TheGameData->MarkEnemyKindMet(kind);
        if (DefeatedNotEscaped(r))
            TheGameData->CountEnemyDefeat(DefeatedBy[slot], kind);
        if (r.KindWord & KIND_WORD_DROP_TAKEN)
            TheGameData->MarkEnemyKindDropTaken(kind);
    }
}

void CEnemyGroup::ComputeBattleRewards()
{
    std::int64_t money = 0;
    int enemyLevel = 1;
    for (int slot = 0; slot < EnemyCount(); ++slot) {
        if (KindDefs[slot] == nullptr)
            continue;
        if (DefeatedNotEscaped(Records[slot]))
            money += KindDefs[slot]->Money;
        // The level is the highest of any slot with a kind, escaped or not, and at least 1.
        enemyLevel = std::max(enemyLevel, KindDefs[slot]->Level);
    }
    if (HasMemberAbility(kMoneyAbility))
        money = static_cast<std::int64_t>(static_cast<double>(money) * 1.1);
    money = std::min(money, kRewardMoneyCap);
    const std::int64_t held = TheCharacter != nullptr ? TheCharacter->money : 0;
    // The reward shrinks to the room left under the cap. Held 99999000 with a reward of 5000 gives
    // 999. Held money above the cap gives 0.
    money = std::clamp<std::int64_t>(kPartyMoneyCap - held, 0, money);
    MoneyTotal = static_cast<std::int32_t>(money);

    const int partyLevel = GetMaxAliveLevel();
    if (enemyLevel < partyLevel && CurrentMapKind() != kMapKindWithoutGapCut) {
        // Party level 20 against enemy level 15: 15 + 8 > 20, so the factor is 1 - 5 * 0.125 =
        // 0.375, and 400 becomes 150. Enemy level 12: 12 + 8 is not > 20, so 0.
        if (enemyLevel + kLevelGapLimit > partyLevel)
            ExpTotal = static_cast<std::int32_t>(ExpTotal * (1.0 - (partyLevel - enemyLevel) * 0.125));
        else
            ExpTotal = 0;
    }
    // The result is kept between 0 and the smaller of the alive members' highest stat and 9999.
    ExpTotal = std::clamp(ExpTotal, 0, std::min(GetMaxStatOfAlive(), kRewardExpCap));
}
