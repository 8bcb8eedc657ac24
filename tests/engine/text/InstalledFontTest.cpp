// The installed font behind the game's face names.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FontResolver.h"
#include "FreeTypeGlyphSource.h"
#include "TempFolder.h"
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

// The file of an installed face, asked of the system's font configuration.
std::string InstalledFontFile(const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::string file;
    FcChar8* path = nullptr;
    if (fonts != nullptr && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

std::uint32_t Be(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void PutBe32(std::string& bytes, std::size_t at, std::size_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A font collection whose face k is the single-face font file fonts[k]: the
// collection header, each face's table directory, then every table copied
// on a four-byte boundary with its directory entry pointing at it.
std::string FontCollection(const std::vector<std::string>& fonts)
{
    constexpr std::size_t kOffsetTable = 12, kTableRecord = 16;
    std::string out(12 + 4 * fonts.size(), '\0');
    out.replace(0, 4, "ttcf");
    PutBe32(out, 4, 0x00010000);
    PutBe32(out, 8, fonts.size());
    std::size_t directory = out.size();
    for (const std::string& font : fonts)
        out.resize(out.size() + kOffsetTable + kTableRecord * Be(font, 4, 2));
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        const std::string& font = fonts[k];
        PutBe32(out, 12 + 4 * k, directory);
        out.replace(directory, kOffsetTable, font, 0, kOffsetTable);
        const std::size_t tables = Be(font, 4, 2);
        for (std::size_t t = 0; t < tables; ++t) {
            const std::size_t record = kOffsetTable + kTableRecord * t;
            const std::size_t entry = directory + record;
            out.replace(entry, 8, font, record, 8); // tag and checksum
            PutBe32(out, entry + 8, out.size());
            PutBe32(out, entry + 12, Be(font, record + 12, 4));
            out.append(font, Be(font, record + 8, 4), Be(font, record + 12, 4));
            out.resize((out.size() + 3) & ~std::size_t{3});
        }
        directory += kOffsetTable + kTableRecord * tables;
    }
    return out;
}

// A font configuration of its own for one test: font files in a folder of
// their own and the given rules; current from `Use` while the object lives,
// the system's configuration current again when it goes.
class PrivateFontConfig {
public:
    PrivateFontConfig() { std::filesystem::create_directories(Fonts()); }
    ~PrivateFontConfig()
    {
        if (system_ == nullptr)
            return;
        FcConfigSetCurrent(system_);
        FcConfigDestroy(system_);
    }
    PrivateFontConfig(const PrivateFontConfig&) = delete;
    PrivateFontConfig& operator=(const PrivateFontConfig&) = delete;

    std::filesystem::path Fonts() const { return folder_ / "fonts"; }

    bool Use(const std::string& rules = "")
    {
        const auto conf = folder_ / "fonts.conf";
        testsupport::WriteWholeFile(conf, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + Fonts().string() +
                                              "</dir>\n<cachedir>" + (folder_ / "cache").string() + "</cachedir>\n" +
                                              rules + "</fontconfig>\n");
        system_ = FcConfigReference(nullptr);
        FcConfig* own = FcConfigCreate();
        const bool ready = FcConfigParseAndLoad(own, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue) &&
                           FcConfigBuildFonts(own) && FcConfigSetCurrent(own);
        FcConfigDestroy(own);
        return ready;
    }

private:
    testsupport::TempFolder folder_;
    FcConfig* system_ = nullptr;
};

struct ResolveCase {
    const char* face;
    std::filesystem::path file;
    int index;
};

void ExpectResolved(const ResolveCase& c)
{
    SCOPED_TRACE(c.face);
    engine::FontFile file;
    file.index = -1;
    ASSERT_TRUE(engine::ResolveFontFile(c.face, 0, false, engine::kRequiredCoverage, &file));
    EXPECT_EQ(file.path, c.file.string());
    EXPECT_EQ(file.index, c.index);
}

class PrivateFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gothic = InstalledFontFile("IPAGothic");
        proportional = InstalledFontFile("IPAPGothic");
        ASSERT_FALSE(gothic.empty() || proportional.empty()) << "the IPA gothic faces (fonts-ipafont-gothic)";
    }
    // The two faces as single files of the private folder.
    void LinkFaces(const char* gothicName = "gothic.ttf", const char* proportionalName = "pgothic.ttf")
    {
        std::filesystem::create_symlink(gothic, config.Fonts() / gothicName);
        std::filesystem::create_symlink(proportional, config.Fonts() / proportionalName);
    }
    // A rule that edits the faces of `family` as their fonts are read.
    static std::string OnReading(const char* family, const std::string& edits)
    {
        return std::string("<match target=\"scan\"><test name=\"family\"><string>") + family + "</string></test>" +
               edits + "</match>\n";
    }

    std::string gothic, proportional;
    PrivateFontConfig config;
};

// Of two faces that both cover Japanese the one the name asks for comes
// first, with its place in the collection that holds it.
TEST_F(PrivateFontTest, TheNamedFaceWinsAmongCoveringFacesWithItsFaceIndex)
{
    const auto collection = config.Fonts() / "pair.ttc";
    testsupport::WriteWholeFile(
        collection, FontCollection({testsupport::ReadWholeFile(gothic), testsupport::ReadWholeFile(proportional)}));
    ASSERT_TRUE(config.Use());
    for (const ResolveCase& c : {ResolveCase{"IPAPGothic", collection, 1}, ResolveCase{"IPAGothic", collection, 0}})
        ExpectResolved(c);
}

// A font that names no face index is its file's first face.
TEST_F(PrivateFontTest, AFaceWithoutIndexIsTheFilesFirst)
{
    LinkFaces();
    ASSERT_TRUE(config.Use(OnReading("IPAPGothic", "<edit name=\"index\" mode=\"delete_all\"/>")));
    for (const ResolveCase& c : {ResolveCase{"IPAPGothic", config.Fonts() / "pgothic.ttf", 0},
                                 ResolveCase{"IPAGothic", config.Fonts() / "gothic.ttf", 0}})
        ExpectResolved(c);
}

// A face whose font holds no character set covers nothing and is passed over.
TEST_F(PrivateFontTest, AFaceWithoutACharacterSetIsPassedOver)
{
    LinkFaces();
    ASSERT_TRUE(config.Use(OnReading("IPAPGothic", "<edit name=\"charset\" mode=\"delete_all\"/>")));
    ExpectResolved({"IPAPGothic", config.Fonts() / "gothic.ttf", 0});
}

// Two faces of one family, extra-light and regular: a weight of 0 asks for
// none and takes the regular face; any other weight takes the nearer face.
TEST_F(PrivateFontTest, AWeightAboveZeroAsksForTheNearestFace)
{
    LinkFaces("light.ttf", "regular.ttf");
    const auto face = [](const char* family, const char* weight) {
        return OnReading(family, std::string("<edit name=\"family\" mode=\"assign_replace\"><string>Game</string>"
                                             "</edit><edit name=\"weight\" mode=\"assign\"><const>") +
                                     weight + "</const></edit>");
    };
    ASSERT_TRUE(config.Use(face("IPAGothic", "extralight") + face("IPAPGothic", "regular")));
    const struct {
        int weight;
        const char* file;
    } cases[] = {{0, "regular.ttf"}, {1, "light.ttf"}, {100, "light.ttf"}, {400, "regular.ttf"}, {700, "regular.ttf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        engine::FontFile file;
        ASSERT_TRUE(engine::ResolveFontFile("Game", c.weight, false, engine::kRequiredCoverage, &file));
        EXPECT_EQ(file.path, (config.Fonts() / c.file).string());
    }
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
