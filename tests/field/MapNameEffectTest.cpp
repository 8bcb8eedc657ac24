// The place-name banner: when it starts, its two timelines frame by frame,
// where it sits, and every failing step ending it without ending the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/PackCatalogue.h"
#include "core/PlaceNames.h"
#include "fakes/LoggingShaders.h"
#include "fakes/ShaderEntries.h"
#include "fakes/QuietTextTexture.h"
#include "field/MapNameEffect.h"
#include "media/Shader.h"
#include "platform/LittleEndian.h"

namespace fieldtest {
namespace {

// Pixel width the fake gives each character. The tests derive the banner's width from it: a name
// of n characters measures 16n, and the banner is 16n + 8 wide.
constexpr int kAdvance = 16;
// The map's flag-B bit that EnterPlace sets to allow the banner. A map built without it forbids
// the banner.
constexpr int kBannerBit = 8;

// Measures 16 pixels a character; each step the banner takes can be made to fail.
class BannerText final : public fakes::QuietTextTexture {
public:
    // Keeps the arguments in a fixed order: height, weight, table bits, colour, glyph format, edge
    // width, edge colour, shadow offset, proportional as 0 or 1, and reveal speed. The setup test
    // can then compare them to one vector. The unnamed parameters are ignored, and the call
    // succeeds unless failInit is set.
    bool Init(int height, int weight, const char* face, int tableBits, std::uint32_t colour, int, int, int glyphFormat,
              float, std::uint8_t, int edgeWidth, std::uint32_t edgeColour, int shadowOffset, std::uint32_t,
              bool proportional, int, int, int revealSpeed, float, bool) override
    {
        // Colours are cast to int to share the vector, so white 0xFFFFFFFF reads back as -1.
        initArgs = {height,
                    weight,
                    tableBits,
                    static_cast<int>(colour),
                    glyphFormat,
                    edgeWidth,
                    static_cast<int>(edgeColour),
                    shadowOffset,
                    proportional ? 1 : 0,
                    revealSpeed};
        initFace = face;
        return !failInit;
    }
    Zeph::GlyphRecord* GetGlyph(char16_t code) override
    {
        // Each request is logged before failGlyph is checked. A failing glyph still shows what was
        // asked for, and text.glyphs equals the name after the banner requests it one character at
        // a time.
        glyphs.push_back(code);
        return failGlyph ? nullptr : &glyph;
    }
    int GetStringWidth(const char16_t* text, int) override
    {
        if (failMeasure)
            return -1;
        // Counts UTF-16 units up to the terminator, so a five-unit name measures 80. The length
        // argument is ignored.
        return static_cast<int>(std::u16string(text).size()) * kAdvance;
    }
    bool DrawString(const float[3], std::uint32_t, const char16_t* text, int, float, float, int, int) override
    {
        // Logged before failDraw is checked, so each attempt to render the name is counted,
        // including a failing one.
        drawn.push_back(text);
        return !failDraw;
    }

    // One zero-initialised record returned for every code.
    Zeph::GlyphRecord glyph{};
    std::u16string glyphs;
    std::vector<std::u16string> drawn;
    std::vector<int> initArgs;
    std::string initFace;
    bool failInit = false;
    bool failGlyph = false;
    bool failMeasure = false;
    bool failDraw = false;
};

// A capture-less lambda handed to the world cannot reach the fixture, so it returns this pointer.
// SetUp aims it at the fixture's text before InitMapNameText creates the banner's text texture.
BannerText* madeText = nullptr;

class MapNameEffectTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        fakes::ServeShaderEntries(pack);
        shader.CreateShaders();
        ASSERT_TRUE(shader.bannerShadersUsable);
        // Shaders are created from the served entries before the banner is initialised. The
        // assertion stops every test when the banner's shaders are unusable, because shader mode
        // depends on them.
        world.Keep(TheShader, &shader);

