/*
 * Checks CShader against the fixture's device and pack, whose shader entries the fixture serves in
 * SetUp. Creation is driven by the device's pixel shader version, and three flags record which
 * groups came up: the basic shader, the banner shaders and the screen effect. The tests cover how
 * a missing or unreadable pack entry clears only its own group's flag, the order the lost and
 * reset hooks visit the effects, and the order of release. Every test ends in TearDown, which
 * releases the shader and then checks that no pack data was left unfreed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "GameGlobalsFixture.h"
#include "fakes/ShaderEntries.h"
#include "core/PackCatalogue.h"
#include "media/Shader.h"
#include "platform/BuiltInProgramDescriptors.h"

using fakes::LoggingEffect;
using fakes::ObjectEvent;

namespace {

// The same descriptor with one parameter line left out.
std::string WithoutParameter(const std::string& text, const std::string& parameter)
{
    // Keeps each line whose first word is not "parameter" or whose second word is not the given
    // name. Every kept line gets a trailing newline, so the result is a descriptor with that one
    // parameter line removed. For example, "parameter g_Texture" survives when the name is
    // "g_f2TextureSize".
    std::istringstream lines(text);
    std::string line, kept;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, name;
        words >> keyword >> name;
        if (keyword != "parameter" || name != parameter)
            kept += line + "\n";
    }
    return kept;
}

// Fixture whose shader is released in TearDown before pack.outstandingData is checked, so a test
// may leave the shader created.
class ShaderTest : public visualtest::GameGlobalsTest {
protected:
    void SetUp() override
    {
        GameGlobalsTest::SetUp();
        // Serves the shader entries on every SetUp, so a test can erase or overwrite a single
        // entry and leave the others in place.
        fakes::ServeShaderEntries(pack);
    }
    void TearDown() override
    {
        // The release has to come before the check, because data the shader still holds would
        // otherwise count as outstanding.
        shader.ReleaseShader();
        EXPECT_EQ(pack.outstandingData, 0) << "pack data left unfreed";
        GameGlobalsTest::TearDown();
    }

    // The effects the shader gets are LoggingEffect objects, so the cast gives access to their
    // recorded techniques and float parameters.
    LoggingEffect* EffectOf(D3DXEffect* effect) { return static_cast<LoggingEffect*>(effect); }

    CShader shader;
};

TEST_F(ShaderTest, AvailabilityFollowsThePixelShaderVersion)
{
    struct VersionCase {
        std::uint32_t version;
        bool basic, banner, screen, constantSet;
    };
    // Versions 0 and 1.0 make nothing, 1.1 and 1.4 make only the basic pixel shader and set the
    // constant, and 2.0 and up also make the banner shaders and the screen effect.
    const VersionCase cases[] = {
        {0, false, false, false, false},
        {D3DPS_VERSION(1, 0), false, false, false, false},
        {D3DPS_VERSION(1, 1), true, false, false, true},
        {D3DPS_VERSION(1, 4), true, false, false, true},
        {D3DPS_VERSION(2, 0), true, true, true, true},
        {D3DPS_VERSION(3, 0), true, true, true, true},
    };
    for (const VersionCase& c : cases) {
        // Hex makes the trace read as a packed version, such as the one for 2.0.
        SCOPED_TRACE(::testing::Message() << std::hex << c.version);
        device.pixelShaderVersion = c.version;
        // The constants are cleared first, so an empty map after creation shows the constant was
        // never written for this version.
        device.pixelConstants.clear();
        // The release and InitShader run before each case, so every version starts from an unmade
        // shader.
        shader.ReleaseShader();
        shader.InitShader();
        shader.CreateShaders();
        EXPECT_EQ(shader.pixelShaderVersion, c.version);
        EXPECT_EQ(shader.version11Usable, c.basic);
        EXPECT_EQ(shader.basicPixelShader != nullptr, c.basic);
        EXPECT_EQ(shader.bannerShadersUsable, c.banner);
        EXPECT_EQ(shader.bannerPixelShader != nullptr, c.banner);
        EXPECT_EQ(shader.bannerEffect != nullptr, c.banner);
        EXPECT_EQ(shader.bannerCutEffect != nullptr, c.banner);
        EXPECT_EQ(shader.screenEffectUsable, c.screen);
        EXPECT_EQ(shader.screenEffect != nullptr, c.screen);
        // When the version allows it, the constant written to register 0 is four ones.
        if (c.constantSet)
            EXPECT_EQ(device.pixelConstants[0], (std::vector<float>{1, 1, 1, 1}));
        else
            EXPECT_TRUE(device.pixelConstants.empty());
        // Creation leaves no pack data pending, whatever the version.
        EXPECT_EQ(shader.pendingData, nullptr);
    }
}

TEST_F(ShaderTest, EffectsStartWithTheirParametersSet)
{
    shader.CreateShaders();
    ASSERT_TRUE(shader.bannerShadersUsable);
    ASSERT_TRUE(shader.screenEffectUsable);
    LoggingEffect* cut = EffectOf(shader.bannerCutEffect);
    EXPECT_TRUE(cut->techniqueSet);
    // The cut effect starts with a cut size of one by one and a draw point at the origin.
    EXPECT_EQ(cut->floats["g_f2TextureCutSize"], (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(cut->floats["g_f2TextureCutDrawPoint"], (std::vector<float>{0.0f, 0.0f}));
    LoggingEffect* screen = EffectOf(shader.screenEffect);
    EXPECT_TRUE(screen->techniqueSet);
    // The screen effect starts with these magnification, minimum-distance and texture-centre
    // values already set.
    EXPECT_EQ(screen->floats["g_fChangeColorMagnification"], (std::vector<float>{2.6666667f}));
    EXPECT_EQ(screen->floats["g_fMinDistancePow2"], (std::vector<float>{0.0f}));
    EXPECT_EQ(screen->floats["g_f2TextureCenterPos"], (std::vector<float>{0.5f, 0.5f}));
    // The handles are the effects' own parameters.
    EXPECT_EQ(shader.bannerTexture, shader.bannerEffect->GetParameterByName(nullptr, "g_Texture"));
    EXPECT_EQ(shader.bannerCutDrawPoint, cut->GetParameterByName(nullptr, "g_f2TextureCutDrawPoint"));
    EXPECT_EQ(shader.screenTextureCenterPos, screen->GetParameterByName(nullptr, "g_f2TextureCenterPos"));
}

// One pack entry broken in one way, with the flags and made objects expected afterwards.
struct BrokenEntryCase {
    const char* what;
    int entry;
    std::string text; // empty: the entry is missing
    bool basic, banner, screen;
    // Objects made before the failure stay.
    bool bannerPixelShaderMade, bannerEffectMade, bannerCutEffectMade;
};

TEST_F(ShaderTest, ABrokenEntryClearsOnlyItsOwnFlag)
{
    // Reading the table: a broken basic shader clears only its own flag. A missing cross-fade
    // shader stops the banner group before any of its objects is made. A broken blur effect leaves
    // what came before it made. A cut effect missing a parameter or its technique is still made,
    // but it clears the banner flag. Screen failures touch nothing else.
    const BrokenEntryCase cases[] = {
        {"game-over shader missing", PACK_BASIC_PIXEL_SHADER, "", false, true, true, true, true, true},
        {"game-over shader unreadable", PACK_BASIC_PIXEL_SHADER, "program", false, true, true, true, true, true},
        {"cross-fade shader missing", PACK_BANNER_PIXEL_SHADER, "", true, false, true, false, false, false},
        {"blur effect missing", PACK_BANNER_EFFECT, "", true, false, true, true, false, false},
        {"blur effect without g_f2TextureSize", PACK_BANNER_EFFECT,
         WithoutParameter(plat::kBannerBlurDescriptor, "g_f2TextureSize"), true, false, true, true, true, false},
        {"cut effect without g_f2TextureCutDrawPoint", PACK_BANNER_CUT_EFFECT,
         WithoutParameter(plat::kBannerCutDescriptor, "g_f2TextureCutDrawPoint"), true, false, true, true, true, true},
        {"cut effect without its technique", PACK_BANNER_CUT_EFFECT,
         "program banner-cut\nparameter g_Texture\nparameter g_f2TextureSize\n", true, false, true, true, true, true},
        {"screen effect missing", PACK_SCREEN_EFFECT, "", true, true, false, true, true, true},
        {"screen effect without g_fChangeColorMagnification", PACK_SCREEN_EFFECT,
         WithoutParameter(plat::kScreenCircleDescriptor, "g_fChangeColorMagnification"), true, true, false, true, true,
         true},
        {"screen effect without g_f2TextureCenterPos", PACK_SCREEN_EFFECT,
         WithoutParameter(plat::kScreenCircleDescriptor, "g_f2TextureCenterPos"), true, true, false, true, true, true},
    };
    for (const BrokenEntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again each round, so the pack is served afresh and the previous case's change
        // is undone before this case applies its own.
        SetUp();
        // An empty text stands for a missing entry and erases it; any other text replaces the
        // entry.
        if (c.text.empty())
            pack.data.erase(c.entry);
        else
            pack.data[c.entry] = c.text;
        shader.InitShader();
        shader.CreateShaders();
        EXPECT_EQ(shader.version11Usable, c.basic);
        EXPECT_EQ(shader.bannerShadersUsable, c.banner);
        EXPECT_EQ(shader.screenEffectUsable, c.screen);
        EXPECT_EQ(shader.bannerPixelShader != nullptr, c.bannerPixelShaderMade);
        EXPECT_EQ(shader.bannerEffect != nullptr, c.bannerEffectMade);
        EXPECT_EQ(shader.bannerCutEffect != nullptr, c.bannerCutEffectMade);
        // The constant depends on the version alone.
        EXPECT_EQ(device.pixelConstants[0], (std::vector<float>{1, 1, 1, 1}));
        EXPECT_EQ(pack.outstandingData, 0);
        EXPECT_EQ(shader.pendingData, nullptr);
        // The shader is released and the constants cleared, so the next round starts with nothing
        // made.
        shader.ReleaseShader();
        device.pixelConstants.clear();
    }
}

TEST_F(ShaderTest, LossAndResetHooksRunInTheirOrdersEachTime)
{
    shader.CreateShaders();
    // Two rounds show that a lost and reset pair can repeat and still give the same order, with
    // every flag kept.
    for (int round = 0; round < 2; ++round) {
        device.objectLog.clear();
        shader.OnLostDeviceShader();
        shader.OnResetDeviceShader();
        // Lost runs from the screen effect back to the banner effect, and reset runs the same
        // three in reverse order.
        const std::vector<ObjectEvent> expected{{"lost", shader.screenEffect},     {"lost", shader.bannerCutEffect},
                                                {"lost", shader.bannerEffect},     {"reset", shader.bannerEffect},
                                                {"reset", shader.bannerCutEffect}, {"reset", shader.screenEffect}};
        EXPECT_EQ(device.objectLog, expected) << "round " << round;
        EXPECT_TRUE(shader.version11Usable);
        EXPECT_TRUE(shader.bannerShadersUsable);
        EXPECT_TRUE(shader.screenEffectUsable);
    }
}

TEST_F(ShaderTest, HooksSkipEffectsThatWereNotMade)
{
    // Removing the cut entry leaves the banner effect made and the cut effect unmade, so both
    // hooks must skip the null effect.
    pack.data.erase(PACK_BANNER_CUT_EFFECT); // the banner effect is made, the cut effect is not
    device.pixelShaderVersion = D3DPS_VERSION(2, 0);
    shader.CreateShaders();
    device.objectLog.clear();
    shader.OnLostDeviceShader();
    shader.OnResetDeviceShader();
    ASSERT_NE(shader.bannerEffect, nullptr);
    const std::vector<ObjectEvent> expected{{"lost", shader.screenEffect},
                                            {"lost", shader.bannerEffect},
                                            {"reset", shader.bannerEffect},
                                            {"reset", shader.screenEffect}};
    EXPECT_EQ(device.objectLog, expected);
}

TEST_F(ShaderTest, ReleaseFreesEveryObjectOnceInItsOrder)
{
    shader.CreateShaders();
    // Release goes from the screen effect to the basic pixel shader in this order, and each object
    // appears once.
    const std::vector<ObjectEvent> expected{{"release", shader.screenEffect},
                                            {"release", shader.bannerPixelShader},
                                            {"release", shader.bannerEffect},
                                            {"release", shader.bannerCutEffect},
                                            {"release", shader.basicPixelShader}};
    device.objectLog.clear();
    shader.ReleaseShader();
    EXPECT_EQ(device.objectLog, expected);
    EXPECT_EQ(shader.basicPixelShader, nullptr);
    EXPECT_EQ(shader.screenEffect, nullptr);
    // A second release adds nothing to the log: it stays at the five entries of the first release,
    // because the pointers are null by then.
    shader.ReleaseShader();
    EXPECT_EQ(device.objectLog.size(), 5u);
}

} // namespace
