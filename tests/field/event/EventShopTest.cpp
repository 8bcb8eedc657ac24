// The shop command: the goods it offers, the limits of a trade, the quantity
// entry, purchase and sale, and the flow between its windows.
#include <algorithm>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"
#include "platform/LittleEndian.h"

namespace fieldtest {
namespace {

using Keys = fakes::FakeKeyInput;
using Goods = eventscript::Script::Goods;

constexpr int kItems = 0;
constexpr int kAccessories = 7;
constexpr int kConfirm = 1 << 0;
constexpr int kCancel = 1 << 1;
constexpr int kMax = 1 << 2;
constexpr int kItemRow = 56;

class EventShopTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        event().LayoutEventWindows();
        TheCharacter->money = 1000;
    }
    // Writes a sort key into the 32-bit little-endian word at byte 52 of the item's 56-byte row.
    // Only the seven bits from bit 8 up are replaced, so the rest of the word keeps its value. For
    // example, a key of 5 clears bits 8 to 14 and ORs in 0x500.
    void SetSortKey(int item, int key)
    {
        unsigned char* word = items.data() + item * kItemRow + 52;
        plat::StoreLe32(word, (plat::LoadLe32(word) & ~(0x7Fu << 8)) | static_cast<std::uint32_t>(key) << 8);
    }
    // Stores the sell price as a 16-bit little-endian value at byte 50 of the item's row. The sell
    // limits and sale totals in these tests read it from there.
    void SetSellPrice(int item, int price) { plat::StoreLe16(items.data() + item * kItemRow + 50, price); }
    // Starts a shop after a message, as a shopkeeper does; the shop's opening frame has run.
    void OpenShop(const Script& shop)
    {
        Run(shop);
        ASSERT_EQ(event().Opcode, OP_SHOP);
    }
    // Holds the button bits for exactly one frame and then advances the input, so a confirm or
    // cancel is seen once and does not carry into the next frame.
    void Push(int buttons)
    {
        keys.pushedButtons = buttons;
        Frames(1);
        keys.NextFrame();
    }
    // Presses a direction for one frame and then releases all keys with Hold(0), so the menu's key
    // repeat never starts. Tests that want the repeat call keys.Press themselves.
    void Press(int directions)
    {
        keys.Press(directions);
        Frames(1);
        keys.NextFrame();
        keys.Hold(0);
    }
    // Reads the ids of the rows the shop actually kept, in display order. The rows the script gave
    // may be filtered out or re-sorted.
    std::vector<int> GoodsIds()
    {
        std::vector<int> ids;
        for (int row = 0; row < event().ShopRowCount(); ++row)
            ids.push_back(event().ShopRow(row).id);
        return ids;
    }
    // Counts the recorded "Play" calls whose argument list matches the sound, so a test can tell a
    // refusal from a success by sound alone.
    int SoundsPlayed(int sound)
    {
        int count = 0;
        for (const std::string& call : soundCalls)
            count += call == "Play" + fakes::Args({sound}) ? 1 : 0;
        return count;
    }
    CMapMenu& menu() { return parts->menu; }
};

