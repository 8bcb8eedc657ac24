/*
 * Gathers each frame's on-screen map symbols and map objects plus the player into a list,
 * stable-sorts it by screen y, and draws each entry as one textured quad cut from a single atlas.
 * InitDrawSortObject fills the UV tables from that atlas; MakeMapSortList fills entries, order and
 * count, which DrawMapSortList then reads, so it must run first. Quads drawn later sit lower on
 * screen and get slightly smaller depths. On dark maps, symbols and objects are shaded by their
 * distance from the player, and symbols fade through their counters.
 */
#include "field/DrawSortObject.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <new>

#include "field/FieldLight.h"
#include "field/FieldServices.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "core/SceneState.h"
#include "media/RotatedSquare.h"
#include "core/ZephGlobals.h"
#include "core/GameConstants.h"
#include "core/PackCatalogue.h"

namespace {

// Side of one map cell and of every quad drawn here, in pixels.
constexpr float kSize = 32.0f;
constexpr float kFirstDepth = 0.6f;
// Each drawn quad's depth is this much below the one drawn before it, starting from kFirstDepth.
constexpr float kDepthStep = 1.0f / 65536.0f;
// Atlas y of the 32-pixel strip that map objects are cut from.
constexpr float kObjectStripTop = 192.0f;
// Player poses form a 4 by 4 grid of cells in the atlas's top 128 pixels.
constexpr int kPlayerCells = 16;

} // namespace

void CDrawSortObject::InitDrawSortObject()
{
    static_assert(std::is_trivially_copyable_v<CDrawSortObject>, "the part is cleared with memset");
    // Clearing everything, count and texture pointer included, comes before any allocation.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    texture = new (std::nothrow) CTexture();
    if (texture == nullptr) {
        REPORT_ERROR(SOURCE_DRAW_SORT_OBJECT, LINE_DRAW_SORT_OBJECT_TEXTURE, ERROR_NO_MEMORY);
        return;
    }
    // A picture that did not load leaves the tables empty.
    if (!texture->LoadTexture(0, PACK_MAP_DRAW_LIST))
        return;
    for (int k = 0; k < kPlayerCells; ++k) {
        // Cell 5 sits in column 1, row 1: the square from (32, 32) to (64, 64).
        const float left = static_cast<float>(k % 4) * kSize;
        const float top = static_cast<float>(k / 4) * kSize;
        texture->RectToUV(left, top, left + kSize, top + kSize, playerU[k], playerV[k]);
    }
    // Symbol frames 0 to 3 take columns 0, 32, 64 and 32 again, in two rows at y 128 and 160.
    const float frameLeft[4] = {0.0f, 32.0f, 64.0f, 32.0f};
    for (int row = 0; row < 2; ++row) {
        for (int frame = 0; frame < 4; ++frame) {
            const float top = 128.0f + kSize * row;
            texture->RectToUV(frameLeft[frame], top, frameLeft[frame] + kSize, top + kSize, symbolU[row][frame],
                              symbolV[row][frame]);
        }
    }
    texture->PixelToV(kObjectStripTop, kObjectStripTop + kSize, objectStripV);
    // U width of one cell: with a 256-pixel-wide atlas it is 0.125, and SetMapObjectQuad scales
    // its strip spans by it.
    texelScale = kSize / static_cast<float>(texture->GetTextureWidthInt());
}

void CDrawSortObject::ReleaseDrawSortObject()
{
    // The pointer is nulled, so a second release deletes nothing.
    delete texture;
    texture = nullptr;
}

// ----------------------------------------------------------------------------
// Collecting and sorting

