// Drawing the event layer (the records' pictures), the message window and
// the small sprite and icon quads that the windows and the field menu share.
#include <array>
#include <new>

#include "core/GameConstants.h"
#include "core/PackCatalogue.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "field/FieldLight.h"
#include "field/FieldServices.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "media/FixedWindowSet.h"
#include "media/Texture.h"

namespace er = eventrecord;

namespace {
// Icons are 24-pixel squares in one row of the icon sheet. The picture atlas is eight tiles wide.
constexpr float kIcon = 24.0f;
constexpr int kAtlasColumns = 8;
constexpr float kPictureDepth = 0.7f;
constexpr float kBlockDepth = 0.69f;
constexpr int kBlockIndex = er::kBlockPicture - 1; // an active picture p has cell p - 1
constexpr std::uint32_t kInterfaceColour = 0xFFFFFFFFu;
// The front distance over which the revealed icon's left edge fades in, two alpha steps per pixel.
constexpr int kSoftEdge = 127;

// A disabled or blank record shows only as a switch or trap in its resting picture.
int RestingPictureIndex(int picture)
{
    // The value returned is a cell index, not a picture. Any other picture gives -1 and is not
    // drawn.
    if (picture == 35 || picture == 36)
        return 35;
    if (picture == 38 || picture == 39)
        return 38;
    if (picture == 52 || picture == 53)
        return 52;
    return -1;
}

// Vertex i takes the right edge when bit 0 is set and the bottom when bit 1 is, so vertices 0 to 3
// are top-left, top-right, bottom-left and bottom-right. The half-pixel shift lines texels up with
// pixels for these pretransformed (rhw 1) vertices.
void PlaceQuad(TexturedVertex quad[4], float left, float top, float width, float height, float depth)
{
    for (int i = 0; i < 4; ++i) {
        quad[i].x = left + ((i & 1) ? width : 0.0f) - 0.5f;
        quad[i].y = top + ((i & 2) ? height : 0.0f) - 0.5f;
        quad[i].z = depth;
        quad[i].rhw = 1.0f;
    }
}

std::uint32_t ClampedWhiteWithAlpha(int alpha)
{
    // Alpha is clamped to 0..255 and put in the top byte over white: 300 gives 0xFFFFFFFF and -4
    // gives 0x00FFFFFF.
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    return static_cast<std::uint32_t>(alpha) << 24 | 0x00FFFFFFu;
}

} // namespace

void CEvent::LoadEventTextures()
{
    // All three sheets are emptied first. If an allocation fails, the later sheets stay null and
    // the UV tables below are not rebuilt.
    pictureSheet.reset();
    spriteSheet.reset();
    iconSheet.reset();
    std::unique_ptr<CTexture>* sheets[3] = {&pictureSheet, &spriteSheet, &iconSheet};
    const int entries[3] = {PACK_EVENT_TILE_ATLAS, PACK_EVENT_SPRITES, PACK_EVENT_ICONS};
    for (int i = 0; i < 3; ++i) {
        sheets[i]->reset(new (std::nothrow) CTexture());
        if (*sheets[i] == nullptr) {
            REPORT_ERROR(SOURCE_EVENT, LINE_EVENT_TEXTURES[i], ERROR_NO_MEMORY);
            return;
        }
        if (ZephFilePack != nullptr)
            (*sheets[i])->LoadTexture(0, entries[i]);
    }
    for (int i = 0; i < kPictureCells; ++i) {
        // Cell i sits at column i % 8 and row i / 8, so cell 9 starts one tile right and one tile
        // down.
        const float left = static_cast<float>(i % kAtlasColumns) * TILE_SIZE;
        const float top = static_cast<float>(i / kAtlasColumns) * TILE_SIZE;
        pictureSheet->RectToUV(left, top, left + TILE_SIZE, top + TILE_SIZE, pictureU[i], pictureV[i]);
    }
    // Frames per sheet row come from the loaded width, with a minimum of one, so the division and
    // modulo below never use zero.
    const int perRow =
        spriteSheet->width >= CEvent::kSpriteSize ? static_cast<int>(spriteSheet->width / CEvent::kSpriteSize) : 1;
    for (int i = 0; i < kSpriteFrames; ++i) {
        const float left = static_cast<float>(i % perRow) * CEvent::kSpriteSize;
        const float top = static_cast<float>(i / perRow) * CEvent::kSpriteSize;
        spriteSheet->RectToUV(left, top, left + CEvent::kSpriteSize, top + CEvent::kSpriteSize, spriteU[i], spriteV[i]);
    }
    for (int i = 0; i < kIconCount; ++i)
        iconSheet->PixelToU(kIcon * static_cast<float>(i), kIcon * static_cast<float>(i + 1), iconU[i]);
    iconSheet->PixelToV(0.0f, kIcon, iconV);
}