        // The back buffer the banner returns to after drawing into its targets.
        Direct3DTexture9* screen = nullptr;
        // A 640 × 480 render target. Its level-0 surface is kept as the back buffer and released
        // in TearDown; 640 is also the screen width behind the banner's right-side position.
        ASSERT_EQ(device.CreateTexture(640, 480, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &screen),
                  D3D_OK);
        ASSERT_EQ(screen->GetSurfaceLevel(0, &backBuffer), D3D_OK);
        screen->Release();
        world.Keep(BackBufferSurface, backBuffer);

        // This must come before InitMapNameText, which calls the creation procedure kept on the
        // next line.
        madeText = &text;
        world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return madeText; });
        banner().InitMapNameEffect();
        banner().InitMapNameText();
        // -1 means no place has been shown yet, so entering any allowing map of a named place
        // starts the banner. Effect option 0 puts the banner in shader mode.
        TheGameData->lastPlaceShown = -1;
        TheGameData->effectOption = 0;
    }

    void TearDown() override
    {
        // The banner is released first, while the back buffer and shaders it used still exist. The
        // global pointer is cleared before the fixture drops its surface reference.
        banner().ReleaseMapNameEffect();
        BackBufferSurface = nullptr;
        backBuffer->Release();
        shader.ReleaseShader();
        FieldTest::TearDown();
    }

    CMapNameEffect& banner() { return parts->nameEffect; }

    // Enters a 24 × 18 map of `place` with the player on (x, 5).
    bool EnterPlace(int place, bool bannerAllowed = true, bool newPlace = false, int x = 5, int mapNumber = 0)
    {
        MapBlobBuilder builder(24, 18);
        builder.Place(place);
        if (bannerAllowed)
            builder.FlagB(kBannerBit);
        // Each entry builds a new blob owned by blobs for the rest of the test, so the pointer
        // handed to SetMap stays valid.
        blobs.push_back(std::make_unique<std::vector<unsigned char>>(builder.Build()));
        std::vector<unsigned char>& blob = *blobs.back();
        // The map number is written little-endian at its fixed offset. Maps 20 and 21 keep the
        // banner on the right.
        plat::StoreLe16(blob.data() + mapblob::kMapNumberOffset, static_cast<std::uint16_t>(mapNumber));
        MapBlobSize = static_cast<int>(blob.size());
        // The player always stands on row 5. newPlace goes in as SetMap's last argument, which
        // lets a banner show again for the same place.
        return map().SetMap(blob.data(), x, 5, -1, -1, 2, false, 0, false, newPlace);
    }

    void Update(int frames)
    {
        // One call is one frame, so tests count frames with it: Update(45) carries a new banner
        // through its preparing frames.
        for (int i = 0; i < frames; ++i)
            banner().UpdateMapNameEffect();
    }

    // The top byte of the ARGB colour: 0xFFFFFFFF gives 255, and (32 << 24) | 0x808080 gives 32.
    int Alpha() const { return static_cast<int>(parts->nameEffect.BannerColour() >> 24); }

    std::vector<float> CutSize()
    {
        // The cut effect is the fakes' logging effect, which keeps the last floats set for each
        // parameter name.
        return static_cast<fakes::LoggingEffect*>(shader.bannerCutEffect)->floats["g_f2TextureCutSize"];
    }

    // One frame of drawing: the banner's primitives only.
    std::vector<fakes::DrawnPrimitive> Draw()
    {
        // Earlier calls are forgotten, so only this frame's draws are returned.
        device.ForgetCalls();
        banner().DrawMapNameEffect();
        return device.draws;
    }

    BannerText text;
    CShader shader;
    Direct3DSurface9* backBuffer = nullptr;
};

struct TriggerCase {
    const char* name;
    int lastShown;
    int place;
    bool allowed;
    bool newPlace;
    bool shows;
};

