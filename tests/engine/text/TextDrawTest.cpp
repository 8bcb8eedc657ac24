// Drawing: quads, colours, texture coordinates, the host's caches and the reveal.
#include <gtest/gtest.h>

#include <string>

#include "TextObjectFixture.h"

namespace texttest {
namespace {

// Plain settings on the fake font. Default glyphs have left 1 and top 1;
// 'A' is 6 x 12 and advances 8, 'あ' is 14 x 12 and advances 16.
class TextDrawTest : public TextObjectTest {
protected:
    // Each test starts from the plain settings and may change `settings` before calling Init, so
    // Init stays out of SetUp.
    void SetUp() override
    {
        TextObjectTest::SetUp();
        settings = PlainSettings();
    }

    // Draws at the fixture's position with line advance 0. The width limit defaults to 65536 so
    // that nothing wraps, and the reveal defaults to kRevealAll. Returns DrawString's own result.
    bool Draw(const std::u16string& s, int reveal = CTextTextureDerived::kRevealAll, std::uint32_t colour = 0xFFFFFFFF,
              float widthLimit = 65536.0f, int minimumAdvance = 0)
    {
        return text->DrawString(position, colour, s.c_str(), static_cast<int>(s.size()), 0.0f, widthLimit, reveal,
                                minimumAdvance);
    }

    // The top byte of an ARGB colour.
    static std::uint32_t Alpha(std::uint32_t colour) { return colour >> 24; }