// ----------------------------------------------------------------------------
// The event layer

bool CEvent::CellToScreen(int x, int y, float& screenX, float& screenY) const
{
    // The map wraps, so a cell far left of the first visible column is reached one map width
    // further on. With mapWidth 64, 20 visible columns and firstColumn 60, x = 2 gives dx = -58,
    // which is below -44, so dx becomes 6. The screen position is written even when the result is
    // false.
    int dx = x - TheMap->firstColumn;
    int dy = y - TheMap->firstRow;
    if (dx < TheMap->visibleColumns - mapWidth)
        dx += mapWidth;
    if (dy < TheMap->visibleRows - mapHeight)
        dy += mapHeight;
    screenX = TILE_SIZE * static_cast<float>(dx) + TheMap->cellOffsetX;
    screenY = TILE_SIZE * static_cast<float>(dy) + TheMap->cellOffsetY;
    return dx >= 0 && dx < TheMap->visibleColumns && dy >= 0 && dy < TheMap->visibleRows;
}

void CEvent::DrawEventLayer()
{
    if (TheMap == nullptr || !TheMap->HasMap() || pictureSheet == nullptr)
        return;
    // The device tests no depth, so the blocks (depth 0.69, in front of the
    // other pictures at 0.7) are drawn after them: a block on a plate covers it.
    for (const bool blocks : {false, true})
        for (const unsigned char* record : lists[LIST_ALL_RECORDS])
            DrawEventRecord(record, blocks);
}

void CEvent::DrawEventRecord(const unsigned char* record, bool blocks)
{
    const int picture = er::Picture(record);
    // An active record with picture p uses cell p - 1. An inactive record, or picture 0, uses the
    // resting cell or none.
    int index = picture - 1;
    if (!er::IsActive(record) || picture == 0)
        index = RestingPictureIndex(picture);
    // The atlas holds 64 pictures; anything past it has nothing to show.
    if (index < 0 || index >= kPictureCells || (index == kBlockIndex) != blocks)
        return;
    float x = 0.0f;
    float y = 0.0f;
    const bool pushed = record == pushedRecord;
    if (pushed) {
        // A block on its way moves with the player who pushes it.
        x = TheMapCharacter->screenX + pushVectorX;
        y = TheMapCharacter->screenY + pushVectorY;
    } else if (!CellOnMap(er::X(record), er::Y(record)) || !CellToScreen(er::X(record), er::Y(record), x, y)) {
        return;
    }
    TexturedVertex quad[4];
    PlaceQuad(quad, x, y, TILE_SIZE, TILE_SIZE, index == kBlockIndex ? kBlockDepth : kPictureDepth);
    const std::uint32_t brightness = DrawBrightnessColor;
    if (TheMap->IsLitMap() && !pushed) {
        // The column and row in view are recovered from the screen position to look up the four
        // corner lights.
        const int c = static_cast<int>((x - TheMap->cellOffsetX) / TILE_SIZE);
        const int r = static_cast<int>((y - TheMap->cellOffsetY) / TILE_SIZE);
        const std::array<std::uint32_t, 4> corners = TheMap->LightCorners(c, r);
        for (int i = 0; i < 4; ++i)
            quad[i].colour = brightness == 0xFFFFFFFFu ? corners[i] : MultiplyColor(corners[i], brightness);
        // Dark as it would be drawn, the fade's brightness included: nothing to
        // show (the tile layer tests the light before the brightness).
        if (!HasLight(quad[0].colour) && !HasLight(quad[1].colour) && !HasLight(quad[2].colour) &&
            !HasLight(quad[3].colour))
            return;
    } else {
        for (TexturedVertex& vertex : quad)
            vertex.colour = brightness;
    }
    for (int i = 0; i < 4; ++i) {
        quad[i].u = pictureU[index][i];
        quad[i].v = pictureV[index][i];
    }
    DrawTexturedQuad(pictureSheet.get(), quad);
}

// ----------------------------------------------------------------------------
// The message window