TEST_F(MapNameEffectTest, ANewPlaceStartsTheBannerAndEveryPlaceIsRemembered)
{
    const TriggerCase cases[] = {
        {"another place", 3, 5, true, false, true},
        {"the same place again", 5, 5, true, false, false},
        {"the same place with the new-place flag", 5, 5, true, true, true},
        {"place 14 to place 15", 14, 15, true, false, false},
        {"place 15 to place 14", 15, 14, true, false, false},
        {"a map that forbids the banner", 3, 5, false, false, false},
        {"place 40, beyond the names", 3, 40, true, false, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the banner between cases, so a banner started by one case does not carry into the
        // next.
        banner().InitMapNameEffect();
        TheGameData->lastPlaceShown = c.lastShown;
        ASSERT_TRUE(EnterPlace(c.place, c.allowed, c.newPlace));
        EXPECT_EQ(banner().IsActive(), c.shows);
        // The place is remembered whether or not it shows, even on a forbidding map or for place
        // 40.
        EXPECT_EQ(TheGameData->lastPlaceShown, c.place);
    }
}

TEST_F(MapNameEffectTest, APlaceSeenOnAForbiddingMapShowsOnTheNextMapThatAllowsIt)
{
    TheGameData->lastPlaceShown = 3;
    ASSERT_TRUE(EnterPlace(5, false));
    EXPECT_FALSE(banner().IsActive());
    // The forbidding entry already recorded place 5 as the last shown, yet the banner still starts
    // here.
    ASSERT_TRUE(EnterPlace(5, true));
    EXPECT_TRUE(banner().IsActive());
    // Shown once, the place waits for another before its banner comes again.
    ASSERT_TRUE(EnterPlace(5, true));
    EXPECT_FALSE(banner().IsActive());
}

TEST_F(MapNameEffectTest, PlainModePreparesFor45FramesThenRampsHoldsAndRampsDown)
{
    TheGameData->effectOption = 1; // screen effects off
    ASSERT_TRUE(EnterPlace(5));
    ASSERT_TRUE(banner().IsActive());
    EXPECT_FALSE(banner().InShaderMode());
    const std::u16string name = PlaceNameTable[5];

    Update(44);
    // Preparing lasts 45 frames, and 44 are not enough.
    EXPECT_EQ(banner().CurrentState(), CMapNameEffect::kPreparing);
    EXPECT_EQ(text.glyphs, name) << "one glyph a frame from frame 2";
    // The measured width plus 8.
    EXPECT_EQ(banner().Width(), static_cast<int>(name.size()) * kAdvance + 8);
    EXPECT_EQ(text.drawn, std::vector<std::u16string>{name}) << "rendered once, on frame 30";
    // texturesCreated includes the fixture's back buffer, so plain mode makes a single target.
    EXPECT_EQ(device.texturesCreated, 2) << "the back buffer and one target";
    EXPECT_TRUE(Draw().empty()) << "nothing shows while preparing";

    Update(1);
    ASSERT_EQ(banner().CurrentState(), CMapNameEffect::kShowing);
    std::vector<int> ramp;
    for (int frame = 0; frame < 31; ++frame) {
        // Read before each update. Alpha climbs 8 a frame: 8 on the first showing frame, 248 after
        // the 31st, then 255 with the next update, which also enters the hold.
        ramp.push_back(Alpha());
        Update(1);
    }
    for (int step = 0; step < 31; ++step)
        EXPECT_EQ(ramp[static_cast<std::size_t>(step)], 8 * (step + 1));
    EXPECT_EQ(banner().BannerColour(), 0xFFFFFFFFu);
    EXPECT_EQ(banner().CurrentPhase(), CMapNameEffect::kHold);

    // The hold lasts 180 frames. After 179 it still holds, and the 180th starts the fade-out.
    Update(179);
    EXPECT_EQ(banner().CurrentPhase(), CMapNameEffect::kHold);
    EXPECT_EQ(Alpha(), 255);
    Update(1);
    EXPECT_EQ(banner().CurrentPhase(), CMapNameEffect::kFadeOut);
    for (int step = 0; step < 31; ++step) {
        // Falls 8 a frame from 247 to 7. The update after that ends the banner.
        EXPECT_EQ(Alpha(), 247 - 8 * step);
        Update(1);
    }
    EXPECT_FALSE(banner().IsActive());
    EXPECT_TRUE(Draw().empty());
}

TEST_F(MapNameEffectTest, PlainModeDrawsOneQuadOfTheNameTargetTintedByTheBrightness)
{
    TheGameData->effectOption = 1;
    ASSERT_TRUE(EnterPlace(5));
    // 45 preparing frames plus 3 more make the fourth showing frame, so alpha is 4 × 8 = 32.
    Update(45 + 3);
    // A brightness of 128 tints each colour channel 0x80.
    SetDrawBrightness(128);
    const auto draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].fvf, FVF_TEXTURED);
    EXPECT_NE(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].vertex[0].colour, (4u * 8u) << 24 | 0x808080u)
        << "alpha of the fourth frame, grey of the brightness";
    // The quad spans 38 pixels near the bottom of the 480-line screen.
    EXPECT_FLOAT_EQ(draws[0].vertex[0].y, 437.5f);
    EXPECT_FLOAT_EQ(draws[0].vertex[3].y, 475.5f);
    // The whole target, corner by corner in strip order.
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[0].vertex[i].u, uv[i][0]) << i;
        EXPECT_EQ(draws[0].vertex[i].v, uv[i][1]) << i;
    }
}

