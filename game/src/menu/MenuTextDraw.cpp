/*
 * Every drawer here goes through one helper that draws with ZephTextTexture. On failure it reports
 * the caller's line and returns false so the caller can stop drawing its window. Numbers differ
 * from words only by a fixed minimum advance per digit and a fixed wrap width. Right alignment
 * moves the start by the digits the number lacks.
 */
#include "core/DrawColours.h"
#include "core/ReportSources.h"
#include "menu/MenuTextDraw.h"

#include "core/TextArguments.h"
#include "core/ZephGlobals.h"

namespace {

constexpr float kNumberWrap = 640.0f;

bool Draw(float x, float y, float z, std::uint32_t colour, const char16_t* text, int length, float lineAdvance,
          float widthLimit, int minimumAdvance, int line)
{
    const float position[3] = {x, y, z};
    // A missing text object or a negative length counts as a failed draw and is reported in the
    // same way as a DrawString failure.
    if (ZephTextTexture != nullptr && length >= 0 &&
        ZephTextTexture->DrawString(position, colour, text, length, lineAdvance, widthLimit, TEXT_WHOLE,
                                    minimumAdvance))
        return true;
    REPORT_ERROR(SOURCE_MAP_MENU, line, ERROR_TEXTURE_LOAD);
    return false;
}

} // namespace

bool DrawMenuText(float x, float y, float z, std::uint32_t colour, const char16_t* text, int length, int line,
                  float lineAdvance, float widthLimit)
{
    return Draw(x, y, z, colour, text, length, lineAdvance, widthLimit, 0, line);
}

bool DrawMenuNumber(float x, float y, float z, std::uint32_t colour, const char16_t* text, int length, int line,
                    float lineAdvance)
{
    return Draw(x, y, z, colour, text, length, lineAdvance, kNumberWrap, TEXT_DIGIT_ADVANCE, line);
}

bool DrawMenuNumberRight(float x, float y, float z, const char16_t* text, int length, int width, int line)
{
    // Example: width 4 and length 2 move x right by 2 * TEXT_DIGIT_WIDTH, so the last digit ends
    // where a four-digit number's last digit would. A length above the width gives a negative
    // shift.
    const float shift = static_cast<float>(width - length) * TEXT_DIGIT_WIDTH;
    return DrawMenuNumber(x + shift, y, z, OPAQUE_WHITE, text, length, line);
}