void CEvent::DrawEvent()
{
    // Nothing is drawn unless a record is running. The opcode picks the window, and other commands
    // draw nothing here.
    if (CurrentRecord == nullptr)
        return;
    switch (Opcode) {
    case OP_MESSAGE:
    case OP_MESSAGE_ARG:
    case OP_GET_ITEM:
    case OP_LOSE_ITEM:
        return DrawMessage();
    case OP_CHOICE:
    case OP_FLOOR_CHOICE:
        return DrawChoice();
    case OP_SHOP:
        return DrawShop();
    default:
        return;
    }
}

void CEvent::DrawMessage()
{
    if (TheFixedWindowSet != nullptr)
        TheFixedWindowSet->DrawFixedWindow(kMessageWindow, 0);
    // Item commands show the item's icon left of the text. In phase 0 the wipe front is the reveal
    // counter plus the indent; in later phases the whole icon shows.
    if ((Opcode == OP_GET_ITEM || Opcode == OP_LOSE_ITEM) && iconCategory >= 0)
        DrawRevealedItemIcon(phase == 0 ? static_cast<float>(revealCounter + BOTTOM_TEXT_ITEM_INDENT)
                                        : static_cast<float>(TEXT_WHOLE));
    if (ZephTextTexture == nullptr)
        return;
    const float position[3] = {textX, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH};
    if (!ZephTextTexture->DrawString(position, textColour, MessageText, expandedLength, BOTTOM_TEXT_LINE_ADVANCE,
                                     BOTTOM_TEXT_WIDTH, phase == 0 ? revealCounter : TEXT_WHOLE, 0)) {
        REPORT_ERROR(SOURCE_EVENT, LINE_EVENT_MESSAGE_DRAW, ERROR_TEXTURE_LOAD);
        return;
    }
    // Phase 1 adds sprite frame 0 as the marker, bobbing by markerBob.
    if (phase == 1)
        DrawEventSprite(0, markerX, markerY + markerBob);
}

void CEvent::DrawRevealedItemIcon(float front)
{
    if (iconSheet == nullptr || iconCategory < 0 || iconCategory >= kIconCount || front <= 0.0f)
        return;
    // The front is clamped before the int conversion. Below 24 the quad is cut to p pixels, and
    // below 151 its right edge fades. For p = 100, left alpha is 255 - 2 * 27 = 201 and right
    // alpha is 255 - 2 * (24 + 27) = 153; from 151 on both are opaque.
    const int p = front > 100000.0f ? 100000 : static_cast<int>(front);
    TexturedVertex quad[4];
    float width = kIcon;
    float rightU[2] = {iconU[iconCategory][1], iconU[iconCategory][3]};
    int rightAlpha = 255;
    if (p < static_cast<int>(kIcon)) {
        // The quad is cut at the wipe front, whose edge is still transparent.
        width = static_cast<float>(p);
        const float share = width / kIcon;
        // The right U is interpolated by the share shown, so 12 pixels take half the icon's U
        // range.
        rightU[0] = iconU[iconCategory][0] + (iconU[iconCategory][1] - iconU[iconCategory][0]) * share;
        rightU[1] = rightU[0];
        rightAlpha = 0;
    } else if (p < kSoftEdge + static_cast<int>(kIcon)) {
        rightAlpha = 255 - 2 * (static_cast<int>(kIcon) - (p - kSoftEdge));
    }
    const int leftAlpha = p >= kSoftEdge ? 255 : 255 - 2 * (kSoftEdge - p);
    PlaceQuad(quad, BOTTOM_TEXT_X, BOTTOM_TEXT_Y, width, kIcon, BOTTOM_TEXT_DEPTH);
    for (int i = 0; i < 4; ++i) {
        const bool right = (i & 1) != 0;
        quad[i].colour = ClampedWhiteWithAlpha(right ? rightAlpha : leftAlpha);
        // Right vertices take the cut U for their row (i >> 1), while left vertices keep the
        // icon's own U.
        quad[i].u = right ? rightU[i >> 1] : iconU[iconCategory][i];
        quad[i].v = iconV[i];
    }
    DrawTexturedQuad(iconSheet.get(), quad);
}

// ----------------------------------------------------------------------------
// Sprites and icons

void CEvent::DrawEventSprite(int frame, float x, float y)
{
    if (frame < 0 || frame >= kSpriteFrames)
        return;
    TexturedVertex quad[4];
    PlaceQuad(quad, x, y, CEvent::kSpriteSize, CEvent::kSpriteSize, FIELD_DEPTHS[frame]);
    for (int i = 0; i < 4; ++i) {
        quad[i].colour = kInterfaceColour;
        quad[i].u = spriteU[frame][i];
        quad[i].v = spriteV[frame][i];
    }
    DrawTexturedQuad(spriteSheet.get(), quad);
}