TEST_F(MapNameEffectTest, ShaderModeCutsInSharpensHoldsBlursAndCutsOut)
{
    ASSERT_TRUE(EnterPlace(5));
    EXPECT_TRUE(banner().InShaderMode());
    Update(44);
    // In shader mode, three targets follow the back buffer.
    EXPECT_EQ(device.texturesCreated, 4) << "the back buffer and three targets";
    EXPECT_EQ(text.drawn.size(), 1u);
    Update(1);
    ASSERT_EQ(banner().CurrentState(), CMapNameEffect::kShowing);
    // The cut starts at (17, 16) and shrinks one axis a frame. Over 31 frames the sum 33 drops by
    // 30, ending at (2, 1).
    EXPECT_EQ(CutSize(), (std::vector<float>{17.0f, 16.0f})) << "one axis a frame";
    Update(1);
    EXPECT_EQ(CutSize(), (std::vector<float>{16.0f, 16.0f}));
    Update(29);
    EXPECT_EQ(CutSize(), (std::vector<float>{2.0f, 1.0f})) << "31 steps of the ramp";
    Update(1);
    // Sharpening begins on the 32nd showing frame.
    ASSERT_EQ(banner().CurrentPhase(), CMapNameEffect::kSharpen);

    // The cross-fade: stage pairs (1, 2) then (0, 1), t rising every frame.
    EXPECT_EQ(banner().StageIndex(0), 1);
    EXPECT_EQ(banner().StageIndex(1), 2);
    Update(5);
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].fvf, FVF_TWO_TEXTURES);
    // After 5 frames of a pair the blend factor is 5/32 in all four components, so each pair takes
    // 32 frames.
    EXPECT_EQ(device.pixelConstants[0], (std::vector<float>{5.0f / 32, 5.0f / 32, 5.0f / 32, 5.0f / 32}));
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const auto corner = draws[0].VertexAt<TwoTextureVertex>(static_cast<std::size_t>(i));
        EXPECT_EQ((std::vector<float>{corner.u0, corner.v0, corner.u1, corner.v1}),
                  (std::vector<float>{uv[i][0], uv[i][1], uv[i][0], uv[i][1]}))
            << i;
    }
    // 5 + 27 = 32 frames complete the first pair, and the second, (0, 1), begins.
    Update(27);
    EXPECT_EQ(banner().StageIndex(0), 0);
    EXPECT_EQ(banner().StageIndex(1), 1);
    // The second pair's 32 frames end in the hold.
    Update(32);
    EXPECT_EQ(banner().CurrentPhase(), CMapNameEffect::kHold);
    // After the 180-frame hold, the blur walks the pairs back: (1, 0), then (2, 1).
    Update(180);
    ASSERT_EQ(banner().CurrentPhase(), CMapNameEffect::kBlur);
    EXPECT_EQ(banner().StageIndex(0), 1);
    EXPECT_EQ(banner().StageIndex(1), 0);
    Update(32);
    EXPECT_EQ(banner().StageIndex(0), 2);
    EXPECT_EQ(banner().StageIndex(1), 1);
    Update(32);
    // Two 32-frame blur pairs lead into the same fade-out as plain mode, with the cut at its
    // smallest.
    ASSERT_EQ(banner().CurrentPhase(), CMapNameEffect::kFadeOut);
    EXPECT_EQ(Alpha(), 247);
    EXPECT_EQ(CutSize(), (std::vector<float>{2.0f, 1.0f}));
    // 31 frames of fading end the banner, as in plain mode.
    Update(31);
    EXPECT_FALSE(banner().IsActive());
}

