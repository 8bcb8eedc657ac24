// The map draw-order list: what is collected, the stable sort by y with its
// cap, and the colour rules of dark maps, fading symbols and clipped objects.
#include <algorithm>
#include <numeric>

#include "field/DrawSortObject.h"
#include "FieldFixture.h"
#include "core/Random.h"

namespace fieldtest {
namespace {

// Each test enters a 40 × 30 map at cell (20, 15). The player is always one of the collected
// entries.
class DrawSortListTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Enter(MapBlobBuilder(40, 30), 20, 15));
    }
    void TearDown() override
    {
        // The lists point into each test's own vectors, so they are unhooked before the base
        // teardown runs.
        parts->objects.symbolList = nullptr;
        parts->objects.objectList = nullptr;
        FieldTest::TearDown();
    }

    // Links records into the objects part's lists in vector order.
    void LinkSymbols(std::vector<MapSymbolRecord>& symbols)
    {
        // Each record's next points at the following element, and the last one's is null. An empty
        // vector leaves the list head null.
        for (std::size_t i = 0; i < symbols.size(); ++i)
            symbols[i].next = i + 1 < symbols.size() ? &symbols[i + 1] : nullptr;
        parts->objects.symbolList = symbols.empty() ? nullptr : &symbols[0];
    }
    void LinkObjects(std::vector<MapObjectRecord>& objects)
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i].next = i + 1 < objects.size() ? &objects[i + 1] : nullptr;
        parts->objects.objectList = objects.empty() ? nullptr : &objects[0];
    }
    // The drawing order as the records' addresses (null for the player).
    std::vector<const void*> DrawOrder()
    {
        // order holds indexes into entries in drawing order. The player's entry carries a null
        // object.
        std::vector<const void*> drawn;
        for (int i = 0; i < sortList().count; ++i)
            drawn.push_back(sortList().entries[sortList().order[i]].object);
        return drawn;
    }
    static TexturedVertex Corner(float x, float y)
    {
        // Zeroed except position and an opaque white colour.
        TexturedVertex v{};
        v.x = x;
        v.y = y;
        v.colour = 0xFFFFFFFFu;
        return v;
    }
};

// Screen position is map position less scroll. A record is collected only for x in (-32, 640) and
// y in (-32, 480), so that some part of a 32-pixel sprite overlaps the 640 × 480 screen. A count
// of 2 means the record plus the player, and the record comes first.
TEST_F(DrawSortListTest, ARecordIsCollectedOnlyWhileSomeOfItIsOnTheScreen)
{
    map().scrollX = 100.0f;
    map().scrollY = 100.0f;
    const struct {
        float screenX, screenY;
        bool collected;
    } cases[] = {
        {-31.9f, 10, true}, {-32.0f, 10, false}, {639.9f, 10, true}, {640.0f, 10, false},
        {10, -31.9f, true}, {10, -32.0f, false}, {10, 479.9f, true}, {10, 480.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenX) + ", " + std::to_string(c.screenY));
        std::vector<MapObjectRecord> objects(1);
        objects[0].x = c.screenX + 100.0f;
        objects[0].y = c.screenY + 100.0f;
        LinkObjects(objects);
        sortList().MakeMapSortList();
        EXPECT_EQ(sortList().count, c.collected ? 2 : 1);
        if (c.collected) {
            EXPECT_FLOAT_EQ(sortList().entries[0].x, c.screenX);
            EXPECT_EQ(sortList().entries[0].kind, CDrawSortObject::kObject);
        }
    }
}

// The map wraps every 2048 pixels. Map 100 with scroll 1600 comes in as 100 - 1600 + 2048 = 548,
// and map 2030 with scroll 0 appears as 2030 - 2048 = -18. The screen x 300.7 becomes the whole
// pixel 300.
TEST_F(DrawSortListTest, OnALoopingMapRecordsComeInFromTheOtherSide)
{
    ASSERT_TRUE(Enter(MapBlobBuilder(64, 30).Looping(), 20, 15));
    const struct {
        float scrollX, mapX, screenX;
    } cases[] = {{1600, 100, 548}, {0, 2030, -18}, {0, 300.7f, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapX);
        map().scrollX = c.scrollX;
        map().scrollY = 0.0f;
        std::vector<MapSymbolRecord> symbols(1);
        symbols[0].x = c.mapX;
        symbols[0].y = 64.0f;
        LinkSymbols(symbols);
        sortList().MakeMapSortList();
        ASSERT_EQ(sortList().count, 2);
        EXPECT_EQ(sortList().entries[0].x, c.screenX);
    }
}