void CEvent::DrawEventSpriteTurned(int frame, float x, float y)
{
    if (frame < 0 || frame >= kSpriteFrames)
        return;
    // The frame's rows become columns: top-right and bottom-left trade places.
    static constexpr int kTransposed[4] = {0, 2, 1, 3};
    TexturedVertex quad[4];
    PlaceQuad(quad, x, y, CEvent::kSpriteSize, CEvent::kSpriteSize, FIELD_DEPTHS[frame]);
    for (int i = 0; i < 4; ++i) {
        quad[i].colour = kInterfaceColour;
        quad[i].u = spriteU[frame][kTransposed[i]];
        quad[i].v = spriteV[frame][kTransposed[i]];
    }
    DrawTexturedQuad(spriteSheet.get(), quad);
}

// Draws page arrows: a left group when a previous page exists, and a right group when a next page
// does. Each group has three arrows that start 6 frames apart and fade linearly over 40 frames; at
// t = 6k + 20, arrow k has alpha 255 - 127 = 128.
void CEvent::DrawFadedQuads(float leftX, float rightX, float y, float depth, int t, int page, int pageCount)
{
    constexpr int kArrowFrame = 2;
    constexpr int kArrowLife = 40;
    TexturedVertex quad[4];
    for (int group = 0; group < 2; ++group) {
        const bool right = group == 1;
        if ((!right && page == 0) || (right && page + 1 >= pageCount))
            continue;
        for (int pass = 0; pass < 2; ++pass) {
            // The shadow pass draws first, in black, shifted 2 pixels down and right and 0.0003
            // deeper.
            const bool shadow = pass == 0;
            for (int k = 0; k < 3; ++k) {
                if (t < 6 * k || t >= 6 * k + kArrowLife)
                    continue;
                const int alpha = 255 - (t - 6 * k) * 255 / kArrowLife;
                // Later arrows in a group sit 9 pixels further outward, the left group from leftX
                // + 24 and the right group from rightX - 44. Earlier arrows sit slightly deeper.
                const float x = right ? rightX - 26.0f - 18.0f + 9.0f * static_cast<float>(k)
                                      : leftX + 6.0f + 18.0f - 9.0f * static_cast<float>(k);
                const float shift = shadow ? 2.0f : 0.0f;
                const float z = depth + 0.0001f * static_cast<float>(2 - k) + (shadow ? 0.0003f : 0.0f);
                PlaceQuad(quad, x + shift, y - 32.0f + shift, CEvent::kSpriteSize, CEvent::kSpriteSize, z);
                const std::uint32_t rgb = shadow ? 0u : 0x00FFFFFFu;
                for (int i = 0; i < 4; ++i) {
                    quad[i].colour = (static_cast<std::uint32_t>(alpha) << 24 | rgb) & kInterfaceColour;
                    // The right group points the other way.
                    const int source = right ? (i ^ 1) : i;
                    quad[i].u = spriteU[kArrowFrame][source];
                    quad[i].v = spriteV[kArrowFrame][source];
                }
                DrawTexturedQuad(spriteSheet.get(), quad);
            }
        }
    }
}

void CEvent::DrawEventIcon(int icon, float xOffset, int line)
{
    // Puts the icon on message line `line`, xOffset pixels right of the text's left edge.
    DrawEventIconTinted(icon, BOTTOM_TEXT_X + xOffset,
                        BOTTOM_TEXT_Y + BOTTOM_TEXT_LINE_ADVANCE * static_cast<float>(line), BOTTOM_TEXT_DEPTH,
                        0xFFFFFFFFu);
}

void CEvent::DrawEventIconTinted(int icon, float x, float y, float depth, std::uint32_t mask)
{
    if (icon < 0 || icon >= kIconCount)
        return;
    TexturedVertex quad[4];
    PlaceQuad(quad, x, y, kIcon, kIcon, depth);
    for (int i = 0; i < 4; ++i) {
        // The mask, ANDed with white, becomes the vertex colour and alpha.
        quad[i].colour = kInterfaceColour & mask;
        quad[i].u = iconU[icon][i];
        quad[i].v = iconV[i];
    }
    DrawTexturedQuad(iconSheet.get(), quad);
}
