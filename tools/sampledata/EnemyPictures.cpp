// Enemy pictures and the enemy group's shared textures. A picture holds 4 × 4
// cells of its kind's sprite size: columns standing, two walking steps and
// knocked back; rows facing left, up, right and down. One picture is a
// single row; two are stored at half size.
#include <string>

#include "EnemyPictures.h"
#include "SampleData.h"

namespace sampledata {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kBand = 3; // the marking drawn over the body

std::uint32_t BodyColour(int graphic)
{
    static const std::uint32_t kColours[] = {0xFF3070C0, 0xFF40A050, 0xFFC06030, 0xFFA08020,
                                             0xFF8040B0, 0xFF20A0A0, 0xFF906060, 0xFFB03040};
    return kColours[graphic % 8];
}

// A nub on the side the cell faces: 0 left, 1 up, 2 right, 3 down.
void FacingNub(Canvas& c, int x, int y, int size, int facing)
{
    const int n = size / 6 > 2 ? size / 6 : 2;
    const int mid = size / 2 - n / 2;
    const int at[4][2] = {{1, mid}, {mid, 1}, {size - n - 1, mid}, {mid, size - n - 1}};
    c.Fill(x + at[facing][0], y + at[facing][1], n, n, kWhite);
}

std::uint32_t Lighter(std::uint32_t colour)
{
    return (colour & 0xFF000000u) | (((colour & 0x00FEFEFEu) >> 1) + 0x00808080u);
}

// A diamond of half-width `r` round (cx, cy).
void Diamond(Canvas& c, int cx, int cy, int r, std::uint32_t colour)
{
    for (int j = -r; j <= r; ++j) {
        const int w = r - (j < 0 ? -j : j);
        c.Fill(cx - w, cy + j, 2 * w + 1, 1, colour);
    }
}

// A triangle with its apex at (cx, top) and its base `half` wide each side at `bottom`.
void Triangle(Canvas& c, int cx, int top, int bottom, int half, std::uint32_t colour)
{
    for (int j = top; j <= bottom; ++j) {
        const int w = bottom == top ? half : half * (j - top) / (bottom - top);
        c.Fill(cx - w, j, 2 * w + 1, 1, colour);
    }
}

// The six bodies: round, a block, a diamond, a head on a body, a cone and a
// wide pair.
void Body(Canvas& c, int shape, int cx, int cy, int size, std::uint32_t colour)
{
    const int r = size * 7 / 16;
    switch (shape) {
    case 0:
        c.Disc(cx, cy, r, colour);
        break;
    case 1:
        c.Fill(cx - r + 1, cy - r + 1, 2 * r - 1, 2 * r - 1, colour);
        break;
    case 2:
        Diamond(c, cx, cy, r, colour);
        break;
    case 3:
        c.Disc(cx, cy + r / 3, r * 2 / 3, colour);
        c.Disc(cx, cy - r / 2, r / 2, colour);
        break;
    case 4:
        Triangle(c, cx, cy - r, cy + r, r, colour);
        break;
    default:
        c.Disc(cx - r / 3, cy, r * 3 / 4, colour);
        c.Disc(cx + r / 3, cy, r * 3 / 4, colour);
        break;
    }
}

// What sets the body apart further: nothing, horns, wings, or a band.
void Marking(Canvas& c, int marking, int cx, int cy, int size, std::uint32_t colour)
{
    const int r = size * 7 / 16;
    const int n = size / 8 > 1 ? size / 8 : 1;
    switch (marking) {
    case 1:
        for (const int side : {-1, 1})
            Triangle(c, cx + side * r / 2, cy - r - n, cy - r + n, n, Lighter(colour));
        break;
    case 2:
        for (const int side : {-1, 1})
            c.Fill(side < 0 ? cx - r - n : cx + r, cy - r / 2, n + 1, r, Lighter(colour));
        break;
    case kBand:
        c.Fill(cx - r / 2, cy + r / 3, r + 1, n, Lighter(colour));
        break;
    default:
        break;
    }
}

// Two eyes looking the way the cell faces; none from behind.
void Eyes(Canvas& c, int cx, int cy, int size, int facing)
{
    if (facing == 1)
        return;
    const int e = size / 10 > 1 ? size / 10 : 1;
    const int look = facing == 0 ? -1 : facing == 2 ? 1 : 0;
    for (const int side : {-1, 1}) {
        const int ex = cx + side * size / 6 + look * size / 10;
        c.Disc(ex, cy - size / 10, e, kWhite);
        c.Set(ex + look * (e / 2), cy - size / 10, 0xFF101010);
    }
}

} // namespace