TEST_F(MapNameEffectTest, TheBannerSitsAwayFromThePlayer)
{
    struct Case {
        int cellX;
        float screenX; // below 0: where the cell puts the player
        int map;
        bool left;
    };
    // Cell 2 leaves the banner on the right, and cell 20 moves it left, unless the map is 20 or
    // 21. A player centred on screen x 303 keeps it right, and at 304 it goes left.
    const Case cases[] = {
        {2, -1, 0, false},   {20, -1, 0, true},  {20, -1, 20, false},
        {20, -1, 21, false}, {9, 303, 0, false}, {9, 304, 0, true}, // the player's middle on the screen's middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cellX << " x " << c.screenX << " map " << c.map);
        TheGameData->lastPlaceShown = -1;
        pack.data[PACK_MAP21_DATA] = std::string(64, '\0');
        ASSERT_TRUE(EnterPlace(5, true, false, c.cellX, c.map));
        // Set after entry, so the side is judged from this screen position rather than the cell's.
        if (c.screenX >= 0)
            player().screenX = c.screenX;
        Update(45);
        ASSERT_TRUE(banner().IsActive());
        EXPECT_EQ(banner().OnLeftSide(), c.left);
        // A left banner sits 4 pixels from the left edge. A right one ends 4 pixels from the right
        // edge at 640.
        const float expected = c.left ? 4.0f : 640.0f - static_cast<float>(banner().Width()) - 4.0f;
        EXPECT_FLOAT_EQ(banner().X(), expected);
        // On the right the cut is drawn from the banner's corner; on the left
        // it follows the cut's width (16 after the second step of the ramp).
        Update(1);
        const auto drawPoint =
            static_cast<fakes::LoggingEffect*>(shader.bannerCutEffect)->floats["g_f2TextureCutDrawPoint"];
        EXPECT_EQ(drawPoint, (std::vector<float>{c.left ? 15.0f : 0.0f, 0.0f}));
    }
}

TEST_F(MapNameEffectTest, AFailingStepEndsTheBannerAndTheFieldGoesOn)
{
    struct Case {
        const char* name;
        void (*breakStep)(BannerText&, fakes::RecordingDevice&);
    };
    const Case cases[] = {
        {"a glyph", [](BannerText& t, fakes::RecordingDevice&) { t.failGlyph = true; }},
        {"measuring", [](BannerText& t, fakes::RecordingDevice&) { t.failMeasure = true; }},
        {"the targets", [](BannerText&, fakes::RecordingDevice& d) { d.failTextureCreations = 1; }},
        {"drawing the name", [](BannerText& t, fakes::RecordingDevice&) { t.failDraw = true; }},
        // The name's target and the way back succeed; the first pass's target does not.
        {"a blur pass", [](BannerText&, fakes::RecordingDevice& d) { d.failRenderTargetsFrom = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every fake is reset, so one case's broken step does not carry into the next. A value of
        // -1 turns off render-target failures.
        text = BannerText{};
        device.failTextureCreations = 0;
        device.failRenderTargetsFrom = -1;
        device.renderTargets.clear();
        TheGameData->lastPlaceShown = -1;
        ASSERT_TRUE(EnterPlace(5));
        c.breakStep(text, device);
        // A failing step here throws nothing and reports nothing, unlike losing the way back to
        // the screen in the next test but one.
        EXPECT_NO_THROW(Update(45));
        EXPECT_FALSE(banner().IsActive());
        EXPECT_TRUE(Draw().empty());
        EXPECT_TRUE(error.reports.empty()) << "nothing is reported";
    }
}

TEST_F(MapNameEffectTest, TheBannersTextIsSetUpOnceAndItsFailuresReported)
{
    // Height 26, weight 0, 2^6 buckets, white, grey glyphs, a black edge of 4, no shadow, proportional, at once.
    EXPECT_EQ(text.initArgs, (std::vector<int>{26, 0, 6, -1, 4, 4, static_cast<int>(0xFF000000u), 0, 1, 0}));
    EXPECT_EQ(text.initFace, "ＭＳ ゴシック");
    EXPECT_TRUE(error.reports.empty());

    // With Init failing, setting up again reports one error with these fields.
    text.failInit = true;
    banner().ReleaseMapNameEffect();
    banner().InitMapNameEffect();
    banner().InitMapNameText();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"MapNameEffect", 77, 4}));

    // A creation procedure that returns no texture gives a second, different report.
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return nullptr; });
    banner().InitMapNameEffect();
    banner().InitMapNameText();
    ASSERT_EQ(error.reports.size(), 2u);
    EXPECT_EQ(error.reports[1], (fakes::ErrorReport{"MapNameEffect", 68, 1}));
    // Restored so the fixture's text works again.
    text.failInit = false;
}

