// A pack damaged everywhere: the damage lines a run keeps stay few, so a
// badly damaged pack grows neither the game's memory nor its Error.log, and
// the log says once that more damage went unlisted. A program of its own: the
// lines are kept for the life of the process.
#include <gtest/gtest.h>

#include <string>

#include "PackDamage.h"
#include "PackWriter.h"
#include "TempFolder.h"
#include "Zeph.h"
#include "platform/Paths.h"

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

TEST(PackDamageBoundTest, ABadlyDamagedPackKeepsFewLinesAndSaysMoreWentUnlisted)
{
    TempFolder folder;
    plat::SetBaseFolder(folder.path());
    const packwriter::Bytes file = packwriter::BuildPack({packwriter::Bytes{1, 2, 3}});
    WriteWholeFile(folder / "Pack.dat", std::string(file.begin(), file.end()));
    Zeph::CFilePack* pack = CreateFilePack();
    ASSERT_TRUE(pack->Init(1) && pack->OpenPack("Pack.dat", 0));
    // Thousands of distinct damage lines: every entry number past the one entry.
    for (int entry = 1; entry <= 5000; ++entry)
        EXPECT_EQ(pack->LoadData(0, entry, nullptr, nullptr), nullptr);
    pack->Release();

    EXPECT_LT(engine::DamageNotes().size(), 100u);
    const std::string log = ReadWholeFile(folder / "Error.log");
    EXPECT_LT(Count(log, "Damage : "), 100u) << log;
    // The first damage is still named; what follows is said once.
    EXPECT_NE(log.find("Damage : Pack.dat has no entry 1 (it holds 1)\r\n"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "more damage follows, not listed"), 1u) << log;
    EXPECT_EQ(log.find("has no entry 5000"), std::string::npos);
}

} // namespace
