// Choices a player makes in the menus, one key a step. Call the field
// menu's through ASSERT_NO_FATAL_FAILURE from the field, the leader standing.
#pragma once

#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "core/Parts.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"
#include "party/Character.h"

namespace e2e {

// The party's third member, ピプメ: her row in the menus, her place in the party and in its battles.
inline constexpr int kThird = 2;

// A key, then the frames a window (a menu's, the battle menu's, a shop's) takes to answer it.
inline void Push(InProcessGame& game, int key, int frames = 8)
{
    game.Press(key);
    game.Frames(frames);
}

// 装備, the member on row `member` (ピプコ, ピプオ, ピプメ), the slot on row
// `slot` (0 weapon, 1 armour, 2 accessory): the cursor goes down the
// candidates to `piece`, which the member puts on; then the menu is left.
inline void MemberWears(InProcessGame& game, int member, int slot, int piece)
{
    constexpr int kEquipRow = 2;
    constexpr int kMostCandidates = 40;
    Push(game, kKeyMenu);
    game.Frames(12);
    for (int row = 0; row < kEquipRow; ++row)
        Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipMember) << "装備";
    for (int row = 0; row < member; ++row)
        Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipSlot);
    for (int row = 0; row < slot; ++row)
        Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipList);
    for (int down = 0; down < kMostCandidates && TheMapMenu->GetEquipListItemId() != piece; ++down)
        Push(game, kKeyDown);
    ASSERT_EQ(TheMapMenu->GetEquipListItemId(), piece) << "among the candidates";
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheCharacter->equipment[slot][member], piece) << "worn";
    ASSERT_GT(game.FramesUntil(
                  [&game] {
                      if (game.FrameNumber() % 10 == 0)
                          game.Press(kKeyCancel);
                      return FieldWalks();
                  },
                  200),
              0)
        << "out of the menu";
}

} // namespace e2e
