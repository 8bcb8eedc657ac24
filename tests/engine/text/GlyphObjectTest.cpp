// The text object's set-up, glyph records, glyph table and preparation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GlyphTable.h"
#include "TextObjectFixture.h"

namespace texttest {
namespace {

// Uses the TextObjectTest fixture unchanged: text is the object under test, source the fake font,
// and device the recording device that makes textures.
class GlyphObjectTest : public TextObjectTest {};

TEST_F(GlyphObjectTest, SettingsOfTheGameObjectsDeriveLineHeightSpacesAndIndent)
{
    struct Case {
        const char* name;
        const TextSettings* settings;
        int lineHeight, fullSpace, halfSpace;
        float indent;
    };
    const Case cases[] = {
        {"main", &kMainText, 24, 22, 12, 22.0f},
        {"battle 16", &kBattle16, 16, 16, 8, 0.0f},
        {"battle 30", &kBattle30, 30, 30, 15, 0.0f},
        {"battle effects", &kBattleEffects16, 18, 17, 9, 0.0f},
        // No overrides: the font's cell advances plus the outline's margins.
        {"banner", &kBanner, 30, 30, 17, 0.0f},
    };
    for (const Case& c : cases) {
        MakeText();
        // Sets the fake font's metrics to the requested height and three pixels less, as in the
        // plain font with height 16 and ascent 13.
        source->metrics = {c.settings->height, c.settings->height - 3};
        Init(*c.settings);
        EXPECT_EQ(text->LineHeight(), c.lineHeight) << c.name;
        EXPECT_EQ(text->FullWidthSpaceAdvance(), c.fullSpace) << c.name;
        EXPECT_EQ(text->HalfWidthSpaceAdvance(), c.halfSpace) << c.name;
        EXPECT_EQ(text->IndentWidth(), c.indent) << c.name;
        // The font request must carry the preset's height, weight and face through unchanged.
        EXPECT_EQ(source->lastRequest.height, c.settings->height) << c.name;
        EXPECT_EQ(source->lastRequest.weight, c.settings->weight) << c.name;
        EXPECT_EQ(source->lastRequest.face, c.settings->face) << c.name;
    }
}

// Each case spoils one setting, font answer or texture creation before Init. A failed Init must
// leave an object that yields no glyph and measures every string as -1.
TEST_F(GlyphObjectTest, InitFailsCleanly)
{
    struct Case {
        const char* what;
        std::function<void(TextSettings&, FakeGlyphSource&, RecordingDevice&)> spoil;
    };
    const Case cases[] = {
        {"unknown glyph format", [](TextSettings& s, FakeGlyphSource&, RecordingDevice&) { s.glyphFormat = 2; }},
        {"negative table bits", [](TextSettings& s, FakeGlyphSource&, RecordingDevice&) { s.tableBits = -1; }},
        {"negative edge width", [](TextSettings& s, FakeGlyphSource&, RecordingDevice&) { s.edgeWidth = -2; }},
        {"font not found", [](TextSettings&, FakeGlyphSource& f, RecordingDevice&) { f.failOpen = true; }},
        {"full-width probe fails",
         [](TextSettings&, FakeGlyphSource& f, RecordingDevice&) { f.failingCodes.insert(u'\u3042'); }},
        {"half-width probe fails",
         [](TextSettings&, FakeGlyphSource& f, RecordingDevice&) { f.failingCodes.insert(u'a'); }},
        {"indent width cannot be measured",
         [](TextSettings&, FakeGlyphSource& f, RecordingDevice&) { f.failingCodes.insert(u'\u300C'); }},
        {"indent glyph has no texture",
         [](TextSettings&, FakeGlyphSource&, RecordingDevice& d) { d.failTextureCreations = 1; }},
    };
    for (const Case& c : cases) {
        MakeText();
        TextSettings settings = kMainText;
        c.spoil(settings, *source, device);
        EXPECT_FALSE(InitText(*text, settings)) << c.what;
        // Texture creation is allowed again here, so the null glyph below comes from the failed
        // Init and not from the device.
        device.failTextureCreations = 0;
        EXPECT_EQ(text->GetGlyph(u'A'), nullptr) << c.what;
        EXPECT_EQ(text->MeasureString(u"A", 1, nullptr, 0.0f, 65536.0f), -1) << c.what;
    }
}

TEST_F(GlyphObjectTest, AdvanceRules)
{
    struct Case {
        const char* what;
        int fullOverride, halfOverride;
        bool proportional;
        int edgeWidth, shadowOffset;
        // The expected top is the ascent 13 minus the glyph's third value, for example 13 - 12 = 1
        // and 13 - 5 = 8.
        FakeGlyph glyph;
        int advance, width, height, left, top;
    };
    const std::vector<std::string> box14 = std::vector<std::string>(12, std::string(14, '#'));
    const std::vector<std::string> box6 = std::vector<std::string>(12, std::string(6, '#'));
    const std::vector<std::string> box2 = std::vector<std::string>(12, std::string(2, '#'));
    const std::vector<std::string> box5 = std::vector<std::string>(3, std::string(5, '#'));
    // Font: height 16, ascent 13.
    const Case cases[] = {
        {"override, cell = font height", 22, 12, false, 0, 0, {box14, 1, 12, 16}, 22, 14, 12, 1, 1},
        {"override, narrower cell", 22, 12, false, 0, 0, {box6, 1, 12, 8}, 12, 6, 12, 1, 1},
        {"override without a half-width one", 22, -1, false, 0, 0, {box6, 1, 12, 8}, 8, 6, 12, 1, 1},
        {"override ignores margins", 22, 12, false, 4, 2, {box14, 1, 5, 16}, 22, 20, 18, 1, 8},
        {"proportional, box past the cell", -1, -1, true, 4, 0, {box6, 1, 12, 8}, 11, 10, 16, 1, 1},
        {"proportional, cell past the box", -1, -1, true, 0, 0, {box2, 1, 12, 8}, 8, 2, 12, 1, 1},
        {"fixed pitch adds the margins", -1, -1, false, 2, 2, {box6, 1, 12, 8}, 12, 10, 16, 1, 1},
        {"outline starts left of the pen", -1, -1, false, 0, 0, {box5, -2, 12, 4}, 7, 7, 3, 0, 1},
        {"blank glyph", -1, -1, false, 2, 1, {{}, 0, 0, 8}, 11, 4, 4, 0, 13},
    };
    // In the table, the full-width override applies when the cell equals the font height of 16,
    // and the half-width override applies otherwise. Fixed pitch gives a cell of 8 plus edge 2 and
    // shadow 2, which is 12, and widens the 6-wide box to 10. Proportional takes 11, which is left
    // 1 plus width 10, over the 8-wide cell.
    for (const Case& c : cases) {
        MakeText();
        source->glyphs[u'X'] = c.glyph;
        TextSettings settings = PlainSettings();
        settings.fullWidthAdvance = c.fullOverride;
        settings.halfWidthAdvance = c.halfOverride;
        settings.proportional = c.proportional;
        settings.edgeWidth = c.edgeWidth;
        settings.shadowOffset = c.shadowOffset;
        Init(settings);
        const Zeph::GlyphRecord* glyph = text->GetGlyph(u'X');
        ASSERT_NE(glyph, nullptr) << c.what;
        EXPECT_EQ(glyph->code, u'X');
        EXPECT_EQ(glyph->advance, c.advance) << c.what;
        EXPECT_EQ(glyph->width, c.width) << c.what;
        EXPECT_EQ(glyph->height, c.height) << c.what;
        EXPECT_EQ(glyph->left, c.left) << c.what;
        EXPECT_EQ(glyph->top, c.top) << c.what;
        const auto* texture = static_cast<const MemoryTexture*>(glyph->texture);
        ASSERT_NE(texture, nullptr) << c.what;
        EXPECT_EQ(texture->width, static_cast<std::uint32_t>(c.width)) << c.what;
        EXPECT_EQ(texture->height, static_cast<std::uint32_t>(c.height)) << c.what;
    }
}

TEST_F(GlyphObjectTest, GlyphTextureHoldsTheInkAndNothingElse)
{
    // A two-by-two diagonal whose origin is one pixel left of the pen.
    source->glyphs[u'X'] = FakeGlyph{{"#.", ".#"}, -1, 13, 2};
    source->glyphs[u'\t'] = FakeGlyph{{}, 0, 0, 8};
    TextSettings settings = PlainSettings();
    settings.glyphFormat = 1;
    settings.textColour = 0x80123456; // only the RGB counts
    Init(settings);
    const auto* x = static_cast<const MemoryTexture*>(text->GetGlyph(u'X')->texture);
    // The box widened by one column on the right for the negative origin;
    // inside the bitmap's box even no ink carries the text colour.
    ASSERT_EQ(x->width, 3u);
    ASSERT_EQ(x->height, 2u);
    // The texels run row by row, three per row. Ink is opaque, uninked pixels of the bitmap are
    // transparent with the text RGB, and the added column is all zero.
    const std::vector<std::uint32_t> expected = {0xFF123456, 0x00123456, 0, 0x00123456, 0xFF123456, 0};
    EXPECT_EQ(x->texels, expected);
    // A blank glyph: one transparent texel, not an empty texture.
    const auto* tab = static_cast<const MemoryTexture*>(text->GetGlyph(u'\t')->texture);
    ASSERT_EQ(tab->texels.size(), 1u);
    EXPECT_EQ(tab->texels[0], 0u);
    // The texture must be unlocked again once it has been filled.
    EXPECT_FALSE(tab->locked);
}

TEST_F(GlyphObjectTest, EachGlyphIsRenderedOnce)
{
    Init(PlainSettings());
    Zeph::GlyphRecord* first = text->GetGlyph(u'A');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text->GetGlyph(u'A'), first);
    // Three 'A's measure 24, so each advances 8 and each reuses the one cached record.
    EXPECT_EQ(text->MeasureString(u"AAA", 3, nullptr, 0.0f, 65536.0f), 24);
    EXPECT_EQ(source->renderCount[u'A'], 1);
    EXPECT_EQ(device.texturesCreated, 1);
}

TEST_F(GlyphObjectTest, CodesOfOneBucketShareATreeInInsertionOrder)
{
    TextSettings settings = PlainSettings();
    // With zero bits every code falls into one bucket, so any code, such as '7' below, gives the
    // same root.
    settings.tableBits = 0; // one bucket, as the battle objects have
    Init(settings);
    ASSERT_TRUE(text->PrepareCharSets(0x01));
    // Digits go in as listed, "0953612478", not in code order.
    const Zeph::GlyphRecord* root = text->Table().BucketRoot(u'7');
    ASSERT_NE(root, nullptr);
    // The digits go in as "0953612478", so '0' becomes the root and has no left child. '9' is its
    // right child and '5' is the left child of '9', the order of a binary tree by code.
    EXPECT_EQ(root->code, u'0');
    EXPECT_EQ(root->child[0], nullptr);
    ASSERT_NE(root->child[1], nullptr);
    EXPECT_EQ(root->child[1]->code, u'9');
    ASSERT_NE(root->child[1]->child[0], nullptr);
    EXPECT_EQ(root->child[1]->child[0]->code, u'5');
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        EXPECT_EQ(text->GetGlyph(digit)->code, digit);
    EXPECT_EQ(device.texturesCreated, 10);

    // Six bits: 'A' (0x41) and U+3001 share bucket 1, 'B' has its own.
    MakeText();
    Init(kMainText);
    text->GetGlyph(u'A');
    text->GetGlyph(u'\u3001');
    text->GetGlyph(u'B');
    const Zeph::GlyphRecord* bucketOne = text->Table().BucketRoot(u'A');
    EXPECT_EQ(bucketOne->code, u'A');
    ASSERT_NE(bucketOne->child[1], nullptr);
    EXPECT_EQ(bucketOne->child[1]->code, u'\u3001');
    EXPECT_EQ(text->Table().BucketRoot(u'B')->code, u'B');
}

// 'A' and U+8041 differ only in bit 15, so they share a bucket in any table of fewer than sixteen
// bits. With twenty bits each is the root of its own bucket.
TEST_F(GlyphObjectTest, MoreThanSixteenTableBitsGiveEveryCodeItsOwnBucket)
{
    TextSettings settings = PlainSettings();
    settings.tableBits = 20;
    Init(settings);
    ASSERT_NE(text->GetGlyph(u'A'), nullptr);
    ASSERT_NE(text->GetGlyph(u'\x8041'), nullptr);
    EXPECT_EQ(text->Table().BucketRoot(u'A')->code, u'A');
    EXPECT_EQ(text->Table().BucketRoot(u'\x8041')->code, u'\x8041');
}

TEST_F(GlyphObjectTest, TheFontRequestCarriesTheItalicFlag)
{
    TextSettings settings = PlainSettings();
    settings.italic = 1;
    Init(settings);
    EXPECT_TRUE(source->lastRequest.italic);
    // A fresh object with plain settings asks for an upright font, so the italic flag does not
    // carry over from one object to the next.
    MakeText();
    Init(PlainSettings());
    EXPECT_FALSE(source->lastRequest.italic);
}

// A one-pixel-wide bar and a one-pixel-tall line keep their exact ink boxes, 1 by 3 and 4 by 1.
TEST_F(GlyphObjectTest, GlyphsOfOnePixelKeepTheirBoxes)
{
    source->glyphs[u'|'] = FakeGlyph{{"#", "#", "#"}, 2, 12, 8};
    source->glyphs[u'_'] = FakeGlyph{{"####"}, 1, 1, 8};
    Init(PlainSettings());
    const Zeph::GlyphRecord* bar = text->GetGlyph(u'|');
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 1);
    EXPECT_EQ(bar->height, 3);
    const Zeph::GlyphRecord* line = text->GetGlyph(u'_');
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, 4);
    EXPECT_EQ(line->height, 1);
}

