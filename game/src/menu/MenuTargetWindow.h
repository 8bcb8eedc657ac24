// The window an item or a magic is aimed from: for one member (target kind
// 1) the three members and the way back, for the whole party (kind 0) a use
// row and the way back. Its last row always goes back.
#pragma once

constexpr int MenuTargetRows(int targetKind)
{
    return targetKind != 0 ? 4 : 2;
}

// Its width inside the border and margin: a member's row holds "使う:" (56)
// and a name of three cells (22 each).
constexpr float MenuTargetContentWidth(int targetKind)
{
    return targetKind != 0 ? 122.0f : 66.0f;
}
