// Choices a player makes in the field menu, one key a step. Call each
// through ASSERT_NO_FATAL_FAILURE from the field, the leader standing.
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

namespace detail {

// A key, then the frames the menu takes to answer it.
inline void PushInTheMenu(InProcessGame& game, int key)
{
    game.Press(key);
    game.Frames(8);
}

} // namespace detail

// 装備, the member on row `member` (ピプコ, ピプオ, ピプメ), the slot on row
// `slot` (0 weapon, 1 armour, 2 accessory): the cursor goes down the
// candidates to `piece`, which the member puts on; then the menu is left.
inline void MemberWears(InProcessGame& game, int member, int slot, int piece)
{
    constexpr int kEquipRow = 2;
    constexpr int kMostCandidates = 40;
    detail::PushInTheMenu(game, kKeyMenu);
    game.Frames(12);
    for (int row = 0; row < kEquipRow; ++row)
        detail::PushInTheMenu(game, kKeyDown);
    detail::PushInTheMenu(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipMember) << "装備";
    for (int row = 0; row < member; ++row)
        detail::PushInTheMenu(game, kKeyDown);
    detail::PushInTheMenu(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipSlot);
    for (int row = 0; row < slot; ++row)
        detail::PushInTheMenu(game, kKeyDown);
    detail::PushInTheMenu(game, kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipList);
    for (int down = 0; down < kMostCandidates && TheMapMenu->GetEquipListItemId() != piece; ++down)
        detail::PushInTheMenu(game, kKeyDown);
    ASSERT_EQ(TheMapMenu->GetEquipListItemId(), piece) << "among the candidates";
    detail::PushInTheMenu(game, kKeyConfirm);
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
