/*
 * Shared steps of program runs: saves are written through the game's own save code, the program
 * runs with a scripted input and a list of frames to dump, and the dumps are read back. WriteSave
 * aims the platform base folder at the test folder and points the TheGameData and TheCharacter
 * globals at its own locals while CSaveFile saves them. RunScripted passes the script, dumps and
 * frame limit to the program through environment variables.
 */
#include "ScriptedRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "party/Character.h"
#include "platform/Paths.h"
#include "record/Pipkorn.h"
#include "record/SaveAndLoad.h"

namespace e2e {

std::string FrameDumpName(int frame)
{
    char name[32];
    // The number is padded to five digits, so frame 42 gives "frame00042.png".
    std::snprintf(name, sizeof name, "frame%05d.png", frame);
    return name;
}

FrameImage Dump(const GameFolder& folder, int frame, const std::string& keepAs)
{
    const std::string name = "FrameDumps/" + FrameDumpName(frame);
    FrameImage image;
    // A missing dump is recorded as a failure, but the test goes on with an empty image.
    EXPECT_TRUE(image.Load(folder / name)) << name;
    if (!keepAs.empty()) {
        const std::filesystem::path pictures = E2E_PICTURE_DIR;
        // The picture folder is created on first use, and overwrite_existing lets a rerun replace
        // an earlier picture.
        std::filesystem::create_directories(pictures);
        std::filesystem::copy_file(folder / name, pictures / (keepAs + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return image;
}

void WriteSave(const GameFolder& folder, int slot, int map, int x, int y, int facing)
{
    WriteSave(folder, slot, map, x, y, facing, [](GameData&, CCharacter&) {});
}

void WriteSave(const GameFolder& folder, int slot, int map, int x, int y, int facing,
               const std::function<void(GameData&, CCharacter&)>& edit)
{
    // This is set before saving so that the save lands in the test's folder.
    plat::SetBaseFolder(folder.path());
    GameData data;
    CCharacter party;
    // The new game is set up before the position is written, and `edit` runs after it, so the edit
    // can change the position too.
    data.NewGameData();
    data.playerMap = map;
    data.playerX = x;
    data.playerY = y;
    data.playerFacing = static_cast<std::uint8_t>(facing);
    TheGameData = &data;
    TheCharacter = &party;
    edit(data, party);
    CSaveFile saves;
    EXPECT_TRUE(saves.SaveGame(slot));
    // The globals are cleared because they point at this function's locals, which end when it
    // returns.
    TheGameData = nullptr;
    TheCharacter = nullptr;
}

void WriteSaveAboveTrainer(const GameFolder& folder, int map, int x, int y,
                           const std::function<void(GameData&, CCharacter&)>& alsoEdit)
{
    WriteSave(folder, 0, map, x, y - 1, 0, [&](GameData& data, CCharacter& party) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            SetMemberMaxHP(m, PARTY_MAX_HP, party.abilityBits[m]);
            party.hp[m] = party.maxHp[m];
        }
        // An empty alsoEdit is skipped, because calling an empty std::function throws.
        if (alsoEdit)
            alsoEdit(data, party);
    });
}

void WriteSaveBesideTheDoor(const GameFolder& folder)
{
    WriteSave(folder, 0, 0, 22, 10, 3, [](GameData& data, CCharacter&) { data.SetGameFlag(kWelcomedFlag, 1); });
}

std::string FrameList(const std::vector<int>& frames)
{
    std::string list;
    for (int frame : frames)
        list += (list.empty() ? "" : ",") + std::to_string(frame);
    return list;
}

ProgramResult RunScripted(const GameFolder& folder, const std::string& script, const std::string& dumps, int frameLimit)
{
    return RunScripted(folder, script, dumps, frameLimit, {});
}

ProgramResult RunScripted(const GameFolder& folder, const std::string& script, const std::string& dumps, int frameLimit,
                          const Environment& extra, std::chrono::seconds limit)
{
    folder.Write("script.txt", script);
    Environment environment = HeadlessEnvironment();
    environment["VELMORA_INPUT_SCRIPT"] = "script.txt";
    environment["VELMORA_DUMP_FRAMES"] = dumps;
    environment["VELMORA_FRAME_LIMIT"] = std::to_string(frameLimit);
    // The extra switches are applied last, so they override the defaults, including the three set
    // above.
    for (const auto& [name, value] : extra)
        environment[name] = value;
    return RunGameProgram(folder, environment, limit);
}

} // namespace e2e