TEST_F(MapNameEffectTest, LosingTheWayBackToTheScreenIsFatal)
{
    ASSERT_TRUE(EnterPlace(5));
    // Render-target switch 1 is the return to the screen after the name is drawn.
    device.failRenderTargetsFrom = 1;
    Update(29);
    // The 30th frame renders the name. Losing the way back throws an int and also ends the banner.
    EXPECT_THROW(Update(1), int);
    EXPECT_FALSE(banner().IsActive());
}

TEST_F(MapNameEffectTest, ADeviceResetWhileShowingMakesTheTargetsAgain)
{
    ASSERT_TRUE(EnterPlace(5));
    // The targets exist after 30 frames, but the banner is not active until preparing ends at 45.
    Update(30);
    EXPECT_FALSE(banner().IsMapNameEffectActive()) << "targets made, but not showing yet";
    Update(15 + 40);
    ASSERT_TRUE(banner().IsMapNameEffectActive());
    const int made = device.texturesCreated;
    // Releases the targets as for a device reset. Drawing without them gives nothing.
    banner().ReleaseMapNameCapture();
    EXPECT_TRUE(Draw().empty()) << "no targets while the device is reset";
    device.renderTargets.clear();
    banner().RestoreMapNameEffect();
    // Restoring makes all three targets again.
    EXPECT_EQ(device.texturesCreated, made + 3);
    // The name goes into the first target, then passes 1 and 2 each into
    // their own, the screen set back after each.
    ASSERT_EQ(device.renderTargets.size(), 6u);
    for (std::size_t i = 1; i < 6; i += 2)
        EXPECT_EQ(device.renderTargets[i], backBuffer) << i;
    EXPECT_NE(device.renderTargets[0], backBuffer);
    EXPECT_NE(device.renderTargets[0], device.renderTargets[2]);
    EXPECT_NE(device.renderTargets[2], device.renderTargets[4]);
    EXPECT_NE(device.renderTargets[0], device.renderTargets[4]);
    // Restoring renders the name a second time into the new first target.
    EXPECT_EQ(text.drawn.size(), 2u) << "the name rendered again";
    EXPECT_TRUE(banner().IsMapNameEffectActive());
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(MapNameEffectTest, AnEncounterEndsTheBanner)
{
    ASSERT_TRUE(EnterPlace(5));
    Update(60);
    ASSERT_TRUE(banner().IsActive());
    // Starting an encounter ends an active banner immediately, so nothing more is drawn.
    parts->encount.StartEncountEffect(nullptr, true);
    EXPECT_FALSE(banner().IsActive());
    EXPECT_TRUE(Draw().empty());
}

} // namespace
} // namespace fieldtest