TEST_F(DrawSortListTest, EqualHeightsKeepCollectionOrderWithThePlayerLast)
{
    map().scrollX = map().scrollY = 0.0f;
    player().screenX = 300.0f;
    player().screenY = 200.0f;
    std::vector<MapSymbolRecord> symbols(3);
    symbols[0].x = 10;
    symbols[0].y = 200;
    symbols[1].x = 20;
    symbols[1].y = 250;
    symbols[2].x = 30;
    symbols[2].y = 200;
    std::vector<MapObjectRecord> objects(2);
    objects[0].x = 40;
    objects[0].y = 200;
    objects[1].x = 50;
    objects[1].y = 100;
    LinkSymbols(symbols);
    LinkObjects(objects);
    // Ties at y 200 keep collection order: symbols first, then objects, then the player.
    // objects[1] at y 100 comes before them and symbols[1] at y 250 after.
    sortList().MakeMapSortList();
    const std::vector<const void*> expected = {&objects[1], &symbols[0], &symbols[2],
                                               &objects[0], nullptr,     &symbols[1]};
    EXPECT_EQ(DrawOrder(), expected);
}

TEST_F(DrawSortListTest, TheSortMatchesAStableSortOnManyTies)
{
    map().scrollX = map().scrollY = 0.0f;
    SeedGameRandom(7);
    // y values on only 12 rows of 32 give many ties. Size 1100 also runs past the cap.
    for (int size : {0, 1, 2, 3, 17, 500, 1100}) {
        SCOPED_TRACE(size);
        std::vector<MapSymbolRecord> symbols(static_cast<std::size_t>(size));
        for (auto& symbol : symbols) {
            symbol.x = static_cast<float>(GameRandom() % 600);
            symbol.y = static_cast<float>(GameRandom() % 12 * 32);
        }
        LinkSymbols(symbols);
        player().screenY = 96.0f;
        sortList().MakeMapSortList();
        std::vector<int> expected(static_cast<std::size_t>(sortList().count));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return sortList().entries[a].y < sortList().entries[b].y; });
        const std::vector<int> actual(sortList().order, sortList().order + sortList().count);
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(DrawSortListTest, OnlyTheFirst1023RecordsAreTakenAndThePlayerAlwaysHasAPlace)
{
    map().scrollX = map().scrollY = 0.0f;
    std::vector<MapSymbolRecord> symbols(1200);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        symbols[i].x = static_cast<float>(i % 600);
        symbols[i].y = static_cast<float>(i % 400);
    }
    std::vector<MapObjectRecord> objects(1);
    objects[0].x = objects[0].y = 5.0f;
    LinkSymbols(symbols);
    LinkObjects(objects);
    sortList().MakeMapSortList();
    // 1023 records plus the player's reserved place. The 177 remaining symbols and the object are
    // dropped.
    ASSERT_EQ(sortList().count, 1024);
    for (int i = 0; i < 1023; ++i)
        ASSERT_EQ(sortList().entries[i].object, &symbols[static_cast<std::size_t>(i)]);
    EXPECT_EQ(sortList().entries[1023].kind, CDrawSortObject::kPlayer);
    const auto order = DrawOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), nullptr), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), &objects[0]), 0);
}