// A glyph record keeps its sizes in 16 bits: a glyph whose width, height,
// top, advance or left does not fit is not made.
TEST_F(GlyphObjectTest, GlyphsWhoseRecordFieldsDoNotFitSixteenBitsAreRefused)
{
    struct Case {
        const char* what;
        FakeGlyph glyph;
        int fullWidthAdvance;
        bool made;
    };
    const std::vector<std::string> dot = {"#"};
    // Font: height 16, ascent 13; a half-width cell (8) takes the half-width override.
    const Case cases[] = {
        {"widest", {{std::string(32767, '#')}, 0, 13, 8}, -1, true},
        {"too wide", {{std::string(32768, '#')}, 0, 13, 8}, -1, false},
        {"tallest", {std::vector<std::string>(32767, "#"), 0, 13, 8}, -1, true},
        {"too tall", {std::vector<std::string>(32768, "#"), 0, 13, 8}, -1, false},
        {"highest top", {dot, 0, 13 - 32767, 8}, -1, true},
        {"top too low", {dot, 0, 13 - 32768, 8}, -1, false},
        {"lowest top", {dot, 0, 13 + 32768, 8}, -1, true},
        {"top too high", {dot, 0, 13 + 32769, 8}, -1, false},
        {"widest advance", {dot, 0, 13, 8}, 32767, true},
        {"advance too wide", {dot, 0, 13, 8}, 32768, false},
        {"furthest left", {dot, 32767 - 1, 13, 8}, -1, true},
        {"left too far", {dot, 32768 - 1, 13, 8}, -1, false},
    };
    for (const Case& c : cases) {
        MakeText();
        source->glyphs[u'X'] = c.glyph;
        TextSettings settings = PlainSettings();
        // The cell of 8 is not the font height, so the tested value goes into the half-width
        // override while the full-width one stays at 16.
        if (c.fullWidthAdvance != -1) {
            settings.fullWidthAdvance = 16;
            settings.halfWidthAdvance = c.fullWidthAdvance;
        }
        Init(settings);
        EXPECT_EQ(text->GetGlyph(u'X') != nullptr, c.made) << c.what;
    }
}

