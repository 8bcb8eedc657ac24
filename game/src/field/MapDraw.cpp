// Drawing the tile layer and the direction overlay.
#include <array>

#include "field/FieldLight.h"
#include "field/FieldServices.h"
#include "record/Pipkorn.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "core/SceneState.h"
#include "field/Map.h"
#include "media/RotatedSquare.h"

namespace {

// Tiles sit at depth 0.8, so the overlay and anything drawn nearer to the screen covers them.
constexpr float kTileDepth = 0.8f;
constexpr float kOverlaySize = 64.0f;
constexpr float kOverlayTop = MAP_VIEW_LOWER_LIMIT; // a square along the bottom edge

} // namespace

// Draws one textured quad per visible cell, starting from firstColumn and firstRow. A column or
// row past the map's edge wraps once, by subtracting width or height. A cell that is still outside
// the map, or whose tile lies outside 0 to kTileCount-1, is skipped.
void CMap::DrawMapLayer()
{
    if (!HasMap() || tileSheet == nullptr)
        return;
    SetCachedTexture(GetTextureHandle(*tileSheet));
    SetCachedFvf(FVF_TEXTURED);
    // On a lit map each quad's corners take their colours from the light below. Otherwise the four
    // corners keep the brightness colour set once here for every tile.
    const bool lit = IsLitMap();
    const std::uint32_t brightness = DrawBrightnessColor;
    TexturedVertex quad[4];
    for (TexturedVertex& vertex : quad) {
        vertex.z = kTileDepth;
        vertex.rhw = 1.0f;
        vertex.colour = brightness;
    }
    int previousTile = -1;
    for (int c = 0; c < visibleColumns; ++c) {
        int column = firstColumn + c;
        // Example: width 40, firstColumn 35, c = 7 gives column 42, which becomes 2. There is only
        // one subtraction, so a column of 80 or more stays out of range and the bounds test skips
        // it.
        if (column >= width)
            column -= width;
        for (int r = 0; r < visibleRows; ++r) {
            int row = firstRow + r;
            if (row >= height)
                row -= height;
            if (column < 0 || column >= width || row < 0 || row >= height)
                continue;
            const int tile = TileAt(column, row);
            if (tile < 0 || tile >= kTileCount)
                continue;
            if (lit) {
                const std::array<std::uint32_t, 4> corners = LightCorners(c, r);
                // A tile is culled by its light alone; an event picture's test
                // takes the fade's brightness in as well.
                if (!HasLight(corners[0]) && !HasLight(corners[1]) && !HasLight(corners[2]) && !HasLight(corners[3]))
                    continue;
                // A brightness of opaque white leaves the light colours as they are. Any other
                // brightness is multiplied in, so a fade darkens lit tiles as well.
                for (int i = 0; i < 4; ++i)
                    quad[i].colour = brightness == 0xFFFFFFFFu ? corners[i] : MultiplyColor(corners[i], brightness);
            }
            // The half-pixel shift lines the texels up with screen pixels, as pretransformed
            // vertices need. cellOffsetX and cellOffsetY scroll the whole grid by less than a
            // cell.
            const float left = static_cast<float>(c * kCellSize) + cellOffsetX - 0.5f;
            const float top = static_cast<float>(r * kCellSize) + cellOffsetY - 0.5f;
            quad[0].x = quad[2].x = left;
            quad[1].x = quad[3].x = left + kCellSize;
            quad[0].y = quad[1].y = top;
            quad[2].y = quad[3].y = top + kCellSize;
            // The UVs are rewritten only when the tile differs from the last one drawn, so a run
            // of equal tiles down a column reuses them. previousTile starts at -1, so the first
            // tile always sets them.
            if (tile != previousTile) {
                for (int i = 0; i < 4; ++i) {
                    quad[i].u = tileU[tile][i];
                    quad[i].v = tileV[tile][i];
                }
                previousTile = tile;
            }
            DrawQuadStrip(quad, sizeof(TexturedVertex));
        }
    }
}

// On OVERLAY_MAP_B the player's cell indexes a byte table at x + width × y. A missing table, a
// negative coordinate, an index past map21DataSize or a negative byte all give 3. Otherwise only
// the low two bits are used, so a byte of 6 gives 2.
int CMap::OverlayDirection() const
{
    if (mapNumber == OVERLAY_MAP_B) {
        if (map21Data == nullptr)
            return 3;
        const int x = TheMapCharacter->cellX;
        const int y = TheMapCharacter->cellY;
        const long at = static_cast<long>(x) + static_cast<long>(width) * y;
        // A cell beyond the data has no direction of its own.
        if (x < 0 || y < 0 || at >= map21DataSize)
            return 3;
        const int direction = static_cast<std::int8_t>(map21Data[at]);
        return direction < 0 ? 3 : direction & 3;
    }
    // The puzzle's hint is already a direction (0, 2 or 3).
    return TheEvent->GetSequenceHint();
}

// Draws a 64-pixel square at the left end of the bottom view edge, turned by OverlayDirection.
// Nothing is drawn unless the texture is loaded and the party holds OVERLAY_ITEM.
void CMap::DrawMapOverlay()
{
    if (overlayTexture == nullptr || overlayTexture->texture == nullptr)
        return;
    if (TheGameData->heldItems[OVERLAY_ITEM] == 0)
        return;
    PlaceRotatedSquare(overlayQuad, -0.5f, kOverlayTop - 0.5f, kOverlaySize, OverlayDirection());
    SetCachedTexture(GetTextureHandle(*overlayTexture));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(overlayQuad, sizeof(TexturedVertex));
}