    TextSettings settings;
    // x, y and z of the pen. The z of 0.25 must reach every vertex unchanged.
    float position[3] = {100.0f, 50.0f, 0.25f};
};

// 'A' is pen (100, 50) plus left 1 and top 1, less half a pixel: 100.5, 50.5. Width 6 gives right
// 106.5 and height 12 gives bottom 62.5. The corners run top-left, top-right, bottom-left,
// bottom-right, the order a two-triangle strip needs.
TEST_F(TextDrawTest, EachGlyphIsOneQuadHalfAPixelUpAndLeft)
{
    Init(settings);
    ASSERT_TRUE(Draw(u"Aあ", CTextTextureDerived::kRevealAll, 0xC0FF8000));
    ASSERT_EQ(device.draws.size(), 2u);
    for (const DrawCall& call : device.draws) {
        EXPECT_EQ(call.type, D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(call.primitiveCount, 2u);
        // 28 bytes are the seven 4-byte fields read below: x, y, z, rhw, colour, u and v.
        EXPECT_EQ(call.stride, 28u);
        EXPECT_EQ(call.fvf, 0x144u);
    }
    const DrawCall& a = device.draws[0];
    EXPECT_EQ(a.texture, text->GetGlyph(u'A')->texture);
    struct Corner {
        float x, y, u, v;
    };
    const Corner corners[4] = {
        {100.5f, 50.5f, 0, 0}, {106.5f, 50.5f, 1, 0}, {100.5f, 62.5f, 0, 1}, {106.5f, 62.5f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.vertex[i].x, corners[i].x) << i;
        EXPECT_EQ(a.vertex[i].y, corners[i].y) << i;
        EXPECT_EQ(a.vertex[i].u, corners[i].u) << i;
        EXPECT_EQ(a.vertex[i].v, corners[i].v) << i;
        EXPECT_EQ(a.vertex[i].z, 0.25f);
        EXPECT_EQ(a.vertex[i].rhw, 1.0f);
        EXPECT_EQ(a.vertex[i].colour, 0xC0FF8000u);
    }
    // The second glyph starts one advance later.
    EXPECT_EQ(device.draws[1].vertex[0].x, 108.5f);
    // 'あ' starts at pen 108 with left 1, so 108.5, and is 14 wide, so its right edge is 122.5.
    EXPECT_EQ(device.draws[1].vertex[3].x, 122.5f);
}

// The host's current FVF and texture are shared through currentFvf and currentTexture. A state
// call is made only when the wanted value differs from the current one.
TEST_F(TextDrawTest, TheHostCachesSaveRepeatedCalls)
{
    Init(settings);
    // An FVF other than the glyphs' one, so that exactly one SetFVF call is expected.
    currentFvf = 0x104;
    ASSERT_TRUE(Draw(u"AAB"));
    EXPECT_EQ(device.fvfCalls, std::vector<std::uint32_t>{0x144});
    EXPECT_EQ(currentFvf, 0x144u);
    Direct3DTexture9* a = text->GetGlyph(u'A')->texture;
    Direct3DTexture9* b = text->GetGlyph(u'B')->texture;
    // "AAB" needs only two texture calls, because the second 'A' already finds its texture
    // current.
    EXPECT_EQ(device.textureCalls, (std::vector<Direct3DTexture9*>{a, b}));
    EXPECT_EQ(currentTexture, b);

    // Everything already current: not one state call.
    device.ForgetCalls();
    // ForgetCalls clears only the logs. currentFvf and currentTexture still hold what the last
    // draw set.
    ASSERT_TRUE(Draw(u"BB"));
    EXPECT_TRUE(device.fvfCalls.empty());
    EXPECT_TRUE(device.textureCalls.empty());
    EXPECT_EQ(device.draws.size(), 2u);
}

// Lines are 16 apart and each expected vertex is pen + left/top - 0.5. In "spaces never wrap", the
// two spaces carry the pen from 116 to 132, past the limit of 20, without wrapping; the next 'A'
// wraps. In "「 indents", 「 (16) + A + A ends at 32, and the third 'A' would end at 40, past 36. It
// wraps to the indent of 16.
TEST_F(TextDrawTest, LinesWrapsAndIndentation)
{
    settings.indent = true;
    Init(settings);
    struct Case {
        const char* what;
        std::u16string text;
        float widthLimit;
        std::vector<std::pair<float, float>> pens; // pen of each glyph drawn
    };
    const Case cases[] = {
        {"LF and CR", u"A\r\nB", 65536.0f, {{100, 50}, {100, 66}}},
        {"spaces never wrap", u"AA  A", 20.0f, {{100, 50}, {108, 50}, {100, 66}}},
        {"「 indents wrapped lines", u"「AAAA", 36.0f, {{100, 50}, {116, 50}, {124, 50}, {116, 66}, {124, 66}}},
        {"「 indents after LF", u"「A\nA", 65536.0f, {{100, 50}, {116, 50}, {116, 66}}},
        {"「 later does not indent", u"A「AA", 30.0f, {{100, 50}, {108, 50}, {100, 66}, {108, 66}}},
    };
    for (const Case& c : cases) {
        device.ForgetCalls();
        ASSERT_TRUE(Draw(c.text, CTextTextureDerived::kRevealAll, 0xFFFFFFFF, c.widthLimit)) << c.what;
        ASSERT_EQ(device.draws.size(), c.pens.size()) << c.what;
        for (std::size_t i = 0; i < c.pens.size(); ++i) {
            // Only the opening 「 is looked up as itself. Every default glyph has left 1 and top 1,
            // so using 'A' for a later 「 gives the same offsets.
            const Zeph::GlyphRecord* glyph = text->GetGlyph(c.text[0] == u'「' && i == 0 ? u'「' : u'A');
            EXPECT_EQ(device.draws[i].vertex[0].x, c.pens[i].first + glyph->left - 0.5f) << c.what << " " << i;
            EXPECT_EQ(device.draws[i].vertex[0].y, c.pens[i].second + glyph->top - 0.5f) << c.what << " " << i;
        }
    }
}

TEST_F(TextDrawTest, AGlyphThatEndsExactlyAtTheLimitStaysOnItsLine)
{
    Init(settings);
    // With the limit at 24, the third 'A' at pen 16 with advance 8 ends exactly at 24, and it
    // stays on the first line.
    ASSERT_TRUE(Draw(u"AAA", CTextTextureDerived::kRevealAll, 0xFFFFFFFF, 24.0f));
    ASSERT_EQ(device.draws.size(), 3u);
    for (const DrawCall& call : device.draws)
        EXPECT_EQ(call.vertex[0].y, 50.5f);
    EXPECT_EQ(device.draws[2].vertex[0].x, 116.5f);
}

// A half-width space that advances 0 is still recognised as a space. It draws no quad, and no
// glyph is ever cached for it, so its table bucket stays empty.
TEST_F(TextDrawTest, ASpaceOfNoAdvanceIsStillASpace)
{
    settings.fullWidthAdvance = 16;
    settings.halfWidthAdvance = 0; // the half-width space advance
    Init(settings);
    ASSERT_TRUE(Draw(u"A A"));
    EXPECT_EQ(device.draws.size(), 2u); // the space draws no quad
    EXPECT_EQ(text->Table().BucketRoot(u' '), nullptr);
}

TEST_F(TextDrawTest, NoPositionOrNoTextDrawsNothing)
{
    Init(settings);
    // Either a null position or null text fails before any quad is drawn.
    EXPECT_FALSE(text->DrawString(nullptr, 0xFFFFFFFF, u"A", 1, 0.0f, 65536.0f, CTextTextureDerived::kRevealAll, 0));
    EXPECT_FALSE(
        text->DrawString(position, 0xFFFFFFFF, nullptr, 1, 0.0f, 65536.0f, CTextTextureDerived::kRevealAll, 0));
    EXPECT_TRUE(device.draws.empty());
}

// A minimum advance of 20 puts the second 'A' at 100 + 20 + 20 on screen, plus left 1 and less
// 0.5. The reveal still counts natural advances. The second 'A' starts at progress 16 and covers
// 17 to 23, so with 20 revealed it shows 20 - 17 = 3 columns.
TEST_F(TextDrawTest, MinimumAdvanceWidensOnScreenButNotTheReveal)
{
    Init(settings);
    ASSERT_TRUE(Draw(u"A A", CTextTextureDerived::kRevealAll, 0xFFFFFFFF, 65536.0f, 20));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].vertex[0].x, 100.0f + 40.0f + 0.5f);
    // Progress still counts 8 + 8: with 20 units revealed the second 'A'
    // (progress 17 to 23) shows its first 3 columns.
    device.ForgetCalls();
    ASSERT_TRUE(Draw(u"A A", 20, 0xFFFFFFFF, 65536.0f, 20));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].vertex[1].x - device.draws[1].vertex[0].x, 3.0f);
}

