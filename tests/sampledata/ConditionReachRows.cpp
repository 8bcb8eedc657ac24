// The condition codes A and B with the parameter values that change their
// test, and the kinds' own conditions (code B 29) kind by kind.
#include <sstream>
#include <utility>

#include "ReachRows.h"

namespace enemyreach {
namespace {

// The condition code A tables: codes with no parameter, reach classes on the
// reach codes, range classes and the box case on the line and diagonal
// codes, margins on the off-field code and the axes of code 31.
struct CodeMeaning {
    int code;
    const char* meaning;
};

const CodeMeaning kCodesA[] = {
    {1, "chance 1/2"},
    {2, "chance 1/4"},
    {3, "chance 1/8"},
    {4, "a member in the front sector"},
    {5, "no member in the front sector"},
    {6, "a member in the back sector"},
    {7, "no member in the back sector"},
    {8, "a member in the front half"},
    {9, "no member in the front half"},
    {10, "a member in the back half"},
    {11, "no member in the back half"},
    {12, "a member within reach"},
    {13, "no member within reach"},
    {14, "within reach and in front"},
    {15, "within reach and not in front"},
    {16, "within reach and behind"},
    {17, "within reach and not behind"},
    {18, "within reach in the front half"},
    {19, "within reach in the back half"},
    {20, "out of reach and in front"},
    {21, "out of reach and behind"},
    {22, "out of reach in the front half"},
    {23, "out of reach in the back half"},
    {24, "in line ahead"},
    {25, "in line left or right"},
    {26, "in line up or down"},
    {27, "in line any way"},
    {28, "on a diagonal"},
    {29, "a member off the field"},
    {30, "within reach in a side sector"},
    {31, "within reach along an axis"},
};

// Reach classes 0-4 each get a row; classes 5-7 are listed in kConditionALeftOut instead, so this
// bound and that list must change together.
constexpr int kReachClasses = 5;
// Line range classes 0-5 each get a row; 6 and 7 fall outside the three-bit mask's useful values
// and are listed as left out.
constexpr int kLineRangeClasses = 6;
// Margins 0-3 get rows for A 29 and for B 19, 34 and 44; higher parameters are named in the
// left-out lists as past the four-entry margin tables.
constexpr int kEdgeMargins = 4;
// Bit 3 (value 8) of the A parameter separates the body box from the small box for codes 24-28,
// apart from the range class in bits 0-2: parameter 13 is 8 + 5, so it has the body box and range
// class 5.
constexpr int kBodyBox = 1 << 3;
// Masking with 7 keeps bits 0-2, so the reach or range class is 0-7 whatever the higher bits hold:
// parameter 13 & 7 gives 5.
constexpr int kLowThreeBits = 7;

// Code 31 counts here as a reach code, so it also meets the axis rows below; 30 and 31 join 12-23
// in every reach-class row.
bool IsReachCodeA(int code)
{
    return (code >= 12 && code <= 23) || code == 30 || code == 31;
}
// Code 28 is left out of this range on purpose: the range-class rows add it with an explicit
// check, while the box rows give it its own pair of rows.
bool IsLineCodeA(int code)
{
    return code >= 24 && code <= 27;
}
constexpr int kDiagonalCodeA = 28;
constexpr int kOffFieldCodeA = 29;
constexpr int kAxisPairCodeA = 31;
// Same bit as kBodyBox (value 8), but read only for code 31, where it picks the horizontal axis.
constexpr int kHorizontalAxes = 1 << 3;

} // namespace

// Rows are built in a fixed order: the 31 plain codes, 5 reach classes, 6 range classes, 4 box
// rows, 4 margins and 2 axes, 52 rows in all. Each row is made by OnSomeEntry from a name and a
// test on one FoughtEntry.
std::vector<ReachRow> ConditionARows()
{
    std::vector<ReachRow> rows;
    // The plain-code rows ignore the parameter. Each is named from Named("A", code) followed by
    // the meaning in parentheses.
    for (const CodeMeaning& row : kCodesA)
        rows.push_back(OnSomeEntry(Named("A", row.code) + " (" + row.meaning + ")",
                                   [code = row.code](const FoughtEntry& e) { return e.CondA() == code; }));
    for (int reach = 0; reach < kReachClasses; ++reach)
        rows.push_back(OnSomeEntry(Named("A 12-23, 30 or 31 with reach class", reach), [reach](const FoughtEntry& e) {
            // The class must equal the low three bits only. An entry with CondA 14 and parameter
            // 10 (10 & 7 = 2) meets the class-2 row, and its bit 3 is ignored.
            return IsReachCodeA(e.CondA()) && (e.CondAParam() & kLowThreeBits) == reach;
        }));
    for (int range = 0; range < kLineRangeClasses; ++range)
        rows.push_back(OnSomeEntry(Named("A 24-28 with line range class", range), [range](const FoughtEntry& e) {
            // Range classes apply to the line codes and to the diagonal code 28 alike.
            return (IsLineCodeA(e.CondA()) || e.CondA() == kDiagonalCodeA) && (e.CondAParam() & kLowThreeBits) == range;
        }));
    // Each pass adds one line-code row and one diagonal row for a single value of bit 3, giving
    // the two box cases four rows.
    for (bool body : {false, true}) {
        const char* box = body ? "the body box (bit 3 set)" : "the small box (bit 3 clear)";
        rows.push_back(OnSomeEntry(std::string("A 24-27 with ") + box, [body](const FoughtEntry& e) {
            // Comparing the bit test with body makes the false pass need bit 3 clear, and the true
            // pass need it set.
            return IsLineCodeA(e.CondA()) && ((e.CondAParam() & kBodyBox) != 0) == body;
        }));
        rows.push_back(OnSomeEntry(std::string("A 28 with ") + box, [body](const FoughtEntry& e) {
            return e.CondA() == kDiagonalCodeA && ((e.CondAParam() & kBodyBox) != 0) == body;
        }));
    }
    for (int margin = 0; margin < kEdgeMargins; ++margin)
        rows.push_back(OnSomeEntry(Named("A 29 with margin", margin), [margin](const FoughtEntry& e) {
            // The whole parameter is compared, not a masked part, so A 29 entries with parameters
            // 4-15 meet no margin row.
            return e.CondA() == kOffFieldCodeA && e.CondAParam() == margin;
        }));
    for (bool horizontal : {false, true})
        rows.push_back(OnSomeEntry(
            horizontal ? "A 31 along the horizontal axis (bit 3 set)" : "A 31 along the vertical axis (bit 3 clear)",
            [horizontal](const FoughtEntry& e) {
                // Only code 31 is tested here, although other reach codes may carry bit 3.
                return e.CondA() == kAxisPairCodeA && ((e.CondAParam() & kHorizontalAxes) != 0) == horizontal;
            }));
    return rows;
}

namespace {

// Returned by ConditionALeftOut. The test fixture's EveryRowMet appends these names and reasons
// only when some row is missing.
const std::vector<LeftOutRow> kConditionALeftOut = {
    {"A 0 and A 32-63", "test nothing: every candidate passes them"},
    {"reach classes 5-7", "a radius of 0 that no member meets: the code is its sector test, or never passes"},
    {"line range classes 6-7", "a range of 0: the line and diagonal tests never pass"},
    {"A 29 with margins 4-15", "the margin table has four entries"},
};

// Condition code B: codes by themselves, and the parameter values that
// change what a code tests.
const CodeMeaning kPlainCodesB[] = {
    {1, "chance 1/2"},
    {2, "chance 1/4"},
    {3, "chance 1/8"},
    {4, "no enemy shot"},
    {5, "no shot of its own"},
    {10, "at most so many members aimed at"},
    {11, "at least so many members aimed at"},
    {12, "an aimed member casting"},
    {13, "no aimed member casting"},
    {14, "no member casting"},
    {15, "at most so many enemies standing"},
    {16, "at least so many enemies standing"},
    {17, "a group of at most so many"},
    {18, "near a side edge"},
    {28, "its rotating phase"},
    {30, "no sub-shot and no other enemy running type 30"},
    {32, "no other enemy running type 23"},
    {38, "enough revivable and no other enemy running type 25"},
    {39, "a chance by the HP lost"},
    {41, "the sub-shots' speed below the parameter"},
    {45, "at most so many members standing"},
};

using ParamTest = std::function<bool(const FoughtEntry&, int)>;

// A row passes when some entry's CondB equals code and param accepts that entry's CondBParam. The
// entry is passed along too, so a test such as NamesAction or NamesMove can look at it. The name
// is moved into the row.
ReachRow CodeB(std::string name, int code, ParamTest param)
{
    return OnSomeEntry(std::move(name),
                       [code, param](const FoughtEntry& e) { return e.CondB() == code && param(e, e.CondBParam()); });
}
// Used for codes whose parameter does not change what they test.
ParamTest AnyParam()
{
    return [](const FoughtEntry&, int) { return true; };
}
// Exact parameter match; used where each value is its own case.
ParamTest ParamIs(int value)
{
    return [value](const FoughtEntry&, int p) { return p == value; };
}
// Splits off every nonzero parameter from 0, for codes that only tell zero from the rest.
ParamTest ParamIsNot(int value)
{
    return [value](const FoughtEntry&, int p) { return p != value; };
}

} // namespace

// Builds the B rows in a fixed order: the plain codes first, then each code whose parameter
// changes its test. Every row goes through CodeB, so the code always has to match as well.
std::vector<ReachRow> ConditionBRows()
{
    std::vector<ReachRow> rows;
    // Plain codes meet their row with any parameter.
    for (const CodeMeaning& row : kPlainCodesB)
        rows.push_back(CodeB(Named("B", row.code) + " (" + row.meaning + ")", row.code, AnyParam()));
    // Codes 6-8 are split on bit 0 alone: parameter 3 meets the bit-0-set row, parameter 2 the
    // clear one.
    for (int code : {6, 7, 8}) {
        rows.push_back(CodeB(Named("B", code) + " counting the revivable (bit 0 set)", code,
                             [](const FoughtEntry&, int p) { return (p & 1) != 0; }));
        rows.push_back(CodeB(Named("B", code) + " skipping the defeated (bit 0 clear)", code,
                             [](const FoughtEntry&, int p) { return (p & 1) == 0; }));
    }
    // B 9 gets a row only for a nonzero parameter.
    rows.push_back(CodeB("B 9 asking for at least one revivable enemy", 9, ParamIsNot(0)));
    // The whole parameter must equal the margin, so 4-15 meet no row.
    for (int code : {19, 44})
        for (int margin = 0; margin < kEdgeMargins; ++margin)
            rows.push_back(CodeB(Named("B", code) + Named(" with margin", margin), code, ParamIs(margin)));
    // The parameter test here is NamesAction, called with the entry and its CondBParam.
    for (int code : {20, 23, 24, 25, 26, 36, 40, 43})
        rows.push_back(CodeB(Named("B", code) + " naming an action of its kind", code, NamesAction));
    rows.push_back(CodeB("B 42 naming a movement of its kind", 42, NamesMove));
    for (int code : {21, 33}) {
        rows.push_back(CodeB(Named("B", code) + " asking the whole group (parameter 0)", code, ParamIs(0)));
        rows.push_back(CodeB(Named("B", code) + " asking the enemy itself (parameter not 0)", code, ParamIsNot(0)));
    }
    // Parameters 0, 1 and 2 each get a row for codes 22 and 27; 3-15 are listed as left out.
    for (int code : {22, 27})
        for (int value = 0; value <= 2; ++value)
            rows.push_back(CodeB(Named("B", code) + Named(" with parameter", value), code, ParamIs(value)));
    rows.push_back(CodeB("B 31 asking for an active sub-shot (parameter 0)", 31, ParamIs(0)));
    rows.push_back(CodeB("B 31 asking for a sub-shot at the centre (parameter 1)", 31, ParamIs(1)));
    // B 34 packs a margin in bits 0-1 and a direction in bit 2. Parameter 6 (4 + 2) meets both the
    // margin-2 row and the looking-behind row.
    for (int margin = 0; margin < kEdgeMargins; ++margin)
        rows.push_back(CodeB(Named("B 34 with margin", margin), 34,
                             [margin](const FoughtEntry&, int p) { return (p & 3) == margin; }));
    rows.push_back(
        CodeB("B 34 looking ahead (bit 2 clear)", 34, [](const FoughtEntry&, int p) { return (p & 4) == 0; }));
    rows.push_back(
        CodeB("B 34 looking behind (bit 2 set)", 34, [](const FoughtEntry&, int p) { return (p & 4) != 0; }));
    rows.push_back(CodeB("B 35 with every standing enemy of its kind (parameter 0)", 35, ParamIs(0)));
    rows.push_back(CodeB("B 35 with an enemy of another kind (parameter not 0)", 35, ParamIsNot(0)));
    rows.push_back(CodeB("B 37 within 8 frames of a knock-back (parameter 0)", 37, ParamIs(0)));
    return rows;
}

namespace {

// Returned by ConditionBLeftOut and shown only under a failing B check.
const std::vector<LeftOutRow> kConditionBLeftOut = {
    {"B 0 and B 46-63", "test nothing: every candidate passes them"},
    {"B 29", "the kind's own condition: rows of the kind-condition table"},
    {"B 19, 34 and 44 with margins 4-15", "the margin tables have four entries"},
    {"B 22 and B 27 with parameters 3-15", "they select no status bit: B 22 never passes"},
    {"B 31 with parameters 2-15", "never passes"},
    {"B 37 with parameters 1-15", "only index 0 has a time limit"},
};

// The kind's own condition (B 29), kind by kind, with the parameter values
// that its row tells apart.
struct KindConditionRow {
    // Compared with the entry's kind, so a row passes only for an entry of this kind.
    int kind;
    // Inclusive parameter range. When both ends are equal, the row name shows a single value.
    int lowParam, highParam;
    const char* what;
};
// Every kind-condition row also requires CondB to be this code.
constexpr int kKindConditionCodeB = 29;

// A kind may have several rows, each with its own parameter range, so each case its condition
// tells apart needs some fought entry of its own.
const KindConditionRow kKindConditions[] = {
    {17, 0, kHighestParam, "phase index and the seventh action's status"},
    {46, 0, 0, "not upside down"},
    {46, 1, kHighestParam, "upside down"},
    {47, 0, 0, "not upside down"},
    {47, 1, kHighestParam, "upside down"},
    {53, 0, kHighestParam, "knock-back tick"},
    {61, 0, kHighestParam, "no kind 60 finished"},
    {66, 0, 0, "first starts equal to actions 8 and 9"},
    {66, 2, kHighestParam, "starts below the two before"},
    {68, 0, kHighestParam, "phase"},
    {78, 0, kHighestParam, "uses against HP"},
    {81, 0, kHighestParam, "movement used up"},
    {82, 0, 0, "first starts equal to the last"},
    {82, 1, kHighestParam, "starts below the one before"},
    {84, 0, 0, "phase against HP, parameter 0"},
    {84, 1, kHighestParam, "phase against HP, parameter not 0"},
    {90, 0, 2, "battle clock equal to the parameter"},
    {90, 3, 3, "battle clock 3 or more"},
    {90, 8, 8, "a neighbour running effect 37"},
    {90, 9, 9, "late clock with four neighbours"},
    {90, 10, 10, "battle clock below 3"},
    {92, 0, kHighestParam, "stock 2 below 98 beside a kind 93"},
    {94, 0, 0, "phase 0, or the circle status"},
    {94, 1, kHighestParam, "phase without the circle status"},
    {96, 0, kHighestParam, "near an edge, alone of its kind"},
    {100, 0, 0, "fourth action not used up"},
    {100, 1, kHighestParam, "fourth action used up"},
    {101, 1, kHighestParam, "knock-backs a multiple of the parameter"},
    {102, 0, kHighestParam, "stage and HP"},
    {104, 0, 1, "knock-back bit by the HP chance (bit 1 clear)"},
    {104, 2, 3, "knock-back bit alone (bit 1 set)"},
    {109, 0, kHighestParam, "stock 0 by tens"},
    {110, 0, kHighestParam, "stage below 4"},
    {113, 0, kHighestParam, "facing bits"},
    {120, 0, kHighestParam, "phase"},
    {122, 0, kHighestParam, "its turn by the knock-backs"},
    {123, 0, kHighestParam, "without status 8"},
    {124, 0, kHighestParam, "stage below 2"},
    {125, 0, 0, "first movement starts equal to the last"},
    {125, 1, kHighestParam, "movement starts below the one before"},
    {126, 0, kHighestParam, "a kind 123 stands"},
    {127, 0, kHighestParam, "just after a knock-back"},
    {133, 0, kHighestParam, "last digit of HP"},
    {135, 0, 2, "phase"},
    {135, 3, 8, "phase 0 with a magic circle"},
    {137, 0, 0, "owns a shot of kind 14"},
    {137, 1, kHighestParam, "owns none"},
    {142, 0, kHighestParam, "at the middle of the bottom edge"},
    {143, 0, 0, "in the upper half"},
    {143, 1, kHighestParam, "in the lower half"},
    {147, 0, 0, "a party shot in the area"},
    {147, 1, kHighestParam, "a hit counter set"},
    {148, 0, 0, "long since a knock-back"},
    {148, 1, kHighestParam, "soon after a knock-back"},
    {149, 0, 0, "long since a knock-back"},
    {149, 1, kHighestParam, "soon after a knock-back"},
    {152, 0, 4, "HP band of the shuffled order"},
    {153, 0, kHighestParam, "eight hits recorded"},
    {155, 0, kHighestParam, "five knock-backs"},
    {162, 0, kHighestParam, "in the upper quarter"},
    {165, 0, 0, "side against HP, parameter 0"},
    {165, 1, kHighestParam, "side against HP, parameter not 0"},
    {167, 0, kHighestParam, "two standing"},
    {169, 0, kHighestParam, "no aimed shot of its own"},
    {170, 0, kHighestParam, "last digit of HP"},
    {171, 0, kHighestParam, "on the party centre"},
    {173, 0, 0, "free with a partner near"},
    {173, 1, 1, "free with a partner anywhere"},
    {173, 2, 2, "free beside a free kind 173"},
    {173, 3, 3, "held"},
    {173, 4, 4, "free"},
    {174, 0, 2, "phase"},
    {174, 3, 8, "phase 0 with a magic circle"},
    {177, 0, 0, "starts of action 2 against the others"},
    {177, 1, 1, "its slot chosen, past the deadline"},
    {179, 0, kHighestParam, "facing bits"},
    {182, 0, kHighestParam, "hit window filled"},
    {183, 0, 3, "variant"},
    {183, 4, 4, "late in movement 3 or 4"},
    {183, 5, 5, "a party shot or a member's ailment"},
    {185, 0, kHighestParam, "HP parity"},
    {186, 0, kHighestParam, "another kind near"},
    {190, 0, 0, "slot 0 defeated, starts unequal"},
    {190, 1, kHighestParam, "slot 0 defeated, starts equal"},
};

// Returned by KindConditionLeftOut. These parameter values have no row in kKindConditions.
const std::vector<LeftOutRow> kKindConditionLeftOut = {
    {"kind 66 with parameter 1", "would read before the first action's start count"},
    {"kind 101 with parameter 0", "would divide by zero"},
    {"kind 90 with parameters 4-7 and 11-15", "never hold"},
};

} // namespace

// Each table row is captured by value into its test. The name is built by stream: {90, 0, 2, ...}
// gives "kind 90 B 29 with parameter 0-2 (battle clock equal to the parameter)".
std::vector<ReachRow> KindConditionRows()
{
    std::vector<ReachRow> rows;
    for (const KindConditionRow& row : kKindConditions) {
        std::ostringstream name;
        name << "kind " << row.kind << " B 29 with parameter " << row.lowParam;
        // {46, 0, 0, ...} prints just "parameter 0", with no range.
        if (row.highParam != row.lowParam)
            name << "-" << row.highParam;
        name << " (" << row.what << ")";
        rows.push_back(OnSomeEntry(name.str(), [row](const FoughtEntry& e) {
            // An entry passes when its kind, its code 29 and a parameter inside the inclusive
            // range all match.
            return e.kind == row.kind && e.CondB() == kKindConditionCodeB && e.CondBParam() >= row.lowParam &&
                   e.CondBParam() <= row.highParam;
        }));
    }
    return rows;
}

// Each of these accessors returns a reference to a namespace-scope vector that lives for the whole
// program.
const std::vector<LeftOutRow>& ConditionALeftOut()
{
    return kConditionALeftOut;
}
const std::vector<LeftOutRow>& ConditionBLeftOut()
{
    return kConditionBLeftOut;
}
const std::vector<LeftOutRow>& KindConditionLeftOut()
{
    return kKindConditionLeftOut;
}

} // namespace enemyreach
