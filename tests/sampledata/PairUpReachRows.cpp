// The actions that work with another enemy or the enemy's own shots: the
// pair-up action (type 44) kind by kind, and each way the enemy-aimed attack
// (type 33) chooses the enemy it fires around.
#include <cstddef>

#include "ReachRows.h"
#include "ShotReach.h"

namespace enemyreach {
namespace {

constexpr int kEnemyTargetType = 33;

bool IsActionOf(const FoughtEntry& e, int kind, int type)
{
    return e.kind == kind && e.action != nullptr && e.action->ActionType == type;
}

bool SomeEntry(const FoughtEnemies& f, const EntryTest& test)
{
    return OnSomeEntry("", test).meets(f);
}

// Kind 173 grabs with type 44 at any action but its first.
bool Grabs(const FoughtEntry& e)
{
    return IsActionOf(e, 173, kPairUpType) && e.index != 0;
}

// Kind 169 steers a plain shot of its own: one that the shot aim finds.
bool FiresPlainShot(const FoughtEnemies& f, int kind)
{
    std::vector<FoughtEntry> own;
    for (const FoughtEntry& e : f.entries)
        if (e.kind == kind && !e.startsIn.empty())
            own.push_back(e);
    for (const shotreach::FoughtShot& s : shotreach::ShotsOf(own).shots)
        if (!s.magic)
            return true;
    return false;
}

// Whether the entry starts in a battle that brings another enemy.
bool StartsBesideAnother(const FoughtEnemies& f, const FoughtEntry& e)
{
    for (int b : e.startsIn)
        if (f.battles[static_cast<std::size_t>(b)].size() > 1)
            return true;
    return false;
}

const std::vector<LeftOutRow> kTargetModeLeftOut = {
    {"type 33 with modes 3 and above", "the choice names no other mode"},
};

} // namespace

std::vector<ReachRow> PairUpRows()
{
    std::vector<ReachRow> rows;
    rows.push_back(
        {"kind 169 pair-up (type 44) with its period, steering a plain shot of its own", [](const FoughtEnemies& f) {
             return FiresPlainShot(f, 169) && SomeEntry(f, [](const FoughtEntry& e) {
                        return IsActionOf(e, 169, kPairUpType) && e.action->TargetKindId != 0;
                    });
         }});
    rows.push_back(
        {"kind 173 seek (type 44 as its first action), with a grab to answer it", [](const FoughtEnemies& f) {
             return SomeEntry(f, Grabs) &&
                    SomeEntry(f, [](const FoughtEntry& e) { return IsActionOf(e, 173, kPairUpType) && e.index == 0; });
         }});
    rows.push_back(
        {"kind 173 grab (type 44 at another action)", [](const FoughtEnemies& f) { return SomeEntry(f, Grabs); }});
    rows.push_back(OnSomeEntry("kind 190 pair-up (type 44)",
                               [](const FoughtEntry& e) { return IsActionOf(e, 190, kPairUpType); }));
    return rows;
}

std::vector<ReachRow> EnemyTargetModeRows()
{
    std::vector<ReachRow> rows;
    const char* kModes[] = {"another enemy, faced", "itself", "another enemy than itself, faced"};
    for (int mode = 0; mode < 3; ++mode) {
        const bool needsAnother = mode != 1;
        rows.push_back({Named("type 33 choosing by mode", mode) + " (" + kModes[mode] + ")" +
                            (needsAnother ? ", in a battle with another enemy" : ""),
                        [mode, needsAnother](const FoughtEnemies& f) {
                            for (const FoughtEntry& e : f.entries)
                                if (!e.startsIn.empty() && e.action != nullptr &&
                                    e.action->ActionType == kEnemyTargetType && e.action->Param == mode &&
                                    (!needsAnother || StartsBesideAnother(f, e)))
                                    return true;
                            return false;
                        }});
    }
    return rows;
}

const std::vector<LeftOutRow>& EnemyTargetModeLeftOut()
{
    return kTargetModeLeftOut;
}

} // namespace enemyreach