// The four corners sit at the same distance from the centre, so all share one colour. Light is
// full at 135.7 and 0x86 (134) at 200, and it reaches black at 300. The call returns false only
// when the quad ends up all black.
TEST_F(DrawSortListTest, LightFallsOffWithDistanceFromThePlayer)
{
    const float centre[2] = {100.0f, 100.0f};
    const struct {
        float distance;
        std::uint32_t colour;
    } cases[] = {{0, 0xFFFFFFFF},   {100, 0xFFFFFFFF}, {135.7f, 0xFFFFFFFF},
                 {200, 0xFF868686}, {271, 0xFF010101}, {300, 0xFF000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        TexturedVertex quad[4] = {Corner(100 + c.distance, 100), Corner(100, 100 - c.distance),
                                  Corner(100 - c.distance, 100), Corner(100, 100 + c.distance)};
        const bool drawn = CDrawSortObject::ApplyLightFalloff(quad, centre);
        for (const auto& vertex : quad)
            EXPECT_EQ(vertex.colour, c.colour);
        EXPECT_EQ(drawn, c.colour != 0xFF000000u);
    }
    // The field's brightness darkens the light further.
    SetDrawBrightness(128);
    TexturedVertex quad[4] = {Corner(100, 100), Corner(300, 100), Corner(100, 300), Corner(400, 400)};
    EXPECT_TRUE(CDrawSortObject::ApplyLightFalloff(quad, centre));
    EXPECT_EQ(quad[0].colour, 0xFF808080u);
    // Brightness 128 scales each lit level: 255 becomes 128 and 134 becomes 67.
    EXPECT_EQ(quad[1].colour, 0xFF434343u); // 134 × 128 / 255
    EXPECT_EQ(quad[3].colour, 0xFF000000u);
}

TEST_F(DrawSortListTest, SymbolsFadeInAndStayTranslucentWhileCoolingDown)
{
    const struct {
        int t;
        bool drawn;
        std::uint32_t alpha;
    } fades[] = {{127, true, 2}, {128, false, 0}, {0, true, 255}, {64, true, 128}};
    for (const auto& c : fades) {
        SCOPED_TRACE(c.t);
        TexturedVertex quad[4] = {Corner(0, 0), Corner(1, 0), Corner(0, 1), Corner(1, 1)};
        quad[2].colour = 0xFF123456u;
        EXPECT_EQ(CDrawSortObject::ApplyFadeAlpha(quad, c.t), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(quad[0].colour >> 24, c.alpha);
            EXPECT_EQ(quad[2].colour & 0xFFFFFFu, 0x123456u);
        }
    }
    const struct {
        int t;
        std::uint32_t alpha;
    } cooling[] = {{200, 64}, {24, 64}, {23, 72}, {1, 248}};
    for (const auto& c : cooling) {
        TexturedVertex quad[4] = {Corner(0, 0), Corner(1, 0), Corner(0, 1), Corner(1, 1)};
        CDrawSortObject::ApplyCounterAlpha(quad, c.t);
        EXPECT_EQ(quad[3].colour >> 24, c.alpha) << c.t;
    }
}

// Cell (3, 4) starts at map pixels (96, 128). The offset is how far the object has moved from that
// border along its direction: x 106 facing right is 10, y 120 facing up is 8. Phase 0 shows the
// picture from 0 to the offset and phase 2 from the offset to 32. Phase 1 shows it whole. Phase 3,
// a zero offset at phase 0, or a direction outside 0 to 3 draws nothing.
TEST_F(DrawSortListTest, AMapObjectShowsOnlyThePartOnTheVisibleSideOfItsCellBorder)
{
    const struct {
        const char* what;
        int direction, phase;
        float x, y; // map pixels; the cell is (3, 4)
        bool drawn;
        float a, b;
    } cases[] = {
        {"phase 3 hides it", 3, 3, 100, 128, false, 0, 0},
        {"phase 0 on the border hides it", 3, 0, 96, 128, false, 0, 0},
        {"phase 1 shows it whole", 3, 1, 100, 128, true, 0, 32},
        {"phase 0 shows the leading part", 3, 0, 106, 128, true, 0, 10},
        {"phase 2 shows the trailing part", 2, 2, 96, 140, true, 12, 32},
        {"phase 2 facing up", 0, 2, 96, 120, true, 8, 32},
        {"phase 0 facing left", 1, 0, 90, 128, true, 0, 6},
        {"phase 0 facing down", 2, 0, 96, 150, true, 0, 22},
        {"direction outside 0-3", 4, 1, 96, 128, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapObjectRecord object{};
        object.cellX = 3;
        object.cellY = 4;
        object.direction = static_cast<std::int8_t>(c.direction);
        object.phase = static_cast<std::uint8_t>(c.phase);
        object.x = c.x;
        object.y = c.y;
        const MapSortEntry entry{50.0f, 60.0f, CDrawSortObject::kObject, &object};
        TexturedVertex quad[4] = {};
        ASSERT_EQ(sortList().SetMapObjectQuad(object, quad, entry), c.drawn);
        if (!c.drawn)
            continue;
        // The strip's corners per direction, from the entry's position less half
        // a pixel: the picture laid from its leading end along the direction.
        const float X = 49.5f, Y = 59.5f, a = c.a, b = c.b;
        const float corners[4][4][2] = {
            {{X + 32, Y + a}, {X + 32, Y + b}, {X, Y + a}, {X, Y + b}},
            {{X + a, Y}, {X + b, Y}, {X + a, Y + 32}, {X + b, Y + 32}},
            {{X, Y + 32 - a}, {X, Y + 32 - b}, {X + 32, Y + 32 - a}, {X + 32, Y + 32 - b}},
            {{X + 32 - a, Y + 32}, {X + 32 - b, Y + 32}, {X + 32 - a, Y}, {X + 32 - b, Y}},
        };
        // u covers the same a to b span of the 32-pixel picture, times texelScale.
        const float scale = sortList().texelScale;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad[i].x, corners[c.direction][i][0]) << "corner " << i;
            EXPECT_FLOAT_EQ(quad[i].y, corners[c.direction][i][1]) << "corner " << i;
            EXPECT_FLOAT_EQ(quad[i].u, (i % 2 == 0 ? a : b) / 32 * scale) << "corner " << i;
        }
    }
}

