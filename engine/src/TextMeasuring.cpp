// Measuring: the layout rules of drawing without the drawing.
#include <algorithm>

#include "TextCharacters.h"
#include "TextTextureDerived.h"

// Neither space ever gets a glyph; its advance is the one Init fixed, either the override or the
// measured width plus margins. A negative result means the code is not one of the two spaces, and
// callers then look up a glyph.
int CTextTextureDerived::SpaceAdvance(char16_t code) const
{
    if (code == u' ')
        return halfWidthSpace_;
    if (code == u'\u3000')
        return fullWidthSpace_;
    return -1;
}

// indentWidth_ stays 0 unless Init measured the bracket, so an indent needs both the bracket at
// the start and the indent option.
float CTextTextureDerived::LineStart(const char16_t* text, int length) const
{
    return length > 0 && text[0] == engine::kOpeningBracket ? indentWidth_ : 0.0f;
}

// A line advance of 0 falls back to the font height plus the margins that Init worked out.
float CTextTextureDerived::LineAdvanceOr(float lineAdvance) const
{
    return lineAdvance == 0.0f ? static_cast<float>(lineHeight_) : lineAdvance;
}

// GetGlyph may render and store a glyph not seen before, so measuring can fill the table. False
// only when that glyph cannot be made.
bool CTextTextureDerived::CharacterAdvance(char16_t code, int* advance)
{
    *advance = SpaceAdvance(code);
    if (*advance >= 0)
        return true;
    const Zeph::GlyphRecord* glyph = GetGlyph(code);
    if (!glyph)
        return false;
    *advance = glyph->advance;
    return true;
}

// Returns the sum of all advances rather than a width, and leaves in pen where the pen stops. Only
// wrapped lines start at lineStart; the first starts at 0. With a limit of 20 and advances of 12
// and 12, the second glyph reaches 24 and wraps, so pen becomes (12, one line down) and the result
// is 24.
int CTextTextureDerived::MeasureString(const char16_t* text, int length, float pen[2], float lineAdvance,
                                       float widthLimit)
{
    if (!text)
        return -1;
    const float lineStart = LineStart(text, length);
    const float advanceDown = LineAdvanceOr(lineAdvance);
    float penX = 0.0f;
    float penY = 0.0f;
    int total = 0;
    for (char16_t code : engine::TextCharacters(text, length)) {
        if (code == u'\n') {
            penX = lineStart;
            penY += advanceDown;
            continue;
        }
        int advance = 0;
        if (!CharacterAdvance(code, &advance))
            return -1;
        // Only glyphs wrap; spaces run on past the limit.
        if (SpaceAdvance(code) < 0 && penX + static_cast<float>(advance) > widthLimit) {
            penX = lineStart;
            penY += advanceDown;
        }
        penX += static_cast<float>(advance);
        total += advance;
    }
    if (pen) {
        pen[0] = penX;
        pen[1] = penY;
    }
    return total;
}

// The widest line, with no wrapping and no indent. For "ab\nc" with advances 10, 10 and 15, the
// result is 20.
int CTextTextureDerived::GetStringWidth(const char16_t* text, int length)
{
    if (!text)
        return -1;
    int widest = 0;
    int line = 0;
    for (char16_t code : engine::TextCharacters(text, length)) {
        if (code == u'\n') {
            line = 0;
            continue;
        }
        int advance = 0;
        if (!CharacterAdvance(code, &advance))
            return -1;
        line += advance;
        widest = std::max(widest, line);
    }
    return widest;
}

// The lowest glyph bottom (top + height) in the text, whatever line each glyph is on. Newlines add
// nothing, and text of only spaces gives 0.
int CTextTextureDerived::GetStringHeight(const char16_t* text, int length)
{
    if (!text)
        return -1;
    int lowest = 0;
    for (char16_t code : engine::TextCharacters(text, length)) {
        if (code == u'\n' || SpaceAdvance(code) >= 0)
            continue;
        const Zeph::GlyphRecord* glyph = GetGlyph(code);
        if (!glyph)
            return -1;
        lowest = std::max(lowest, glyph->top + glyph->height);
    }
    return lowest;
}
