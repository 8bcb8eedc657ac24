// A report whose line is fixed takes it from core/ReportLines.h: no report
// spells a line as a number or a constant of its own, and every line of the
// table is taken by some report, so that a report which gives the line its
// code stands on (`__LINE__`) where its line is fixed leaves its table line
// unused and is seen.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "SourceTree.h"

namespace layouttest {
namespace {

constexpr const char* kLineTable = "core/ReportLines.h";

const std::vector<SourceFile>& ReportLineSources()
{
    static const std::vector<SourceFile> files = ReadSourceTree(VELMORA_GAME_SRC);
    return files;
}

// A line without its `//` comment.
std::string CodeOf(const std::string& line)
{
    const std::size_t comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

// Whether a line gives a report a line of its own writing: a number as the
// line of REPORT_ERROR or the error object's Error, or a whole-number
// constant named for a line and set to a number.
bool SpellsAReportLine(const std::string& line)
{
    static const std::regex spelt(
        R"re(\b(REPORT_ERROR|Error)\(\s*[^,()]+,\s*\d|\bint\s+\w*Lines?\s*(\[\w*\])?\s*=\s*\{?\s*\d)re");
    return std::regex_search(CodeOf(line), spelt);
}

TEST(ReportLineLayout, TheSpeltLineRuleSeesANumberOrAConstantOfItsOwn)
{
    EXPECT_TRUE(SpellsAReportLine("        REPORT_ERROR(kSource, 1130, ERROR_NO_MEMORY);"));
    EXPECT_TRUE(SpellsAReportLine(R"(ZephError->Error("Initialize.cpp", 620, ERROR_NO_MEMORY, nullptr);)"));
    EXPECT_TRUE(SpellsAReportLine("constexpr int kRecordTableLine = 709;"));
    EXPECT_TRUE(SpellsAReportLine("constexpr int kTextureLines[3] = {116, 134, 152};"));
    EXPECT_FALSE(SpellsAReportLine("        REPORT_ERROR(kSource, LINE_MAP_TILE_SHEET, ERROR_NO_MEMORY);"));
    EXPECT_FALSE(SpellsAReportLine("        REPORT_ERROR(kSource, __LINE__, ERROR_NO_MEMORY);"));
    EXPECT_FALSE(SpellsAReportLine("constexpr float kLine = 32.0f;"));
    EXPECT_FALSE(SpellsAReportLine("    // REPORT_ERROR(kSource, 85, ...) once stood here"));
}

TEST(ReportLineLayout, NoReportSpellsItsLine)
{
    int files = 0;
    for (const SourceFile& file : ReportLineSources()) {
        if (file.path == kLineTable)
            continue;
        ++files;
        for (const std::string& line : file.lines)
            EXPECT_FALSE(SpellsAReportLine(line))
                << file.written << ": " << line << " (take the line from " << kLineTable << ")";
    }
    EXPECT_GT(files, 0);
}

TEST(ReportLineLayout, EveryLineOfTheTableIsTakenBySomeReport)
{
    static const std::regex defined(R"re(constexpr int (LINE_\w+))re");
    static const std::regex named(R"re(\bLINE_\w+)re");
    std::set<std::string> table;
    std::set<std::string> taken;
    for (const SourceFile& file : ReportLineSources())
        for (const std::string& line : file.lines) {
            const std::string code = CodeOf(line);
            std::smatch match;
            if (file.path == kLineTable) {
                if (std::regex_search(code, match, defined))
                    table.insert(match[1]);
                continue;
            }
            for (auto at = std::sregex_iterator(code.begin(), code.end(), named); at != std::sregex_iterator(); ++at)
                taken.insert(at->str());
        }
    EXPECT_GT(table.count("LINE_BATTLE_BACKGROUND_BACKDROP_RECORD"), 0u) << "the table is read";
    for (const std::string& name : table)
        EXPECT_GT(taken.count(name), 0u) << name << " is taken by no report: the report it belongs to gives "
                                         << "another line, perhaps its own (__LINE__)";
}

} // namespace
} // namespace layouttest
