// Every action type, movement type and shot heading rule, and every special
// code of the encounters.
#include "ReachRows.h"

namespace enemyreach {

namespace {

// Every action type, movement type and shot heading rule.
constexpr int kActionTypes = 48;
constexpr int kMoveTypes = 53;
constexpr int kShotPatterns = 70;

// One row for each number below `count`, met by an entry that `has` it.
std::vector<ReachRow> NumberedRows(const char* what, int count, const std::function<bool(const FoughtEntry&, int)>& has)
{
    std::vector<ReachRow> rows;
    for (int number = 0; number < count; ++number)
        rows.push_back(
            OnSomeEntry(Named(what, number), [number, has](const FoughtEntry& e) { return has(e, number); }));
    return rows;
}

} // namespace

std::vector<ReachRow> ActionTypeRows()
{
    return NumberedRows("action type", kActionTypes, [](const FoughtEntry& e, int type) {
        return e.action != nullptr && e.action->ActionType == type;
    });
}

std::vector<ReachRow> MoveTypeRows()
{
    return NumberedRows("movement type", kMoveTypes,
                        [](const FoughtEntry& e, int type) { return e.move != nullptr && e.move->MoveType == type; });
}

std::vector<ReachRow> ShotPatternRows()
{
    return NumberedRows("pattern", kShotPatterns, FiresWithPattern);
}

namespace {

// The special group codes of the map encounters' fixed groups, and the
// candidates that draw from a list of kinds.
constexpr int kSpecialCodes = 19;

} // namespace

std::vector<ReachRow> SpecialCodeRows()
{
    std::vector<ReachRow> rows;
    for (int code = -1; code >= -kSpecialCodes; --code)
        rows.push_back({Named("special group code", code),
                        [code](const FoughtEnemies& f) { return f.specialCodes.count(code) != 0; }});
    rows.push_back({"encounter candidate -1 (one of the fifteen late kinds)",
                    [](const FoughtEnemies& f) { return f.candidateCodes.count(-1) != 0; }});
    rows.push_back({"encounter candidate -2 (one of the five end kinds)",
                    [](const FoughtEnemies& f) { return f.candidateCodes.count(-2) != 0; }});
    return rows;
}

} // namespace enemyreach