TEST_F(GlyphObjectTest, AnIndentOfNoWidthIsAWidthNotAFailure)
{
    // The indent glyph U+300C is blank, so it is measured as 0 and Init still succeeds.
    source->glyphs[u'\u300C'] = FakeGlyph{{}, 0, 0, 8};
    TextSettings settings = PlainSettings();
    settings.indent = true;
    settings.fullWidthAdvance = 16;
    settings.halfWidthAdvance = 0; // "「" takes it: its cell is not the font height
    Init(settings);
    EXPECT_EQ(text->IndentWidth(), 0.0f);
}

// The table remembers where its last Find missed; an Insert of another code
// must not use that place.
TEST(GlyphTableTest, AnInsertOfAnotherCodeThanTheLastMissGoesWhereFindLooks)
{
    engine::GlyphTable table;
    // Zero bits give one bucket, so all three codes share one tree rooted at 'M'.
    table.Reset(0); // one bucket: one tree
    ASSERT_NE(table.Insert(u'M'), nullptr);
    // This miss ends at the empty left slot of 'M'. 'Z' belongs on the right, so that slot must
    // not be reused.
    EXPECT_EQ(table.Find(u'A'), nullptr); // misses left of 'M'
    Zeph::GlyphRecord* z = table.Insert(u'Z');
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(table.Find(u'Z'), z);
    // 'A' is still missing, which shows that 'Z' was not put where 'A' would go.
    EXPECT_EQ(table.Find(u'A'), nullptr);
    // Inserting a code that is already present returns null.
    EXPECT_EQ(table.Insert(u'Z'), nullptr) << "already there";
}

