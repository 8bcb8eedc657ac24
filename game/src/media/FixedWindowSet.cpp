/*
 * Builds, colours and draws the game's fixed frames. The constructor zeroes every rectangle and
 * vertex, so the owning parts write rectangles and then InitFixedWindow (or SetFixedWindowRect /
 * SetCursorFrameRect for one frame) turns them into five quads each; until then the vertices stay
 * all zero. Each draw writes the chosen colour set into the vertices and sends the pieces through
 * the render-state caches of Texture. Out-of-range window, cursor or colour numbers do nothing.
 */
#include "media/FixedWindowSet.h"

#include "core/ZephGlobals.h"
#include "core/GameConstants.h"

const FrameColours WindowColourSets[CFixedWindowSet::kColourSetCount] = {
    {0xFFE0E0E0u, 0xE8707070u},
    {0xFF707070u, 0xE8383838u},
};
const FrameColours CursorColourSets[CFixedWindowSet::kColourSetCount] = {
    {0xFF888888u, 0xFFA2EEF0u},
    {0xFF444444u, 0xFF517778u},
};

// Depths spread over a narrow band per kind; the device has no depth test,
// so they only keep the frames' order readable in captures.
float WindowDepth(int window)
{
    // Linear over kWindowCount - 1 = 67 steps: window 0 gets 0.3 and window 67 gets 0.292.
    return 0.3f - 0.008f * static_cast<float>(window) / (CFixedWindowSet::kWindowCount - 1);
}

namespace {
// Pieces follow BuildWindowFrame's order: left, top, right and bottom edges, then the inside as
// piece 4 at vertices 16-19.
constexpr int kPieceCount = 5;
constexpr int kInsidePiece = 4;
float CursorDepth(int cursor)
{
    // Cursor 0 gets 0.05 and cursor 31 gets 0.0492, all nearer than any window's 0.292-0.3.
    return 0.05f - 0.0008f * static_cast<float>(cursor) / (CFixedWindowSet::kCursorFrameCount - 1);
}

void PrepareFrame(ColouredVertex* vertices, float z, const FrameColours& colours)
{
    for (int i = 0; i < CFixedWindowSet::kFrameVertexCount; ++i) {
        vertices[i].z = z;
        vertices[i].rhw = 1.0f;
        // i / 4 is the piece: vertices 16-19 give 4 and take the inside colour, the rest the edge
        // colour.
        vertices[i].colour = i / 4 == kInsidePiece ? colours.inside : colours.edge;
    }
}

void DrawFrame(ColouredVertex* vertices, const FrameColours& colours)
{
    // Frames are untextured, so stage 0 is emptied through the cache before the coloured format is
    // set.
    SetCachedTexture(nullptr);
    SetCachedFvf(FVF_COLOURED);
    for (int piece = 0; piece < kPieceCount; ++piece) {
        ColouredVertex* quad = vertices + piece * 4;
        // The colour is rewritten on every draw, so one set of vertices serves both colour sets;
        // the last set drawn stays in them.
        const std::uint32_t colour = piece == kInsidePiece ? colours.inside : colours.edge;
        for (int i = 0; i < 4; ++i)
            quad[i].colour = colour;
        // One strip per piece: five draw calls per frame, since the pieces' vertices do not chain
        // into a single strip.
        DrawQuadStrip(quad, sizeof(ColouredVertex));
    }
}

bool ValidColourSet(int colourSet)
{
    return colourSet >= 0 && colourSet < CFixedWindowSet::kColourSetCount;
}
bool ValidWindow(int window)
{
    return window >= 0 && window < CFixedWindowSet::kWindowCount;
}
bool ValidCursor(int cursor)
{
    return cursor >= 0 && cursor < CFixedWindowSet::kCursorFrameCount;
}
} // namespace

CFixedWindowSet::CFixedWindowSet() : windowRects{}, cursorRects{}, windowVertices{}, cursorVertices{}
{
    // The message band along the bottom of the screen.
    windowRects[0] = {BOTTOM_WINDOW_LEFT, BOTTOM_WINDOW_TOP, BOTTOM_WINDOW_RIGHT, BOTTOM_WINDOW_BOTTOM};
}

void CFixedWindowSet::InitFixedWindow()
{
    for (int window = 0; window < kWindowCount; ++window) {
        // Reads windowRects, so those must be written before this runs.
        SetFixedWindowRect(window);
        PrepareFrame(windowVertices[window], WindowDepth(window), WindowColourSets[0]);
    }
    for (int cursor = 0; cursor < kCursorFrameCount; ++cursor) {
        SetCursorFrameRect(cursor);
        PrepareFrame(cursorVertices[cursor], CursorDepth(cursor), CursorColourSets[0]);
    }
}

void CFixedWindowSet::SetFixedWindowRect(int window)
{
    if (!ValidWindow(window))
        return;
    const Rect& r = windowRects[window];
    // Rect 10,20,110,60 with border 2 gives a left edge of x 10-12, y 22-58, and an inside of x
    // 12-108, y 22-58.
    BuildWindowFrame(windowVertices[window], r.left, r.top, r.right, r.bottom, kBorderWidth);
}

void CFixedWindowSet::SetCursorFrameRect(int cursor)
{
    if (!ValidCursor(cursor))
        return;
    const Rect& r = cursorRects[cursor];
    // Grows 7 on each side: cursor rect 100,50,200,70 gives a frame of 93,43,207,77, whose 2-pixel
    // edge ends at 95, 5 pixels short of the rectangle.
    BuildWindowFrame(cursorVertices[cursor], r.left - kCursorGrowth, r.top - kCursorGrowth, r.right + kCursorGrowth,
                     r.bottom + kCursorGrowth, kBorderWidth);
}

void CFixedWindowSet::DrawFixedWindowQuad(ColouredVertex vertices[kFrameVertexCount], int colourSet)
{
    if (ValidColourSet(colourSet))
        DrawFrame(vertices, WindowColourSets[colourSet]);
}

void CFixedWindowSet::DrawCursorFrameQuad(ColouredVertex vertices[kFrameVertexCount], int colourSet)
{
    if (ValidColourSet(colourSet))
        DrawFrame(vertices, CursorColourSets[colourSet]);
}

void CFixedWindowSet::DrawFixedWindow(int window, int colourSet)
{
    if (ValidWindow(window))
        DrawFixedWindowQuad(windowVertices[window], colourSet);
}

void CFixedWindowSet::DrawCursorFrame(int cursor, int colourSet)
{
    if (ValidCursor(cursor))
        DrawCursorFrameQuad(cursorVertices[cursor], colourSet);
}

void CFixedWindowSet::DrawFixedWindowAtDepth(int window, int colourSet, float z)
{
    if (!ValidWindow(window))
        return;
    // The new z stays in the stored vertices, so later DrawFixedWindow calls of this window keep
    // it until InitFixedWindow sets the depths again.
    for (ColouredVertex& vertex : windowVertices[window])
        vertex.z = z;
    DrawFixedWindowQuad(windowVertices[window], colourSet);
}
