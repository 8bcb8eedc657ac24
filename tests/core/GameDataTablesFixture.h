// A pack of chosen entries opened as ZephFilePack, from which a test loads
// the game data tables.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "FilePackDerived.h"
#include "PackWriter.h"
#include "SampleData.h"
#include "TempFolder.h"
#include "core/GameDataTables.h"
#include "core/ZephGlobals.h"
#include "platform/Paths.h"

namespace coretest {

using sampledata::Bytes;
using testsupport::TempFolder;

// Opens a pack made of `entries` as ZephFilePack and runs LoadGameData.
class GameDataTablesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetBaseFolder(folder.path());
        pack = new CFilePackDerived();
        ASSERT_TRUE(pack->Init(1));
        ZephFilePack = pack;
    }
    void TearDown() override
    {
        FreeGameData();
        ZephFilePack = nullptr;
        pack->Release();
    }

    bool LoadFrom(const std::vector<Bytes>& entries)
    {
        const auto path = folder / "Pack.dat";
        if (!packwriter::WritePack(path, entries) || !pack->OpenPack(path.c_str(), 0))
            return false;
        return LoadGameData();
    }

    static const std::vector<Bytes>& Sample()
    {
        static const std::vector<Bytes> entries = sampledata::BuildPackEntries();
        return entries;
    }

    TempFolder folder;
    CFilePackDerived* pack = nullptr;
};

} // namespace coretest