bool CDrawSortObject::PlaceOnScreen(float mapX, float mapY, float& x, float& y)
{
    // Map position minus scroll gives screen position. On a looping map, a point more than one
    // extent away is moved by one extent: with w = 1024 and a 640-wide screen, x <= -384 gains
    // 1024 and x >= 992 loses it. True when any part of the 32-pixel cell overlaps the screen.
    x = mapX - TheMap->scrollX;
    y = mapY - TheMap->scrollY;
    if (TheMap->IsLoopingMap()) {
        const float w = TheMap->mapExtentX;
        const float h = TheMap->mapExtentY;
        if (x <= -(w - SCREEN_WIDTH))
            x += w;
        else if (x >= w - kSize)
            x -= w;
        if (y <= -(h - SCREEN_HEIGHT))
            y += h;
        else if (y >= h - kSize)
            y -= h;
    }
    return x > -kSize && x < SCREEN_WIDTH && y > -kSize && y < SCREEN_HEIGHT;
}

// Appends from position `n` and returns the new count, stopping at kThingLimit; symbol positions
// are truncated to whole pixels first.
int CDrawSortObject::AddIntObjectsToSortList(int n)
{
    for (const MapSymbolRecord* symbol = TheObject->symbolList; symbol != nullptr && n < kThingLimit;
         symbol = symbol->next) {
        float x = 0.0f;
        float y = 0.0f;
        if (PlaceOnScreen(std::trunc(symbol->x), std::trunc(symbol->y), x, y))
            entries[n++] = {x, y, kSymbol, symbol};
    }
    return n;
}

// Like the symbol pass, but object positions are used untruncated.
int CDrawSortObject::AddObjectsToSortList(int n)
{
    for (const MapObjectRecord* object = TheObject->objectList; object != nullptr && n < kThingLimit;
         object = object->next) {
        float x = 0.0f;
        float y = 0.0f;
        if (PlaceOnScreen(object->x, object->y, x, y))
            entries[n++] = {x, y, kObject, object};
    }
    return n;
}

void CDrawSortObject::MakeMapSortList()
{
    count = 0;
    if (TheMap->HasMap()) {
        if (TheObject->symbolList != nullptr)
            count = AddIntObjectsToSortList(count);
        if (TheObject->objectList != nullptr)
            count = AddObjectsToSortList(count);
    }
    if (count > kThingLimit)
        count = kThingLimit;
    // The player is always appended after the clamp, so entries hold up to kThingLimit + 1 items
    // and count is at least 1 even without a map.
    entries[count++] = {TheMapCharacter->screenX, TheMapCharacter->screenY, kPlayer, nullptr};
    // Only the index list is sorted; entries keep their collection order.
    for (int i = 0; i < count; ++i)
        order[i] = static_cast<std::int16_t>(i);
    SortRange(0, count - 1);
}

// Top-down merge sort of order[lo..hi] by each entry's screen y.
void CDrawSortObject::SortRange(int lo, int hi)
{
    if (lo >= hi)
        return;
    const int mid = (lo + hi) / 2;
    SortRange(lo, mid);
    SortRange(mid + 1, hi);
    Merge(lo, mid, hi);
}

// Equal keys take the left side first, so collection order stands among them.
void CDrawSortObject::Merge(int lo, int mid, int hi)
{
    // The range is copied out first, because the merge writes back into order.
    for (int k = lo; k <= hi; ++k)
        mergeBuffer[k] = order[k];
    int i = lo;
    int j = mid + 1;
    int out = lo;
    while (i <= mid && j <= hi) {
        if (entries[mergeBuffer[j]].y >= entries[mergeBuffer[i]].y)
            order[out++] = mergeBuffer[i++];
        else
            order[out++] = mergeBuffer[j++];
    }
    while (i <= mid)
        order[out++] = mergeBuffer[i++];
    while (j <= hi)
        order[out++] = mergeBuffer[j++];
}

// ----------------------------------------------------------------------------
// Colour rules