TEST_F(GlyphObjectTest, PrepareCharSetsRendersTheFlaggedSetsAndStopsAtAFailure)
{
    struct Case {
        int flags;
        int glyphs;
        char16_t sample;
        char16_t absent;
    };
    // Flag 0x01 gives the ten digits, 0x02 the 26 lowercase letters and 0x04 the 26 capitals. 0x08
    // and 0x10 give 81 glyphs each, so 0x19 renders 10 + 81 + 81 = 172 glyphs and 0x1F renders all
    // 224.
    const Case cases[] = {
        {0x19, 10 + 81 + 81, u'ヲ', u'a'},
        {0x02, 26, u'y', u'A'},
        {0x04, 26, u'Z', u'0'},
        {0x1F, 10 + 81 + 26 + 81 + 26, u'ぁ', u'\u3000'},
    };
    for (const Case& c : cases) {
        MakeText();
        Init(PlainSettings());
        const int before = static_cast<int>(source->renderCount.size());
        EXPECT_TRUE(text->PrepareCharSets(c.flags)) << c.flags;
        EXPECT_EQ(static_cast<int>(source->renderCount.size()) - before, c.glyphs) << c.flags;
        EXPECT_EQ(source->renderCount.count(c.sample), 1u) << c.flags;
        EXPECT_EQ(source->renderCount.count(c.absent), 0u) << c.flags;
    }
    // The digits are rendered in the order "0953612478", so when '5' fails, '9' has already been
    // rendered and '3' is never reached.
    MakeText();
    source->failingCodes.insert(u'5');
    Init(PlainSettings());
    EXPECT_FALSE(text->PrepareCharSets(0x01));
    EXPECT_EQ(source->renderCount.count(u'9'), 1u);
    EXPECT_EQ(source->renderCount.count(u'3'), 0u);
}