TEST_F(TextDrawTest, NothingIsDrawnWithoutAlphaOrReveal)
{
    Init(settings);
    // An alpha of 0 or a reveal of 0 draws nothing but still counts as success.
    EXPECT_TRUE(Draw(u"AB", CTextTextureDerived::kRevealAll, 0x00FFFFFF));
    EXPECT_TRUE(Draw(u"AB", 0));
    EXPECT_TRUE(device.draws.empty());
    // Reveal speed 0 shows text only when the whole text is asked for.
    MakeText();
    settings.revealSpeed = 0;
    Init(settings);
    EXPECT_TRUE(Draw(u"AB", 1000000));
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(Draw(u"AB"));
    EXPECT_EQ(device.draws.size(), 2u);
}

// With 12 revealed and 'B' covering 9 to 15, 'B' is cut to 3 of its 6 columns. That is x 108.5 to
// 111.5 and u 0 to 0.5. Its left corners keep the colour and its right corners drop to alpha 0.
// 'C' starts at 17 and is not drawn. The second frame reuses cached glyphs and must give the same
// quads.
TEST_F(TextDrawTest, APartlyRevealedGlyphIsCutAndFadesToTransparent)
{
    Init(settings); // reveal speed 1, no fade
    // 'A' covers progress 1..7, 'B' 9..15: with 12 revealed 'B' shows 3 of its 6 columns.
    for (int frame = 0; frame < 2; ++frame) {
        device.ForgetCalls();
        ASSERT_TRUE(Draw(u"ABC", 12, 0xFF336699));
        ASSERT_EQ(device.draws.size(), 2u) << frame;
        const DrawCall& cut = device.draws[1];
        EXPECT_EQ(cut.vertex[0].x, 108.5f);
        EXPECT_EQ(cut.vertex[1].x, 111.5f);
        EXPECT_EQ(cut.vertex[3].y - cut.vertex[1].y, 12.0f);
        EXPECT_EQ(cut.vertex[1].u, 0.5f);
        EXPECT_EQ(cut.vertex[3].u, 0.5f);
        EXPECT_EQ(cut.vertex[3].v, 1.0f);
        EXPECT_EQ(cut.vertex[0].colour, 0xFF336699u);
        EXPECT_EQ(cut.vertex[2].colour, 0xFF336699u);
        EXPECT_EQ(cut.vertex[1].colour, 0x00336699u);
        EXPECT_EQ(cut.vertex[3].colour, 0x00336699u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cut.vertex[i].z, 0.25f) << i;
    }
    // A glyph whose right edge is at the budget is whole: not cut, no fade.
    device.ForgetCalls();
    ASSERT_TRUE(Draw(u"AB", 15, 0xFF336699));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].vertex[1].u, 1.0f);
    EXPECT_EQ(device.draws[1].vertex[1].colour, 0xFF336699u);
    EXPECT_EQ(device.draws[1].vertex[3].colour, 0xFF336699u);
    // A glyph whose left edge is at the budget is not drawn at all.
    device.ForgetCalls();
    ASSERT_TRUE(Draw(u"AB", 9));
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(TextDrawTest, TheFadeRampsOverTheLastFadeWidthOfProgress)
{
    // The fade starts at 200 - 127 = 73. The cases fit an alpha that drops 2 for each unit of
    // progress past 73: 79 is 6 in, so 255 - 12, and 199 is 126 in, so 255 - 252.
    settings.fade = 0.5f; // fade width 127
    Init(settings);
    const std::u16string row(40, u'A');
    // Budget 200, fade start 73. Glyph k covers progress 8k + 1 .. 8k + 7.
    struct Corner {
        int glyph;
        std::uint32_t left, right;
    };
    const Corner corners[] = {
        {0, 255, 255},
        {8, 255, 255},              // 65 .. 71: before the fade
        {9, 255, 255 - 12},         // 73 is the fade start itself; 79 is 6 in
        {10, 255 - 16, 255 - 28},   // 81 .. 87
        {24, 255 - 240, 255 - 252}, // 193 .. 199, the last whole glyph
    };
    for (std::uint32_t colourAlpha : {255u, 128u}) {
        device.ForgetCalls();
        ASSERT_TRUE(Draw(row, 200, (colourAlpha << 24) | 0x00123456));
        ASSERT_EQ(device.draws.size(), 25u); // glyph 25 starts at 201
        const float factor = static_cast<float>(colourAlpha) / 255.0f;
        for (const Corner& c : corners) {
            const auto* v = device.draws[c.glyph].vertex;
            const auto scaled = [&](std::uint32_t alpha) {
                // With a colour alpha of 128, a ramp alpha is scaled and truncated, for example
                // 243 × 128 / 255 → 121. Full 255 maps exactly to the colour's alpha.
                return alpha == 255 ? colourAlpha : static_cast<std::uint32_t>(static_cast<float>(alpha) * factor);
            };
            EXPECT_EQ(Alpha(v[0].colour), scaled(c.left)) << "glyph " << c.glyph << " alpha " << colourAlpha;
            EXPECT_EQ(Alpha(v[2].colour), scaled(c.left)) << "glyph " << c.glyph;
            EXPECT_EQ(Alpha(v[1].colour), scaled(c.right)) << "glyph " << c.glyph;
            EXPECT_EQ(Alpha(v[3].colour), scaled(c.right)) << "glyph " << c.glyph;
            EXPECT_EQ(v[1].colour & 0xFFFFFF, 0x123456u);
        }
    }
}

