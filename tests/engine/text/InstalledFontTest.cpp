// The installed font behind the game's face names.
#include <gtest/gtest.h>

#include <filesystem>

#include "FontResolver.h"
#include "FreeTypeGlyphSource.h"
#include "TextObjectFixture.h"

namespace texttest {
namespace {

TEST(InstalledFontTest, TheGameFacesResolveToAFontCoveringJapanese)
{
    for (const char* face : {"ＭＳ ゴシック", "ＭＳゴシック"}) {
        engine::FontFile file;
        ASSERT_TRUE(engine::ResolveFontFile(face, 0, false, engine::kRequiredCoverage, &file)) << face;
        EXPECT_TRUE(std::filesystem::exists(file.path)) << file.path;
    }
    engine::FontFile file;
    EXPECT_FALSE(engine::ResolveFontFile("ＭＳ ゴシック", 0, false, u"\uFFFF", &file));
}

class InstalledFontObjectTest : public TextObjectTest {
protected:
    void UseFreeType() { text = std::make_unique<CTextTextureDerived>(engine::MakeFreeTypeGlyphSource()); }
};

TEST_F(InstalledFontObjectTest, FullWidthCharactersTakeTheCellTheMainObjectExpects)
{
    UseFreeType();
    Init(kMainText);
    EXPECT_EQ(text->FontHeight(), 22);
    EXPECT_EQ(text->LineHeight(), 24);
    EXPECT_EQ(text->IndentWidth(), 22.0f);
    for (char16_t code : std::u16string(u"あア漢Ａ「")) {
        const Zeph::GlyphRecord* glyph = text->GetGlyph(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->advance, 22) << static_cast<int>(code);
        // Drawn ink: some texel of the glyph is opaque.
        const auto* texture = static_cast<const MemoryTexture*>(glyph->texture);
        bool inked = false;
        for (std::uint32_t texel : texture->texels)
            inked = inked || (texel >> 24) == 255;
        EXPECT_TRUE(inked) << static_cast<int>(code);
        EXPECT_LE(glyph->top + glyph->height, text->LineHeight());
    }
    EXPECT_EQ(text->GetGlyph(u'A')->advance, 12);
    EXPECT_TRUE(text->PrepareCharSets(0x1F));

    // Without overrides the advances come from the font: a full-width cell
    // is the font height, plus the banner's outline margins.
    UseFreeType();
    Init(kBanner);
    EXPECT_EQ(text->FontHeight(), 26);
    EXPECT_EQ(text->FullWidthSpaceAdvance(), 26 + 4);
    EXPECT_EQ(text->HalfWidthSpaceAdvance(), 13 + 4);
}

engine::FontRequest GameFace(int height)
{
    engine::FontRequest request;
    request.height = height;
    request.face = "ＭＳ ゴシック";
    return request;
}

// The black square fills its box: every pixel of a mono bitmap is set, and
// the middle of a grey one has full ink.
TEST(InstalledFontTest, GlyphBitmapsKeepThePaintersLayoutInEveryFormat)
{
    const auto source = engine::MakeFreeTypeGlyphSource();
    ASSERT_TRUE(source->Open(GameFace(22)));
    for (int format : {engine::kGlyphFormatMono, engine::kGlyphFormatGrey4, engine::kGlyphFormatGrey16,
                       engine::kGlyphFormatGrey64}) {
        SCOPED_TRACE(format);
        const int levels = engine::GlyphFormatLevels(format);
        const bool mono = format == engine::kGlyphFormatMono;
        engine::GlyphShape shape;
        ASSERT_TRUE(source->Render(u'■', format, &shape));
        const int w = shape.blackBoxWidth;
        const int h = shape.blackBoxHeight;
        ASSERT_GT(w, 8);
        ASSERT_GT(h, 8);
        const int rowBytes = mono ? (w + 7) / 8 : w;
        EXPECT_EQ(shape.pitch % 4, 0);
        EXPECT_GE(shape.pitch, rowBytes);
        EXPECT_LT(shape.pitch, rowBytes + 4);
        ASSERT_EQ(shape.bits.size(), static_cast<std::size_t>(shape.pitch) * h);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = shape.bits.data() + static_cast<std::size_t>(y) * shape.pitch;
            for (int x = 0; x < w; ++x) {
                if (mono)
                    EXPECT_TRUE(row[x >> 3] & (0x80 >> (x & 7))) << x << "," << y;
                else
                    EXPECT_LE(row[x], levels) << x << "," << y;
            }
            if (mono && w % 8 != 0) {
                EXPECT_EQ(row[w >> 3] & (0xFF >> (w % 8)), 0) << "bits past the box in row " << y;
            }
            for (int pad = rowBytes; pad < shape.pitch; ++pad)
                EXPECT_EQ(row[pad], 0) << "padding of row " << y;
        }
        if (!mono) {
            EXPECT_EQ(shape.bits[static_cast<std::size_t>(h / 2) * shape.pitch + w / 2], levels);
        }

        engine::GlyphShape measured;
        ASSERT_TRUE(source->Measure(u'■', format, &measured));
        EXPECT_EQ(measured.blackBoxWidth, w);
        EXPECT_EQ(measured.blackBoxHeight, h);
        EXPECT_EQ(measured.originX, shape.originX);
        EXPECT_EQ(measured.originY, shape.originY);
        EXPECT_EQ(measured.cellAdvance, shape.cellAdvance);
        EXPECT_TRUE(measured.bits.empty());

        engine::GlyphShape space;
        ASSERT_TRUE(source->Render(u' ', format, &space));
        EXPECT_EQ(space.cellAdvance, 11);
    }
    engine::GlyphShape shape;
    EXPECT_FALSE(source->Render(u'■', 2, &shape)) << "not a glyph format";
}

// The game's face spans its em box, so a cell height and the same em height
// make the same font; a height of 0 makes none.
TEST(InstalledFontTest, ACellHeightAndTheSameEmHeightMakeTheSameFont)
{
    const auto cell = engine::MakeFreeTypeGlyphSource();
    ASSERT_TRUE(cell->Open(GameFace(22)));
    const auto em = engine::MakeFreeTypeGlyphSource();
    ASSERT_TRUE(em->Open(GameFace(-22)));
    EXPECT_EQ(em->Metrics().height, 22);
    EXPECT_EQ(em->Metrics().ascent, cell->Metrics().ascent);
    EXPECT_GT(cell->Metrics().ascent, 11);
    EXPECT_LT(cell->Metrics().ascent, 22);
    engine::GlyphShape a, b;
    ASSERT_TRUE(cell->Render(u'あ', engine::kGlyphFormatGrey64, &a));
    ASSERT_TRUE(em->Render(u'あ', engine::kGlyphFormatGrey64, &b));
    EXPECT_EQ(a.bits, b.bits);
    EXPECT_EQ(a.cellAdvance, 22);

    // The smallest cell and a large one: a full-width character advances by the
    // cell height and a half-width one by half of it.
    for (int height : {1, 144}) {
        const auto sized = engine::MakeFreeTypeGlyphSource();
        ASSERT_TRUE(sized->Open(GameFace(height))) << height;
        EXPECT_EQ(sized->Metrics().height, height);
        engine::GlyphShape full, half;
        ASSERT_TRUE(sized->Measure(u'あ', engine::kGlyphFormatGrey64, &full));
        ASSERT_TRUE(sized->Measure(u'A', engine::kGlyphFormatGrey64, &half));
        EXPECT_EQ(full.cellAdvance, height);
        if (height > 1) {
            EXPECT_EQ(half.cellAdvance, height / 2);
        }
    }

    const auto none = engine::MakeFreeTypeGlyphSource();
    EXPECT_FALSE(none->Open(GameFace(0)));
    engine::GlyphShape shape;
    EXPECT_FALSE(none->Render(u'あ', engine::kGlyphFormatGrey64, &shape)) << "no face is open";
}

} // namespace
} // namespace texttest
