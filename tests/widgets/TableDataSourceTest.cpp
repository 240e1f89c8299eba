/*
 * Tests CommonTableViewArrayDataSource, which serves table rows from a Value array and fills each
 * cell through a block. Also tests the placeholder helpers for UITextView. source() builds a data
 * source with the identifier "Row" whose block records each item it gets in a shared Seen, and
 * counts calls that come without one. The cases show that type 1 reads the array as sections of
 * rows and other types as one flat section. Only types 0 and 1 hand the block an item.
 */
#include <gtest/gtest.h>

#include "ui/scroll/UITableView.h"
#include "widgets/CommonTableViewArrayDataSource.h"
#include "widgets/UITextView+PlaceHolder.h"

namespace {

// Held by shared pointer, so the block's captured copy and the test read the same record.
struct Seen {
    std::vector<std::string> items;
    int withoutItem { 0 };
};

std::shared_ptr<CommonTableViewArrayDataSource> source(long type, sf::Value items, const std::shared_ptr<Seen>& seen)
{
    return std::make_shared<CommonTableViewArrayDataSource>(type, std::move(items), "Row",
        [seen](const std::shared_ptr<sf::UITableViewCell>& cell, const std::optional<sf::Value>& item) {
            // With no item the block only counts and leaves the cell's text alone.
            if (!item) {
                ++seen->withoutItem;
                return;
            }
            seen->items.push_back(item->string());
            cell->textLabel()->setText(item->string());
        });
}

TEST(TableArrayDataSource, CountsSectionsAndRowsByType)
{
    struct Case {
        const char* what;
        long type;
        sf::Value items;
        std::vector<int> rows;
    };
    // Two sections: three rows, then an empty one.
    const sf::Value grouped = sf::Value::array({ sf::Value::array({ "a", "b", "c" }), sf::Value::array() });
    const Case cases[] = {
        { "grouped", 1, grouped, { 3, 0 } },
        { "one section whatever the items hold", 0, grouped, { 2 } },
        { "flat", 0, sf::Value::array({ "x", "y" }), { 2 } },
        { "another type", 7, sf::Value::array({ "x", "y", "z" }), { 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto seen = std::make_shared<Seen>();
        auto data = source(c.type, c.items, seen);
        auto table = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, 375, 600 }, sf::UITableViewStyle::Grouped);
        // Registers a factory for "Row", so the source's cells come out with that identifier.
        table->registerCellFactory("Row", [] { return std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Row"); });
        table->setDataSource(data);
        table->reloadData();
        ASSERT_EQ(table->numberOfSections(), static_cast<int>(c.rows.size()));
        for (std::size_t s = 0; s < c.rows.size(); ++s)
            EXPECT_EQ(table->numberOfRowsInSection(static_cast<int>(s)), c.rows[s]);
    }
}

TEST(TableArrayDataSource, CellsComeFromTheRegisteredClassAndTheBlockGetsTheItem)
{
    auto seen = std::make_shared<Seen>();
    auto grouped = source(1, sf::Value::array({ sf::Value::array({ "a", "b" }), sf::Value::array({ "c" }) }), seen);
    sf::UITableView table({ 0, 0, 375, 600 });
    table.registerCellFactory("Row", [] { return std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Row"); });
    // Section 1, row 0 of the grouped data, which is the item "c".
    auto cell = grouped->cellForRowAtIndexPath(table, { 1, 0 });
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Row");
    EXPECT_EQ(cell->textLabel()->text(), "c");
    // Section 0, row 1 reads "b".
    EXPECT_EQ(grouped->itemAtIndexPath({ 0, 1 })->string(), "b");

    auto other = source(3, sf::Value::array({ "x" }), seen);
    other->cellForRowAtIndexPath(table, { 0, 0 });
    EXPECT_EQ(seen->withoutItem, 1) << "no item for a type other than 0 and 1";

    // Without a registered class the table still gets a cell.
    sf::UITableView bare({ 0, 0, 375, 600 });
    // With no factory registered under "Row", a cell is still returned.
    EXPECT_TRUE(grouped->cellForRowAtIndexPath(bare, { 0, 0 }));
}

TEST(TextViewPlaceHolder, OneLabelSevenPointsInReplacedText)
{
    sf::UITextView textView({ 0, 0, 300, 120 });
    setPlaceHolder(textView, sf::AttributedString("写点什么"));
    auto label = placeHolderLabel(textView);
    ASSERT_TRUE(label);
    // The label sits 7 points in from the text view's top-left corner.
    EXPECT_EQ(label->frame().origin, (sf::CGPoint { 7, 7 }));
    EXPECT_EQ(label->textColor(), sf::UIColor::lightGrayColor());
    setPlaceHolder(textView, sf::AttributedString("再写一遍"));
    // Setting a second placeholder reuses the same label and only changes its text.
    EXPECT_EQ(placeHolderLabel(textView), label) << "the one label is reused";
    EXPECT_EQ(label->text(), "再写一遍");
    EXPECT_EQ(placeHolder(textView).string(), "再写一遍");
    textView.setText("内容");
    EXPECT_FALSE(label->isHidden()) << "the label stays whatever the view holds";

    // A label set from outside becomes the placeholder label.
    auto own = std::make_shared<sf::UILabel>();
    setPlaceHolderLabel(textView, own);
    EXPECT_EQ(placeHolderLabel(textView), own);
    // Setting an outside label takes the old label out of the view.
    EXPECT_FALSE(label->superview());
}

} // namespace
