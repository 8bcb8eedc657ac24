#include "FoughtEnemies.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>

#include "core/EnemyDefParser.h"
#include "core/PackCatalogue.h"
#include "field/MapBlob.h"
#include "field/MapHeader.h"
#include "field/event/EventCommandTable.h"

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

// The kinds one fixed-formation battle of a script brings: its entry count
// in word 0 bits 0-4, then one entry a word whose low 16 bits are the kind.
std::set<int> ScriptBattleKinds(const std::vector<std::int32_t>& words)
{
    constexpr std::size_t kFirstEntryWord = 6;
    const std::size_t count = static_cast<std::size_t>(words[0] & 0x1F);
    std::set<int> kinds;
    for (std::size_t i = 0; i < count && kFirstEntryWord + i < words.size(); ++i)
        kinds.insert(static_cast<std::int16_t>(words[kFirstEntryWord + i] & 0xFFFF));
    return kinds;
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

void AddEntries(FoughtEnemies& fought)
{
    for (int kind : fought.kinds) {
        if (kind < 0 || kind >= static_cast<int>(fought.definitions.size()))
            continue;
        const EnemyKind& def = fought.definitions[static_cast<std::size_t>(kind)];
        for (std::size_t i = 0; i < def.actions.size(); ++i)
            fought.entries.push_back({kind, &def, static_cast<int>(i), &def.actions[i], nullptr});
        for (std::size_t i = 0; i < def.moves.size(); ++i)
            fought.entries.push_back({kind, &def, static_cast<int>(i), nullptr, &def.moves[i]});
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
        if (c.opcode == OP_BATTLE)
            fought.battles.push_back(ScriptBattleKinds(c.words));
        if (PutsSymbols(c.opcode))
            symbolMaps.insert(c.map);
    }
    for (int map : symbolMaps)
        AddEncounterBattles(entries[static_cast<std::size_t>(MapPackEntry(map))], fought);
    for (const std::set<int>& battle : fought.battles)
        fought.kinds.insert(battle.begin(), battle.end());
    AddEntries(fought);
}

} // namespace fought
