#include "FoughtEnemies.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>

#include "core/EnemyDefParser.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "field/MapBlob.h"
#include "field/MapHeader.h"
#include "field/event/EventCommandTable.h"
#include "platform/LittleEndian.h"

namespace fought {
namespace {

using sampledata::Bytes;

// The late kinds and the end kinds that the encounter candidates -1 and -2
// and the random late formation draw from.
const std::vector<int> kLateKinds = {158, 159, 160, 161, 163, 164, 165, 168, 169, 170, 171, 173, 174, 175, 176};
const std::vector<int> kEndKinds = {178, 179, 180, 181, 182};
constexpr int kLateFormationKind = 166;

// The kinds a fixed group's special code brings (a code whose kinds depend
// on the battle gives every kind it may bring).
const std::map<int, std::vector<int>> kSpecialGroupKinds = {
    {-19, {138, 139, 140}},
    {-18, {114, 115}},
    {-16, {173, 174, 175, 176}},
    {-15, {155, 156}},
    {-14, {152, 153, 154}},
    {-13, {148, 149}},
    {-12, {143, 144}},
    {-11, {134, 135, 136, 137}},
    {-10, {129, 131}},
    {-9, {123, 126}},
    {-8, {116, 119, 120, 121}},
    {-7, {109, 113}},
    {-6, {92, 93}},
    {-5, {60, 61}},
    {-4, {29, 34}},
    {-3, {6, 11}},
    {-2, {25, 27}},
    {-1, {24, 25}},
};
constexpr int kLateFormationCode = -17;
constexpr int kFirstSpecialCode = -19;

// Maps whose encounters swap kinds by where the symbol stands (with the map
// header's swap flag): each kind and the kind it may become.
constexpr std::uint32_t kSwapKindsFlag = 1u << 12;
const std::map<int, std::vector<std::pair<int, int>>> kKindSwapsByMap = {
    {15, {{22, 18}, {23, 19}}},
    {17, {{22, 18}, {23, 19}}},
    {108, {{109, 113}, {113, 109}, {110, 112}, {112, 110}}},
};

// The script commands that put enemy symbols on the map they run on.
bool PutsSymbols(int opcode)
{
    return opcode == OP_SPAWN_SYMBOL || opcode == OP_SPAWN_IN_AREA || opcode == OP_SPAWN_AT_POINTS ||
           opcode == OP_SPAWN_CR || opcode == OP_SPAWN_WW || opcode == OP_SPAWN_EITHER;
}

// The kinds one fixed-formation battle of a script brings, in the order it
// makes them: its entry count in word 0 bits 0-4, then one entry a word
// whose low 16 bits are the kind.
std::vector<int> ScriptBattleOrder(const std::vector<std::int32_t>& words)
{
    constexpr std::size_t kFirstEntryWord = 6;
    const std::size_t count = static_cast<std::size_t>(words[0] & 0x1F);
    std::vector<int> kinds;
    for (std::size_t i = 0; i < count && kFirstEntryWord + i < words.size(); ++i)
        kinds.push_back(static_cast<std::int16_t>(words[kFirstEntryWord + i] & 0xFFFF));
    return kinds;
}

// The phase index each kind takes as the battle makes its enemies in
// `order`: a kind that rotates takes the group's next index (the group
// counts to 8; kind 17 keeps its index modulo 3), the others stay at 0.
std::map<int, std::set<int>> PhasesInOrder(const std::vector<int>& order, const std::vector<EnemyKind>& definitions)
{
    constexpr int kGroupPhases = 8;
    constexpr int kThreePhaseKind = 17, kThreePhases = 3;
    std::map<int, std::set<int>> phases;
    int next = 0;
    for (int kind : order) {
        const bool known = kind >= 0 && kind < static_cast<int>(definitions.size());
        if (!known || definitions[static_cast<std::size_t>(kind)].def.PhaseRotation == 0) {
            phases[kind].insert(0);
            continue;
        }
        phases[kind].insert(kind == kThreePhaseKind ? next % kThreePhases : next);
        next = (next + 1) % kGroupPhases;
    }
    return phases;
}

// Every kind of a battle drawn in no fixed order, at phase index 0.
std::map<int, std::set<int>> PhasesAtZero(const std::set<int>& battle)
{
    std::map<int, std::set<int>> phases;
    for (int kind : battle)
        phases[kind].insert(0);
    return phases;
}

int LeadingNonZero(const Bytes& blob, std::size_t at, int most)
{
    int n = 0;
    while (n < most && static_cast<std::int8_t>(blob[at + static_cast<std::size_t>(n)]) != 0)
        ++n;
    return n;
}

int MapI16(const Bytes& blob, std::size_t at)
{
    return plat::LoadLeI16(blob.data() + at);
}

constexpr int kEndKindsCandidate = -2;
constexpr int kLateKindsCandidate = -1;

// The kinds a candidate of the encounter table draws; records its code.
std::vector<int> CandidateKinds(int kind, std::set<int>& candidateCodes)
{
    if (kind >= 0)
        return {kind};
    if (kind != kEndKindsCandidate && kind != kLateKindsCandidate)
        return {0};
    candidateCodes.insert(kind);
    return kind == kEndKindsCandidate ? kEndKinds : kLateKinds;
}

// The kinds a fixed group brings; records its special code.
std::vector<int> GroupKinds(int kind, std::set<int>& specialCodes)
{
    if (kind >= 0)
        return {kind};
    if (kind < kFirstSpecialCode)
        return {0};
    specialCodes.insert(kind);
    if (kind == kLateFormationCode) {
        std::vector<int> kinds = kLateKinds;
        kinds.insert(kinds.end(), kEndKinds.begin(), kEndKinds.end());
        kinds.push_back(kLateFormationKind);
        return kinds;
    }
    return kSpecialGroupKinds.at(kind);
}

// The battles the symbols of a map bring: the candidates alone, and each
// fixed group with the candidates that fill its budget.
void AddEncounterBattles(const Bytes& blob, FoughtEnemies& fought)
{
    MapHeader header{};
    if (ReadMapHeader(blob.data(), blob.size(), header) != mapblob::BlobFault::None)
        return;
    std::set<int> candidates;
    const int candidateCount = LeadingNonZero(blob, mapblob::kEncounterWeightsOffset, mapblob::kEncounterSlots);
    for (int c = 0; c < candidateCount; ++c)
        for (int kind : CandidateKinds(MapI16(blob, mapblob::kEncounterKindsOffset + 2 * static_cast<std::size_t>(c)),
                                       fought.candidateCodes))
            candidates.insert(kind);
    const auto swaps = kKindSwapsByMap.find(header.mapNumber);
    if ((header.flagsB & kSwapKindsFlag) != 0 && swaps != kKindSwapsByMap.end())
        for (const auto& [from, to] : swaps->second)
            if (candidates.count(from) != 0)
                candidates.insert(to);
    if (!candidates.empty())
        fought.battles.push_back(candidates);
    const int groupCount = LeadingNonZero(blob, mapblob::kGroupWeightsOffset, mapblob::kGroupSlots);
    for (int g = 0; g < groupCount; ++g) {
        std::set<int> battle = candidates;
        for (int kind : GroupKinds(MapI16(blob, mapblob::kGroupKindsOffset + 2 * static_cast<std::size_t>(g)),
                                   fought.specialCodes))
            battle.insert(kind);
        fought.battles.push_back(battle);
    }
}

// The battles that bring `kind`.
std::vector<int> BattlesOf(const FoughtEnemies& fought, int kind)
{
    std::vector<int> battles;
    for (std::size_t b = 0; b < fought.battles.size(); ++b)
        if (fought.battles[b].count(kind) != 0)
            battles.push_back(static_cast<int>(b));
    return battles;
}

void AddEntries(FoughtEnemies& fought)
{
    for (int kind : fought.kinds) {
        if (kind < 0 || kind >= static_cast<int>(fought.definitions.size()))
            continue;
        const EnemyKind& def = fought.definitions[static_cast<std::size_t>(kind)];
        const std::vector<int> battles = BattlesOf(fought, kind);
        for (std::size_t i = 0; i < def.actions.size(); ++i)
            fought.entries.push_back({kind, &def, static_cast<int>(i), &def.actions[i], nullptr, battles});
        for (std::size_t i = 0; i < def.moves.size(); ++i)
            fought.entries.push_back({kind, &def, static_cast<int>(i), nullptr, &def.moves[i], battles});
    }
}

// The goods of a shop (its count, then category, id and price a row) or
// of a gift (category and id).
void AddGoods(const playerreach::ReachedCommand& c, std::set<Goods>& goods)
{
    constexpr std::size_t kShopRowWords = 3;
    if (c.opcode == OP_SHOP)
        for (std::size_t at = 1; at + 1 < c.words.size(); at += kShopRowWords)
            goods.insert({c.words[at], c.words[at + 1]});
    if (c.opcode == OP_GET_ITEM && c.words.size() >= 2)
        goods.insert({c.words[0], c.words[1]});
}

// The ability word of each piece of armour (script categories 4-6, one
// table per member) or accessory (7) among the goods.
void ReadGuardAbilities(const std::vector<Bytes>& entries, FoughtEnemies& fought)
{
    constexpr int kFirstArmourCategory = 4;
    constexpr int kAccessoryCategory = 7;
    for (const Goods& g : fought.goods) {
        if (g.category < kFirstArmourCategory || g.category > kAccessoryCategory || g.id < 0)
            continue;
        const bool accessory = g.category == kAccessoryCategory;
        const Bytes& table = entries[static_cast<std::size_t>(
            accessory ? PACK_ACCESSORY_TABLE : PACK_ARMOR_TABLES[g.category - kFirstArmourCategory])];
        const std::size_t at = static_cast<std::size_t>(g.id) * (accessory ? ACCESSORY_ROW_SIZE : ARMOR_ROW_SIZE);
        if (at + 4 <= table.size())
            fought.guardAbilities.push_back(plat::LoadLe32(table.data() + at));
    }
}

} // namespace

void ReadFoughtEnemies(const std::vector<Bytes>& entries, const playerreach::PlayerReach& reach, FoughtEnemies& fought)
{
    const Bytes& blob = entries[PACK_ENEMY_KIND_BLOB];
    EnemyDefFault fault;
    ASSERT_TRUE(ParseEnemyKinds(blob.data(), blob.size(), fought.definitions, fault)) << fault.Line();

    std::set<int> symbolMaps;
    for (const playerreach::ReachedCommand& c : reach.commands) {
        if (c.opcode == OP_BATTLE) {
            const std::vector<int> order = ScriptBattleOrder(c.words);
            fought.battles.push_back({order.begin(), order.end()});
            fought.phases.push_back(PhasesInOrder(order, fought.definitions));
        }
        if (PutsSymbols(c.opcode))
            symbolMaps.insert(c.map);
        AddGoods(c, fought.goods);
    }
    ReadGuardAbilities(entries, fought);
    for (int map : symbolMaps)
        AddEncounterBattles(entries[static_cast<std::size_t>(MapPackEntry(map))], fought);
    for (std::size_t b = fought.phases.size(); b < fought.battles.size(); ++b)
        fought.phases.push_back(PhasesAtZero(fought.battles[b]));
    for (const std::set<int>& battle : fought.battles)
        fought.kinds.insert(battle.begin(), battle.end());
    AddEntries(fought);
}

} // namespace fought