TEST_F(EventShopTest, TheShopWindowsStandBesideTheMenuColumnAndAboveTheMessage)
{
    const auto& rects = TheFixedWindowSet->windowRects;
    // Half the width of window 1, truncated toward zero by the int cast before going back to
    // float. The goods list and the quantity window are offset by this amount, so a fractional
    // half never reaches the expected rectangles.
    const float half = static_cast<float>(static_cast<int>((rects[1].right - rects[1].left) / 2));
    const float listLeft = 30 + half;
    // The side windows start 4 pixels to the right of the goods list, which is 338 wide.
    const float side = listLeft + 338 + 4;
    const float messageTop = rects[0].top;
    const float messageRight = rects[0].right;
    // Each case pairs a window index in the fixed window set with its expected left, top, right
    // and bottom.
    struct Case {
        int window;
        CFixedWindowSet::Rect rect;
    } const cases[] = {
        {54, {30, 20, 138, 116}},
        {55, {listLeft, 20, listLeft + 338, 330}},
        {56, {listLeft, 20, listLeft + 338, 330}},
        {57, {side, 20, side + 218, 116}},
        {58, {side, 20, side + 218, 246}},
        {59, {side, 20, side + 44, 64}},
        {60, {side + 42, 20, side + 42 + 218, 256}},
        {61, {listLeft + half, 20, listLeft + half + 66, 64}},
        {62, {messageRight - 128, messageTop - 48, messageRight, messageTop - 4}},
        {63, {messageRight - 128 - 4 - 182, messageTop - 48, messageRight - 128 - 4, messageTop - 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const CFixedWindowSet::Rect& r = rects[c.window];
        // Comparing the rectangles as vectors reports all four edges at once when one of them is
        // off.
        EXPECT_EQ((std::vector<float>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<float>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
    }
    EXPECT_EQ(event().shopMenuTextX, 40.0f);
    EXPECT_EQ(event().heldTextY, messageTop - 38.0f);

    // The quantity window stands on the row it is for.
    OpenShop(Script().Shop({{kItems, 1, 10}, {kItems, 2, 10}}).End());
    // Confirm on the top menu's first row opens the buy list. Down and confirm then open the
    // quantity entry for the second of the two goods.
    Push(kConfirm);
    Press(Keys::kDown);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    // On the second row the quantity window's top is one row pitch (26) below the list top of 20,
    // and it stays 44 tall.
    EXPECT_EQ(rects[61].top, 20.0f + 26.0f);
    EXPECT_EQ(rects[61].bottom, 20.0f + 26.0f + 44.0f);

    // Drawn: the top menu's three rows 26 pixels apart from its text origin,
    // and the digit cursor on its place plus the menu cursor's bob.
    TheMapMenu->cursorSwing = 3.0f;
    text.drawn.clear();
    device.draws.clear();
    event().DrawEvent();
    ASSERT_GE(text.drawn.size(), 3u);
    // The top menu's rows are drawn first, from y 30 in steps of 26: 30, 56 and 82.
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(text.drawn[row].x, event().shopMenuTextX) << row;
        EXPECT_EQ(text.drawn[row].y, 30.0f + 26.0f * static_cast<float>(row)) << row;
    }
    int cursors = 0;
    for (const auto& draw : device.draws) {
        // Only draws using the event's sprite sheet texture count as cursors. Exactly one must
        // appear, placed half a pixel up and left of the digit cursor position.
        if (draw.texture != event().spriteSheet->texture)
            continue;
        ++cursors;
        EXPECT_EQ(draw.VertexAt<TexturedVertex>(0).x, event().digitCursorX - 0.5f);
        EXPECT_EQ(draw.VertexAt<TexturedVertex>(0).y, event().digitCursorY + 3.0f - 0.5f);
    }
    EXPECT_EQ(cursors, 1);
}

TEST_F(EventShopTest, BuiltInListsFollowTheFlagsAndSortByKeyTheLaterRowWinningTies)
{
    // Table order of list -1: 14, 15, 16 (flag 156), 13 and 17 (flag 176), ...
    for (const auto& [item, key] :
         std::vector<std::pair<int, int>>{{13, 5}, {14, 9}, {15, 9}, {16, 1}, {17, 5}, {18, 2}, {19, 3}, {20, 4}})
        SetSortKey(item, key);
    struct Case {
        const char* name;
        int list;
        std::vector<int> flags;
        std::vector<int> ids;
        std::vector<int> prices;
    };
    const Case cases[] = {
        {"list -1 with no flag", -1, {}, {15, 14}, {300, 300}},
        {"list -1 with flags 156 and 176", -1, {156, 176}, {16, 17, 13, 15, 14}, {1500, 600, 600, 300, 300}},
        {"list -1 with flags 225, 295 and 337", -1, {225, 295, 337}, {18, 19, 20, 15, 14}, {600, 600, 600, 300, 300}},
        {"list -2 with no flag", -2, {}, {40}, {300}},
        {"another negative list", -7, {}, {0}, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five flags are cleared before each case, so a flag set by an earlier case cannot add
        // rows to a later one.
        for (int flag : {156, 176, 225, 295, 337})
            TheGameData->SetGameFlag(flag, 0);
        for (int flag : c.flags)
            TheGameData->SetGameFlag(flag, 1);
        // A raw shop opcode whose second argument is negative selects a built-in list rather than
        // goods written in the script.
        OpenShop(Script().Raw(OP_SHOP, {1, c.list, 0, 0}).End());
        EXPECT_EQ(GoodsIds(), c.ids);
        std::vector<int> prices;
        for (int row = 0; row < event().ShopRowCount(); ++row)
            prices.push_back(event().ShopRow(row).price);
        EXPECT_EQ(prices, c.prices);
    }
}

TEST_F(EventShopTest, AShopOfTwelveGoodsKeepsEveryRowAndTheMessageAboveIt)
{
    std::vector<Goods> goods;
    // Twelve rows with prices 10, 20, … 120, so each row's id and price can be checked against its
    // index.
    for (int row = 0; row < 12; ++row)
        goods.push_back({kItems, 1 + row, 10 * (row + 1)});
    Run(Script().MessageColour(0xFFFF8000u, u"いらっしゃい").Shop(goods).End());
    // The shop only takes over once the coloured message has finished typing.
    RunToEndOfTyping(); // the typed message hands over to the shop
    ASSERT_EQ(event().Opcode, OP_SHOP);
    ASSERT_EQ(event().ShopRowCount(), 12);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(event().ShopRow(row).id, 1 + row) << row;
        EXPECT_EQ(event().ShopRow(row).price, 10 * (row + 1)) << row;
    }
    // The shop keeps the message's length and colour. The length is the 6 characters of the
    // greeting, so the message can be drawn again above the shop windows.
    EXPECT_EQ(event().Args[CEvent::kShopKeptLength], 6);
    EXPECT_EQ(static_cast<std::uint32_t>(event().Args[CEvent::kShopKeptColour]), 0xFFFF8000u);
    text.drawn.clear();
    event().DrawEvent();
    const bool keptShown = std::any_of(text.drawn.begin(), text.drawn.end(), [](const MeasuringText::Drawn& d) {
        return d.text == u"いらっしゃい" && d.colour == 0xFFFF8000u;
    });
    EXPECT_TRUE(keptShown);
    // The money window's unit "G" is drawn after the kept message, so it is the last text drawn.
    EXPECT_EQ(text.drawn.back().text, u"G") << "the money window after the kept message";
}

TEST_F(EventShopTest, RowsNoPurchaseCouldServeAreDropped)
{
    // Kept: item 2 at 50 and accessory 4 at 80. Dropped: a price of 0, category 9, item 70 and a
    // negative price.
    OpenShop(Script()
                 .Shop({{kItems, 1, 0},
                        {kItems, 2, 50},
                        {9, 1, 50},
                        {kItems, 70, 50},
                        {kAccessories, 3, -5},
                        {kAccessories, 4, 80}})
                 .End());
    EXPECT_EQ(GoodsIds(), (std::vector<int>{2, 4}));

    // A shop left with nothing shows no goods list: back to its menu.
    OpenShop(Script().Shop({{kItems, 1, 0}}).End());
    EXPECT_EQ(event().ShopRowCount(), 0);
    Push(kConfirm); // buy
    EXPECT_EQ(event().ShopState, CEvent::SHOP_MENU);
    // The field menu's cursor returns to window 54, the top menu.
    EXPECT_EQ(menu().cursorWindow, 54);
}

TEST_F(EventShopTest, TradeLimits)
{
    struct Case {
        const char* name;
        std::uint32_t money;
        int held;
        int sellPrice;
        // Expected limits on the quantity entry for buying the single 300-priced good and for
        // selling item 1.
        int buyLimit, sellLimit;
    };
    const Case cases[] = {
        {"money 1000, price 300, 5 held", 1000, 5, 10, 3, 5},
        {"97 held: room for 2", 1000, 97, 10, 2, 97},
        {"money 10 below the cap, sell price 7", 99999989, 5, 7, 94, 2},
        {"a sell price of 0", 1000, 5, 0, 3, 0},
        {"no money", 0, 5, 10, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TheCharacter->money = c.money;
        // heldItems stores signed bytes, so counts are narrowed to int8_t.
        TheGameData->heldItems[1] = static_cast<std::int8_t>(c.held);
        SetSellPrice(1, c.sellPrice);
        OpenShop(Script().Shop({{kItems, 1, 300}}).End());
        Push(kConfirm);
        ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
        EXPECT_EQ(event().GetMaxBuyQuantity(), c.buyLimit);
        EXPECT_EQ(menu().mode, MenuShopBuyList) << "the field menu lists the goods";
        // A limit of 0 refuses the quantity entry.
        soundCalls.clear();
        Push(kConfirm);
        // A zero limit keeps the list state and plays sound 3 once. Any other limit opens the
        // entry silently.
        EXPECT_EQ(event().ShopState, c.buyLimit > 0 ? CEvent::SHOP_BUY_QUANTITY : CEvent::SHOP_BUY_LIST);
        EXPECT_EQ(SoundsPlayed(3), c.buyLimit > 0 ? 0 : 1);
        // One cancel leaves the quantity entry and the next leaves the list. Both are needed to
        // return to the top menu before moving to its sell row.
        if (c.buyLimit > 0)
            Push(kCancel);
        Push(kCancel);
        Press(Keys::kDown); // sell
        Push(kConfirm);
        ASSERT_EQ(event().ShopState, CEvent::SHOP_SELL_LIST);
        EXPECT_EQ(menu().mode, MenuShopSellList) << "the field menu lists the party's sellable items";
        // The sell list must have its cursor on item 1, so the sell limit checked is item 1's.
        ASSERT_EQ(TheGameData->categoryList[kItems][menu().mainList.position], 1);
        EXPECT_EQ(event().GetMaxSellQuantity(), c.sellLimit);
        soundCalls.clear();
        Push(kConfirm);
        EXPECT_EQ(event().ShopState, c.sellLimit > 0 ? CEvent::SHOP_SELL_QUANTITY : CEvent::SHOP_SELL_LIST);
        EXPECT_EQ(SoundsPlayed(3), c.sellLimit > 0 ? 0 : 1);
    }
}

TEST_F(EventShopTest, TenRowsAPageAndTheCursorBackOnItsRowAfterTheQuantity)
{
    std::vector<Goods> goods;
    for (int row = 0; row < 12; ++row)
        goods.push_back({kItems, 1 + row, 10});
    OpenShop(Script().Shop(goods).End());
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
    const float listTop = TheFixedWindowSet->windowRects[55].top;
    // Nine downs reach position 9, the last of the first page's ten rows. A tenth down wraps to 0
    // on the same page instead of turning the page.
    for (int step = 0; step < 9; ++step)
        Press(Keys::kDown);
    EXPECT_EQ(menu().mainList.position, 9);
    Press(Keys::kDown);
    EXPECT_EQ(menu().mainList.position, 0) << "past row 9 the cursor wraps within the page";
    // Right turns to page 1 and puts the cursor on its first entry, overall position 10.
    Press(Keys::kRight);
    EXPECT_EQ(menu().mainList.page, 1);
    EXPECT_EQ(menu().mainList.position, 10);
    Press(Keys::kDown);
    // Row 1 of the second page: the quantity window beside it, and back on it after.
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    // The quantity window follows the row's place on the page, not its overall index. Row 1 of
    // page 1 puts it 26 below the list top.
    EXPECT_EQ(TheFixedWindowSet->windowRects[61].top, listTop + 26.0f);
    Push(kCancel);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
    // After cancelling, the cursor stands again on that row: the list top plus the cursor's
    // 11-pixel offset plus one 26-pixel row.
    EXPECT_EQ(menu().cursorY, listTop + 11.0f + 26.0f);
}

TEST_F(EventShopTest, TheSellListsAnimationRunsFiftyTwoFrames)
{
    TheGameData->heldItems[1] = 1;
    SetSellPrice(1, 10);
    OpenShop(Script().Shop({{kItems, 1, 300}}).End());
    Press(Keys::kDown);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_SELL_LIST);
    // The sell list's blink counter starts at 0 on entry, counts one per frame up to 51, and goes
    // back to 0 on the 52nd frame.
    ASSERT_EQ(menu().mainList.blinkCounter, 0);
    Frames(51);
    EXPECT_EQ(menu().mainList.blinkCounter, 51);
    Frames(1);
    EXPECT_EQ(menu().mainList.blinkCounter, 0);
}

TEST_F(EventShopTest, QuantitySteps)
{
    struct Case {
        const char* name;
        int start, column, max;
        int pushed; // a direction, or the max button
        int quantity;
        bool used;
        // A step that moves the ones digit leaves the repeat running (1). A tens step, or a step
        // that cannot move, stops it (0).
        int repeating = -1; // whether the step's key repeat runs on after it; -1 not looked at
    };
    const Case cases[] = {
        {"tens up from 95 stops at the maximum", 95, 0, 99, Keys::kUp, 99, true, 0},
        {"tens down from 5 stops at 0", 5, 0, 99, Keys::kDown, 0, true, 0},
        {"ones up", 5, 1, 99, Keys::kUp, 6, true, 1},
        {"ones up onto the maximum, not past it", 6, 1, 7, Keys::kUp, 7, true, 1},
        {"up at the maximum does nothing", 7, 1, 7, Keys::kUp, 7, false, 0},
        {"down at 0 does nothing", 0, 1, 7, Keys::kDown, 0, false, 0},
        {"the max button jumps to the maximum", 2, 1, 42, -1, 42, true},
        {"and again does nothing", 42, 1, 42, -1, 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Money for exactly the maximum at 10 each, with none held.
        TheCharacter->money = static_cast<std::uint32_t>(10 * c.max);
        TheGameData->heldItems[1] = 0;
        OpenShop(Script().Shop({{kItems, 1, 10}}).End());
        Push(kConfirm);
        Push(kConfirm);
        ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
        ASSERT_EQ(event().ShopMaxQuantity, c.max);
        // The quantity and digit column are set directly, so each case starts from its own state
        // without stepping there by key.
        event().ShopQuantity = static_cast<std::int8_t>(c.start);
        event().ShopDigitColumn = static_cast<std::int8_t>(c.column);
        soundCalls.clear();
        if (c.pushed < 0)
            keys.PushButton(2);
        else
            keys.Press(c.pushed);
        // UpdateQuantityInput is called directly rather than through a frame, so its return value
        // can be checked: true when the key was taken.
        EXPECT_EQ(event().UpdateQuantityInput(), c.used);
        keys.NextFrame();
        keys.Hold(0);
        EXPECT_EQ(event().ShopQuantity, c.quantity);
        EXPECT_EQ(SoundsPlayed(SE_QUANTITY), c.quantity != c.start ? 1 : 0);
        if (c.repeating >= 0) {
            const int direction = c.pushed == Keys::kUp ? MENU_UP : MENU_DOWN;
            EXPECT_EQ(menu().repeatHeld[direction], c.repeating) << "the repeat stops only past an end";
        }
    }
}

TEST_F(EventShopTest, TheDigitCursorWrapsBetweenTheColumnsAndTheTensStepByTen)
{
    TheCharacter->money = 5000;
    OpenShop(Script().Shop({{kItems, 1, 10}}).End());
    Push(kConfirm);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    // The cursor starts on column 1, the ones digit. Column 0, the tens, is 12 pixels to the left.
    const float ones = event().digitCursorX;
    // Left and right each switch between the two columns, wrapping either way: 1 to 0 to 1 to 0 to
    // 1 to 0.
    for (const auto& [direction, column] : std::vector<std::pair<int, int>>{
             {Keys::kRight, 0}, {Keys::kRight, 1}, {Keys::kLeft, 0}, {Keys::kLeft, 1}, {Keys::kLeft, 0}}) {
        Press(direction);
        EXPECT_EQ(event().ShopDigitColumn, column);
        EXPECT_FLOAT_EQ(event().digitCursorX, ones - 12.0f * static_cast<float>(1 - column));
    }
    // Above the window's digits; left alone, it stays where it is.
    EXPECT_FLOAT_EQ(event().digitCursorY, TheFixedWindowSet->windowRects[61].top + 2 + 8 - (20 + 4));
    Frames(5);
    EXPECT_EQ(event().ShopDigitColumn, 0);
    // The last move left the cursor on the tens, so up raises 1 to 11. The two-character quantity
    // text follows with "11".
    Press(Keys::kUp);
    EXPECT_EQ(event().ShopQuantity, 11);
    EXPECT_EQ(std::u16string(event().quantityText, 2), u"11");
}

// A held left or right moves the digit cursor again once the repeat point is
// reached and every few frames after; the cursor's bob runs on through every
// frame of it, the repeated moves included.
TEST_F(EventShopTest, AHeldSidewaysKeyRepeatsTheDigitMoveAndTheCursorKeepsBobbing)
{
    for (const int direction : {Keys::kLeft, Keys::kRight}) {
        SCOPED_TRACE(direction == Keys::kLeft ? "left held" : "right held");
        TheCharacter->money = 5000;
        OpenShop(Script().Shop({{kItems, 1, 10}}).End());
        Push(kConfirm);
        Push(kConfirm);
        ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
        // The direction is pushed on this frame and then stays held, because the loop never calls
        // Hold(0) until it ends.
        keys.Press(direction); // pushed this frame, held from now on
        int moves = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const int column = event().ShopDigitColumn;
            const std::int32_t bob = menu().swingCounter;
            Frames(1);
            keys.NextFrame();
            // A move is counted whenever the column changes across a frame. The first push gives
            // one, and each repeat past the repeat point gives another.
            moves += event().ShopDigitColumn != column ? 1 : 0;
            // The swing counter must advance on every frame, repeat frames included, so the
            // cursor's bob never pauses.
            EXPECT_NE(menu().swingCounter, bob) << "frame " << frame;
        }
        keys.Hold(0);
        EXPECT_GE(moves, 3) << "the push, then repeats from the held key";
        EXPECT_EQ(event().ShopQuantity, 1) << "sideways keys never change the quantity";
    }
}

TEST_F(EventShopTest, BuyingTwoChargesTheTotalAndAddsThem)
{
    TheGameData->heldItems[2] = 5;
    TheGameData->heldItems[3] = 98;
    Run(Script().Message(u"いらっしゃい").Shop({{kItems, 2, 120}, {kItems, 3, 50}}).End());
    // The message waits for confirms until the script reaches the shop opcode.
    while (event().Opcode != OP_SHOP)
        Confirm();
    Frames(1); // the shop's opening frame takes no choice
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    Press(Keys::kUp);
    EXPECT_EQ(event().ShopQuantity, 2);
    // The total shows the money left after the purchase, right-aligned in 8 characters: 1000 - 2 ×
    // 120 = 760.
    EXPECT_EQ(std::u16string(event().totalText, 8), u"     760");
    EXPECT_EQ(event().totalColour, 0xFFA8A8FFu) << "below the money";
    // The held field shows 5 held plus the 2 being bought, padded to two characters.
    EXPECT_EQ(std::u16string(event().heldText, 2), u" 7") << "the 5 held and the 2 to buy";
    Push(kConfirm);
    EXPECT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
    // Confirming charges the same 760 and adds the 2, then returns to the list for another
    // purchase.
    EXPECT_EQ(TheCharacter->money, 760u);
    EXPECT_EQ(TheGameData->heldItems[2], 7);

    // Of an item held 98 times only one more fits: the limit is 1, and up
    // or the maximum button go no further.
    Press(Keys::kDown);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    // 98 held leaves room for only 1 under the cap of 99, so both up and the max button stay at 1.
    // The purchase costs 50: 760 - 50 = 710.
    EXPECT_EQ(event().ShopMaxQuantity, 1);
    Press(Keys::kUp);
    Push(kMax);
    EXPECT_EQ(event().ShopQuantity, 1);
    Push(kConfirm);
    EXPECT_EQ(TheGameData->heldItems[3], 99);
    EXPECT_EQ(TheCharacter->money, 710u);
}

// Backing out of the buying quantity shows the count held again, in white,
// where the entry showed it with the quantity added.
TEST_F(EventShopTest, CancellingTheBuyingQuantityShowsTheHeldCountAgainInWhite)
{
    TheGameData->heldItems[2] = 5;
    OpenShop(Script().Shop({{kItems, 2, 120}}).End());
    Push(kConfirm);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
    Press(Keys::kUp);
    ASSERT_EQ(std::u16string(event().heldText, 2), u" 7");
    // While the quantity is entered, the held count includes the quantity and is drawn in this
    // colour.
    ASSERT_EQ(event().heldColour, 0xFFFF8080u);
    soundCalls.clear();
    Push(kCancel);
    EXPECT_EQ(event().ShopState, CEvent::SHOP_BUY_LIST);
    EXPECT_EQ(SoundsPlayed(SE_CANCEL), 1);
    EXPECT_EQ(std::u16string(event().heldText, 2), u" 5");
    EXPECT_EQ(event().heldColour, 0xFFFFFFFFu);
    EXPECT_EQ(TheGameData->heldItems[2], 5) << "nothing bought";
}

TEST_F(EventShopTest, SellingTheLastItemGoesBackToTheShopsMenu)
{
    SetSellPrice(5, 40);
    TheGameData->heldItems[5] = 2;
    // The flag set after the shop shows whether leaving the shop lets the script run on.
    OpenShop(Script().Shop({{kItems, 1, 10}}).SetFlag(1, 9).End());
    Press(Keys::kDown);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_SELL_LIST);
    // The only sellable item, 5, must be under the cursor.
    ASSERT_EQ(TheGameData->categoryList[kItems][menu().mainList.position], 5);
    Push(kConfirm);
    ASSERT_EQ(event().ShopState, CEvent::SHOP_SELL_QUANTITY);
    Push(kMax);
    EXPECT_EQ(event().ShopQuantity, 2);
    // For a sale the total shows the money after it: 1000 + 2 × 40 = 1080, in the colour for a
    // total above the money.
    EXPECT_EQ(std::u16string(event().totalText, 8), u"    1080");
    EXPECT_EQ(event().totalColour, 0xFFFF8080u) << "above the money";
    Push(kConfirm);
    EXPECT_EQ(TheCharacter->money, 1080u);
    EXPECT_EQ(TheGameData->heldItems[5], 0);
    EXPECT_EQ(event().ShopState, CEvent::SHOP_MENU) << "nothing left to list";
    // With nothing left to sell, the shop returns to its top menu with the cursor still on the
    // sell row.
    EXPECT_EQ(event().ShopMenuCursor, 1);
    Push(kConfirm);
    EXPECT_EQ(event().ShopState, CEvent::SHOP_MENU) << "selling nothing is refused";
    Push(kCancel);
    EXPECT_EQ(TheGameData->GetGameFlag(9), 1) << "leaving goes on with the script";
}

// A sale that leaves items sends the list back to its top in full: the first
// page, its first entry and the cursor on it, so the next confirm sells what
// the cursor shows.
TEST_F(EventShopTest, ASaleThatLeavesItemsGoesBackToTheTopOfTheSellList)
{
    struct Case {
        const char* name;
        int direction; // onto the entry sold from the list's top
        int page;
    };
    const Case cases[] = {
        {"the second row of the first page", Keys::kDown, 0},
        {"the first row of the second page", Keys::kRight, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every held count is cleared, and then items 1 to 12 are given 3 each. The sell list then
        // has exactly 12 entries, 10 on the first page.
        std::fill(std::begin(TheGameData->heldItems), std::end(TheGameData->heldItems), 0);
        for (int item = 1; item <= 12; ++item) {
            TheGameData->heldItems[item] = 3;
            SetSellPrice(item, 10);
        }
        OpenShop(Script().Shop({{kItems, 1, 10}}).End());
        Press(Keys::kDown);
        Push(kConfirm);
        ASSERT_EQ(event().ShopState, CEvent::SHOP_SELL_LIST);
        ASSERT_EQ(menu().mainList.count, 12);
        const float listTop = TheFixedWindowSet->windowRects[55].top;
        // The entry at the list's top is remembered, so the test can show that the next sale takes
        // it and not the entry sold before.
        const int first = TheGameData->categoryList[kItems][0];
        Press(c.direction);
        ASSERT_EQ(menu().mainList.page, c.page);
        const int sold = TheGameData->categoryList[kItems][menu().mainList.position];
        ASSERT_NE(sold, first);
        Push(kConfirm);
        // Two confirms sell one: the first opens the quantity entry at 1, and the second sells it.
        Push(kConfirm);
        ASSERT_EQ(TheGameData->heldItems[sold], 2);
        EXPECT_EQ(event().ShopState, CEvent::SHOP_SELL_LIST);
        EXPECT_EQ(menu().mainList.page, 0);
        EXPECT_EQ(menu().mainList.position, 0);
        // Whatever page the sale was made from, the list is shown again from page 0, whose 10 rows
        // are full.
        EXPECT_EQ(menu().mainList.rowsOnPage, 10) << "the first page is the one shown";
        EXPECT_EQ(menu().cursorY, listTop + 11.0f) << "the cursor stands on the first row";
        // The next sale is of the entry the cursor stands on.
        Push(kConfirm);
        Push(kConfirm);
        EXPECT_EQ(TheGameData->heldItems[first], 2);
        EXPECT_EQ(TheGameData->heldItems[sold], 2);
    }
}

TEST_F(EventShopTest, AFailedRemovalGivesTheMoneyBack)
{
    SetSellPrice(5, 40);
    TheGameData->heldItems[5] = 3;
    OpenShop(Script().Shop({{kItems, 1, 10}}).End());
    Press(Keys::kDown);
    Push(kConfirm);
    Push(kConfirm);
    Push(kMax);
    // The held count is lowered after the maximum of 3 was chosen, so removing 3 fails when the
    // sale is confirmed.
    TheGameData->heldItems[5] = 1; // fewer held than the quantity by the time it is sold
    soundCalls.clear();
    Push(kConfirm);
    // The money added for the sale is taken back on the failed removal, leaving 1000 and the
    // single item. The refusal sound plays once.
    EXPECT_EQ(TheCharacter->money, 1000u);
    EXPECT_EQ(TheGameData->heldItems[5], 1);
    EXPECT_EQ(SoundsPlayed(SE_REFUSE), 1);
}

TEST_F(EventShopTest, TheTopMenuIgnoresItsOpeningPressAndRefusesSellingNothing)
{
    std::fill(std::begin(TheGameData->heldItems), std::end(TheGameData->heldItems), 0);
    // A confirm still held when the shop starts must not choose a row on the shop's first frame.
    keys.pushedButtons = kConfirm; // held over from the message
    Run(Script().Shop({{kItems, 1, 10}}).End());
    keys.NextFrame();
    EXPECT_EQ(event().ShopState, CEvent::SHOP_MENU) << "the opening frame only arms the menu";
    // With nothing held, the sell row is refused: the state stays on the menu and the refusal
    // sound plays.
    Press(Keys::kDown);
    soundCalls.clear();
    Push(kConfirm);
    EXPECT_EQ(event().ShopState, CEvent::SHOP_MENU);
    EXPECT_EQ(SoundsPlayed(SE_REFUSE), 1) << "nothing to sell";
    Press(Keys::kDown);
    // Three rows: round once by going up, from the top row back to the leave row.
    for (int step = 0; step < 3; ++step)
        Press(Keys::kUp);
    EXPECT_EQ(event().ShopMenuCursor, 2);
    Push(kConfirm);
    // Choosing the leave row ends the event outright, since the shop is the script's last step.
    EXPECT_FALSE(event().IsEventRunning()) << "the leave row ends the shop";
}

// The sell row refused for want of anything to sell also stops the repeat of
// the direction held onto it: held on, that key moves the cursor no further.
TEST_F(EventShopTest, ARefusedSellRowStopsTheHeldDirectionsRepeat)
{
    std::fill(std::begin(TheGameData->heldItems), std::end(TheGameData->heldItems), 0);
    OpenShop(Script().Shop({{kItems, 1, 10}}).End());
    // Down is pressed and then held: it is never released before the refusal.
    keys.Press(Keys::kDown);
    Frames(1);
    keys.NextFrame();
    ASSERT_EQ(event().ShopMenuCursor, 1);
    Frames(5);
    menu().cursorSwing = 3.0f;
    soundCalls.clear();
    Push(kConfirm);
    ASSERT_EQ(SoundsPlayed(SE_REFUSE), 1);
    // A refusal resets both the cursor's swing and its counter to 0.
    EXPECT_EQ(menu().cursorSwing, 0.0f) << "the cursor stops its swing";
    EXPECT_EQ(menu().swingCounter, 0);
    // Past the repeat point the still-held down would normally repeat. After the refusal it leaves
    // the cursor on the sell row.
    Frames(MENU_REPEAT_POINT + 10); // the down key still held
    EXPECT_EQ(event().ShopMenuCursor, 1);
    keys.Hold(0);
    // Not refused, the held key repeats as it does everywhere else.
    Press(Keys::kUp);
    // This time down is held from the leave row's neighbour, row 1. One push and one repeat carry
    // the cursor from row 0 to row 2.
    keys.Press(Keys::kDown);
    Frames(1);
    keys.NextFrame();
    Frames(MENU_REPEAT_POINT);
    EXPECT_EQ(event().ShopMenuCursor, 2) << "one push, one repeat";
    keys.Hold(0);
}

// A text of the shop's windows that cannot be drawn is reported under the
// event part's name at its own line, one line for each text of a window in
// the order it is drawn, and the rest of that window is not drawn.
TEST_F(EventShopTest, EachShopTextThatCannotBeDrawnIsReportedAtItsOwnLine)
{
    struct Case {
        const char* what;
        // true draws from the quantity entry, false from the top menu.
        bool quantity; // in the quantity entry, else on the top menu
        std::u16string failing;
        int line;
        // Texts of the same window that come after the failing one and must then not be drawn.
        std::vector<std::u16string> notDrawn; // the rest of its window
    };
    const Case cases[] = {
        {"a row of the top menu", false, u"売却", 5425, {u"用はない"}},
        {"the party's money", false, u"    1000", 5476, {u"G"}},
        {"the money's unit", false, u"G", 5484, {}},
        {"the times sign", true, u"×", 5444, {u"01"}},
        {"the quantity", true, u"01", 5451, {}},
        {"the total", true, u"     880", 5476, {}},
        {"the held label", true, u"所持数 ", 5499, {u" 6", u" / ", u"99"}},
        {"the held count", true, u" 6", 5509, {u" / ", u"99"}},
        {"the slash", true, u" / ", 5518, {u"99"}},
        {"the most that can be held", true, u"99", 5528, {}},
    };
    // 5 held plus the default quantity of 1 shows the held count as " 6".
    TheGameData->heldItems[2] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(Script().Message(u"いらっしゃい").Shop({{kItems, 2, 120}}).End());
        while (event().Opcode != OP_SHOP)
            Confirm();
        Frames(1); // the shop's opening frame takes no choice
        if (c.quantity) {
            Push(kConfirm);
            Push(kConfirm);
            ASSERT_EQ(event().ShopState, CEvent::SHOP_BUY_QUANTITY);
        }
        error.reports.clear();
        text.drawn.clear();
        // The fake text renderer fails only the draw of this exact string. The string is cleared
        // straight after, so later cases and teardown draw normally.
        text.failDrawOf = c.failing;
        event().DrawEvent();
        text.failDrawOf.clear();
        ASSERT_EQ(error.reports.size(), 1u);
        // Exactly one report is expected, naming the event part and the line given for that text.
        EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Event", c.line, 10}));
        for (const MeasuringText::Drawn& drawn : text.drawn)
            for (const std::u16string& rest : c.notDrawn)
                EXPECT_NE(drawn.text, rest) << "the rest of its window is not drawn";
        // The event is ended so the next case can run a fresh script from its start.
        event().EndEvent(true);
    }
}

} // namespace
} // namespace fieldtest