// The game's own rule: the player's sprite colour starts opaque white when
// the walker is built, not cleared, so a new game or a load that enters the
// field without a menu transfer shows the player at once.
TEST_F(DrawSortListTest, GameRuleThePlayerIsDrawnOpaqueWhiteFromTheStartWithoutATransfer)
{
    // The walker is rebuilt and entered with no menu transfer. The player is then the only entry,
    // and its one quad must be opaque white.
    player().InitMapCharacter();
    ASSERT_TRUE(Enter(MapBlobBuilder(40, 30), 20, 15));
    sortList().MakeMapSortList();
    device.draws.clear();
    sortList().DrawMapSortList();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(0).colour, 0xFFFFFFFFu);
}

TEST_F(DrawSortListTest, OnADarkMapUnlitSymbolsAreNotDrawnButThePlayerAlwaysIs)
{
    // On this map only nearby symbols are lit. The symbol at (600, 400) is far enough to come out
    // black and is skipped, so only the near symbol and the player draw.
    ASSERT_TRUE(Enter(MapBlobBuilder(40, 30).Lit(), 20, 15));
    map().scrollX = map().scrollY = 0.0f;
    player().screenX = 100.0f;
    player().screenY = 100.0f;
    player().spriteColour = 0x80FFFFFFu;
    player().drawnPose = 13;
    std::vector<MapSymbolRecord> symbols(2);
    symbols[0].x = 150;
    symbols[0].y = 100; // near: lit
    symbols[1].x = 600;
    symbols[1].y = 400; // far: black
    LinkSymbols(symbols);
    sortList().MakeMapSortList();
    device.draws.clear();
    device.textureCalls.clear();
    sortList().DrawMapSortList();
    ASSERT_EQ(device.draws.size(), 2u);
    // Both quads use at most one texture change, because the second finds its texture already
    // current.
    EXPECT_LE(device.textureCalls.size(), 1u);
    // The player, drawn last at the same height, through its colour mask.
    const auto playerCorner = device.draws[1].VertexAt<TexturedVertex>(0);
    EXPECT_EQ(playerCorner.colour, 0x80FFFFFFu);
    // The player is drawn at its screen x of 100 less half a pixel.
    EXPECT_EQ(playerCorner.x, 99.5f);
    EXPECT_FLOAT_EQ(playerCorner.u, 32.0f / 256); // atlas cell 13: column 1, row 3
    EXPECT_FLOAT_EQ(playerCorner.v, 96.0f / 256);
    // At equal height the player sorts after the symbol, and a later entry gets a smaller z.
    EXPECT_LT(playerCorner.z, device.draws[0].VertexAt<TexturedVertex>(0).z);
}

} // namespace
} // namespace fieldtest