TEST_F(GlyphObjectTest, PrepareStringSkipsLineEndsTabsAndSpaces)
{
    Init(PlainSettings());
    // Spaces, tabs, CR, LF and U+3000 are skipped; only a to e are rendered.
    EXPECT_TRUE(text->PrepareString(u"a b\tc\r\nd\u3000e"));
    std::u16string rendered;
    for (const auto& [code, count] : source->renderCount)
        rendered += code;
    EXPECT_EQ(rendered, u"abcde");
    source->failingCodes.insert(u'q');
    // Preparation stops at the failing 'q', so 'r' is never rendered. A null string is refused.
    EXPECT_FALSE(text->PrepareString(u"pqr"));
    EXPECT_EQ(source->renderCount.count(u'r'), 0u);
    EXPECT_FALSE(text->PrepareString(nullptr));
}

TEST_F(GlyphObjectTest, AGlyphWithoutTextureIsNotKept)
{
    Init(PlainSettings());
    // One failed texture creation: the glyph is dropped and its bucket stays empty, so the next
    // request renders it again.
    device.failTextureCreations = 1;
    EXPECT_EQ(text->GetGlyph(u'A'), nullptr);
    EXPECT_EQ(text->Table().BucketRoot(u'A'), nullptr);
    // The next request renders it again, this time with a texture.
    const Zeph::GlyphRecord* glyph = text->GetGlyph(u'A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_NE(glyph->texture, nullptr);
    EXPECT_EQ(source->renderCount[u'A'], 2);

    source->failingCodes.insert(u'B');
    EXPECT_EQ(text->GetGlyph(u'B'), nullptr);
    EXPECT_EQ(text->Table().BucketRoot(u'B'), nullptr);

    // Without the shared device no glyph can be made, even one the font can render.
    engine::State().sharedDevice = nullptr;
    EXPECT_EQ(text->GetGlyph(u'C'), nullptr);
}

TEST_F(GlyphObjectTest, ClearGlyphsAndReleaseFreeEveryTexture)
{
    Init(PlainSettings());
    ASSERT_TRUE(text->PrepareCharSets(0x1F));
    // PrepareCharSets(0x1F) leaves 224 live textures, one for each glyph.
    EXPECT_EQ(device.liveTextures.size(), 224u);
    text->ClearGlyphs();
    EXPECT_TRUE(device.liveTextures.empty());
    ASSERT_NE(text->GetGlyph(u'A'), nullptr); // the table still works
    // 'A' was among the prepared capitals, so asking for it after ClearGlyphs renders it a second
    // time.
    EXPECT_EQ(source->renderCount[u'A'], 2);

    // A second Init starts from an empty table.
    Init(kMainText);
    EXPECT_EQ(device.liveTextures.size(), 1u); // the indent's "「"
    // This takes the object from the fixture's owner, so this Release is the only call that frees
    // it; afterwards no texture remains.
    text.release()->Release();
    EXPECT_TRUE(device.liveTextures.empty());
}

} // namespace
} // namespace texttest