// Each picture is a creature of its own: its body's shape, colour and
// marking follow from its number, no two alike.
Canvas EnemyPicture(int graphic)
{
    constexpr int kShapes = 6;
    constexpr int kColours = 8;
    const int shape = graphic % kShapes;
    const int marking = graphic / (kShapes * kColours) % 4;
    const std::uint32_t colour = BodyColour(graphic / kShapes);
    const int side = EnemySpriteSide(EnemyGraphicSizeClass(graphic));
    const int size = IsHalfSizeEnemyGraphic(graphic) ? side / 2 : side;
    const int rows = graphic == kOneRowEnemyGraphic ? 1 : 4;
    Canvas c(4 * size, rows * size, 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 4; ++column) {
            const int x = column * size;
            const int y = row * size;
            const int facing = rows > 1 ? row : 3;
            // Walking cells bob; the knocked-back cell is darker.
            const int bob = column == 1 ? -size / 16 : column == 2 ? size / 16 : 0;
            const std::uint32_t body = column == 3 ? (colour & 0xFF7F7F7F) : colour;
            const int cx = x + size / 2;
            const int cy = y + size / 2 + bob;
            // Horns and wings stand behind the body, the band lies on it.
            if (marking != kBand)
                Marking(c, marking, cx, cy, size, body);
            Body(c, shape, cx, cy, size, body);
            if (marking == kBand)
                Marking(c, marking, cx, cy, size, body);
            Eyes(c, cx, cy, size, facing);
            c.Outline(x, y, size, size, 0x80FFFFFF);
            if (rows > 1)
                FacingNub(c, x, y, size, row);
        }
    return c;
}

Canvas EnemyShotSheet()
{
    constexpr int kCell = 16;
    constexpr std::uint32_t kColumns[8] = {0xFFFFFFFF, 0xFFFF5030, 0xFF40A0FF, 0xFFFFE040,
                                           0xFFC08040, 0xFFB060FF, 0xFFFF60C0, 0xFFFF8020};
    Canvas c(8 * kCell, 2 * kCell, 0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column) {
            const int cx = column * kCell + kCell / 2;
            const int cy = row * kCell + kCell / 2;
            c.Disc(cx, cy, 6, 0xFF000000);
            c.Disc(cx, cy, 5, kColumns[column]);
            // Shots the party cannot erase carry a dark core.
            if (row == 1)
                c.Disc(cx, cy, 2, 0xFF400000);
        }
    return c;
}

bool EnemySharedPicture(int entry, Canvas& out)
{
    switch (entry) {
    case 270: { // status marks, 16 × 16 cells; the enemy mark at (112, 112)
        Canvas c(128, 128, 0);
        for (int y = 0; y < 128; y += 16)
            for (int x = 0; x < 128; x += 16)
                c.Outline(x + 2, y + 2, 12, 12, 0xC0A0A0A0);
        // The magic icons: a row of four per stock kind, in the kind's colour.
        constexpr std::uint32_t kKindColour[6] = {0xFFFF6030, 0xFF40A0FF, 0xFF60E060,
                                                  0xFFC08040, 0xFFFFE0A0, 0xFFC060FF};
        for (int kind = 0; kind < 6; ++kind)
            for (int i = 0; i < 4; ++i) {
                c.Disc(i * 16 + 8, kind * 16 + 8, 7, kKindColour[kind]);
                c.Text(i * 16 + 6, kind * 16 + 5, std::to_string(i), kWhite);
            }
        // Member 2's cast icons, one per attack level, in the row at y 96:
        // its shot, 祈り's green cross and 青い盾's blue shield.
        constexpr int kCastRow = 96;
        c.Disc(8, kCastRow + 8, 6, 0xFFFF8040);
        c.Disc(8, kCastRow + 8, 3, 0xFFFFE0C0);
        c.Fill(16 + 6, kCastRow + 2, 4, 12, 0xFF50D060);
        c.Fill(16 + 2, kCastRow + 6, 12, 4, 0xFF50D060);
        c.Fill(32 + 3, kCastRow + 2, 10, 7, 0xFF4080FF);
        c.Disc(32 + 8, kCastRow + 8, 5, 0xFF4080FF);
        c.Fill(32 + 7, kCastRow + 3, 2, 9, kWhite);
        c.Disc(120, 120, 6, 0xFFFFD040);
        c.Outline(112, 112, 16, 16, kWhite);
        out = c;
        return true;
    }
    case 296: { // the shield frames, 24 × 24 cells
        // A shielded action's marker rings its 16-pixel icon: the cell of the
        // icon's column (two rows, for icons below and from 8), and a dimmer
        // ring in the ninth column once the attack is done.
        constexpr int kCell = 24;
        constexpr int kIconColumns = 8;
        Canvas c(kCell * (kIconColumns + 1), 2 * kCell, 0);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column <= kIconColumns; ++column) {
                const bool done = column == kIconColumns;
                const int x = column * kCell;
                const int y = row * kCell;
                c.Outline(x + 1, y + 1, kCell - 2, kCell - 2, done ? 0xFF8090A0 : kShieldFrameColour, 3);
                for (const int corner : {0, kCell - 6})
                    for (const int edge : {0, kCell - 6})
                        c.Fill(x + corner, y + edge, 6, 6, done ? 0xFFA0A0A0 : kWhite);
            }
        out = c;
        return true;
    }
    case 292:
    case 294: { // the shadow under an enemy, small and large
        const int w = entry == 292 ? 64 : 128;
        Canvas c(w, w / 2, 0);
        for (int r = w / 2 - 2; r > 0; r -= 2)
            c.Disc(w / 2, w / 4, r / 2, 0x30000000);
        out = c;
        return true;
    }
    case 289: { // the drop badge
        Canvas c(24, 24, 0);
        c.Disc(12, 12, 10, 0xFFE0B020);
        c.Outline(0, 0, 24, 24, kWhite);
        c.Label(0, 0, 24, 24, "D", kWhite, 2);
        out = c;
        return true;
    }
    default:
        return false;
    }
}

} // namespace sampledata