TEST_F(TextDrawTest, ALargeRevealCountDoesNotOverflow)
{
    settings.revealSpeed = 2;
    Init(settings);
    // 0x7FFFFFFE revealed at speed 2 does not fit an int when multiplied. All three glyphs must
    // still draw, while a negative count shows nothing.
    ASSERT_TRUE(Draw(u"ABC", 0x7FFFFFFE));
    EXPECT_EQ(device.draws.size(), 3u);
    device.ForgetCalls();
    ASSERT_TRUE(Draw(u"ABC", -5));
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(TextDrawTest, AGlyphThatCannotBeMadeFailsTheDraw)
{
    Init(settings);
    // The first glyph's texture creation fails. The whole draw fails and no quad at all is
    // submitted.
    device.failTextureCreations = 1;
    EXPECT_FALSE(Draw(u"AB"));
    EXPECT_TRUE(device.draws.empty());
    // Once textures can be made again the text draws, every quad textured.
    ASSERT_TRUE(Draw(u"AB"));
    ASSERT_EQ(device.draws.size(), 2u);
    for (const DrawCall& call : device.draws)
        EXPECT_NE(call.texture, nullptr);
    // Without a shared device the draw fails.
    engine::State().sharedDevice = nullptr;
    EXPECT_FALSE(Draw(u"AB"));
}

} // namespace
} // namespace texttest