bool CDrawSortObject::ApplyLightFalloff(TexturedVertex vertices[4], const float centre[2])
{
    // Colours each corner by its squared distance from `centre`, scaled by the brightness unless
    // that is full white. The result is false when every corner is black, and callers then skip
    // the quad.
    const std::uint32_t brightness = DrawBrightnessColor;
    bool lit = false;
    for (int i = 0; i < 4; ++i) {
        const float dx = vertices[i].x - centre[0];
        const float dy = vertices[i].y - centre[1];
        std::uint32_t colour = fieldlight::LightColour(dx * dx + dy * dy);
        if (brightness != 0xFFFFFFFFu)
            colour = MultiplyColor(colour, brightness);
        vertices[i].colour = colour;
        lit = lit || HasLight(colour);
    }
    return lit;
}

bool CDrawSortObject::ApplyFadeAlpha(TexturedVertex vertices[4], int t)
{
    // The counter sets the alpha: t = 0 gives 256, capped to 255; t = 100 gives 56; t of 128 or
    // more gives none and the quad is skipped.
    int alpha = (128 - t) * 2;
    if (alpha > 255)
        alpha = 255;
    if (alpha <= 0)
        return false;
    for (int i = 0; i < 4; ++i)
        vertices[i].colour = (vertices[i].colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
    return true;
}

void CDrawSortObject::ApplyCounterAlpha(TexturedVertex vertices[4], int t)
{
    // Alpha falls from the counter toward a floor of 64: t = 16 gives 64 + 8 × 8 = 128.
    const int alpha = t < 24 ? 64 + (24 - t) * 8 : 64;
    for (int i = 0; i < 4; ++i)
        vertices[i].colour = (vertices[i].colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
}

// ----------------------------------------------------------------------------
// Drawing

bool CDrawSortObject::SetMapObjectQuad(const MapObjectRecord& object, TexturedVertex vertices[4],
                                       const MapSortEntry& entry) const
{
    // Cuts a strip quad for a moving object. g is how far the object has moved out of its cell
    // along its direction, wrapped by the map extent; the phase picks the span [a, b] of the
    // 32-pixel strip: 0 to g, all of it, g to 32, or nothing. Example: direction 1, cellX 10 (320)
    // and x 300 give g = 20; phase 0 draws a quad 20 pixels wide with U from 0 to 0.625 ×
    // texelScale.
    const int direction = object.direction;
    if (direction < 0 || direction > 3)
        return false;
    const float cellX = static_cast<float>(object.cellX) * kSize;
    const float cellY = static_cast<float>(object.cellY) * kSize;
    float g = 0.0f;
    switch (direction) {
    case 0:
        g = cellY - object.y;
        if (g < 0.0f)
            g += TheMap->mapExtentY;
        break;
    case 1:
        g = cellX - object.x;
        if (g < 0.0f)
            g += TheMap->mapExtentX;
        break;
    case 2:
        g = object.y - cellY;
        if (g >= TheMap->mapExtentY)
            g -= TheMap->mapExtentY;
        break;
    default:
        g = object.x - cellX;
        if (g >= TheMap->mapExtentX)
            g -= TheMap->mapExtentX;
        break;
    }
    float a = 0.0f;
    float b = 0.0f;
    switch (object.phase & 3) {
    case 0:
        a = 0.0f;
        b = g;
        break;
    case 1:
        a = 0.0f;
        b = kSize;
        break;
    case 2:
        a = g;
        b = kSize;
        break;
    default:
        a = b = 0.0f;
        break;
    }
    // An empty span, as in phase 3 or g = 0 in phase 0, draws nothing.
    if (a == b)
        return false;
    // Every quad here is shifted half a pixel up and left.
    const float X = entry.x - 0.5f;
    const float Y = entry.y - 0.5f;
    const float ua = a / kSize * texelScale;
    const float ub = b / kSize * texelScale;
    // One corner layout per direction turns the strip so that its span runs along the direction of
    // movement.
    const float corners[4][4][2] = {
        {{X + 32, Y + a}, {X + 32, Y + b}, {X, Y + a}, {X, Y + b}},
        {{X + a, Y}, {X + b, Y}, {X + a, Y + 32}, {X + b, Y + 32}},
        {{X, Y + 32 - a}, {X, Y + 32 - b}, {X + 32, Y + 32 - a}, {X + 32, Y + 32 - b}},
        {{X + 32 - a, Y + 32}, {X + 32 - b, Y + 32}, {X + 32 - a, Y}, {X + 32 - b, Y}},
    };
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[direction][i][0];
        vertices[i].y = corners[direction][i][1];
        // Even corners take the span's start in U and odd corners its end; V comes per corner from
        // the strip's table.
        vertices[i].u = i % 2 == 0 ? ua : ub;
        vertices[i].v = objectStripV[i];
        vertices[i].colour = DrawBrightnessColor;
    }
    return true;
}

// Walks the sorted order, builds each entry's quad by kind, skips the ones its colour rules
// reject, and draws the rest. Depth falls only for quads actually drawn.
void CDrawSortObject::DrawMapSortList()
{
    TexturedVertex quad[4];
    float z = kFirstDepth;
    for (TexturedVertex& vertex : quad) {
        vertex.z = z;
        vertex.rhw = 1.0f;
        vertex.colour = DrawBrightnessColor;
    }
    const bool dark = TheMap->IsLitMap();
    // Centre of the player's cell on screen (16 minus the half-pixel shift), which light distances
    // are measured from.
    const float centre[2] = {TheMapCharacter->screenX + 15.5f, TheMapCharacter->screenY + 15.5f};
    SetCachedTexture(texture != nullptr ? GetTextureHandle(*texture) : nullptr);
    SetCachedFvf(FVF_TEXTURED);
    for (int n = 0; n < count; ++n) {
        const MapSortEntry& entry = entries[order[n]];
        if (entry.kind == kPlayer) {
            // The low 4 bits of the pose pick one of the 16 player cells.
            const int cell = TheMapCharacter->drawnPose & 15;
            // Channel-wise AND of the brightness and the sprite's own colour.
            const std::uint32_t colour = DrawBrightnessColor & TheMapCharacter->spriteColour;
            PlaceRotatedSquare(quad, entry.x - 0.5f, entry.y - 0.5f, kSize, 0);
            for (int i = 0; i < 4; ++i) {
                quad[i].colour = colour;
                quad[i].u = playerU[cell][i];
                quad[i].v = playerV[cell][i];
            }
        } else if (entry.kind == kSymbol) {
            const auto& symbol = *static_cast<const MapSymbolRecord*>(entry.object);
            PlaceRotatedSquare(quad, entry.x - 0.5f, entry.y - 0.5f, kSize, symbol.facing & 3);
            for (int i = 0; i < 4; ++i) {
                quad[i].colour = DrawBrightnessColor;
                // The masks keep row and frame inside the symbol tables.
                quad[i].u = symbolU[symbol.atlasRow & 1][symbol.frame & 3][i];
                quad[i].v = symbolV[symbol.atlasRow & 1][symbol.frame & 3][i];
            }
            if (dark && !ApplyLightFalloff(quad, centre))
                continue;
            // A fading-in symbol is hidden once its counter has reached 128; any other symbol with
            // a nonzero counter is drawn part transparent.
            if (symbol.appearing) {
                if (!ApplyFadeAlpha(quad, symbol.counter))
                    continue;
            } else if (symbol.counter != 0) {
                ApplyCounterAlpha(quad, symbol.counter);
            }
        } else {
            const auto& object = *static_cast<const MapObjectRecord*>(entry.object);
            if (!SetMapObjectQuad(object, quad, entry))
                continue;
            if (dark && !ApplyLightFalloff(quad, centre))
                continue;
        }
        for (TexturedVertex& vertex : quad)
            vertex.z = z;
        DrawQuadStrip(quad, sizeof(TexturedVertex));
        z -= kDepthStep;
    }
}
