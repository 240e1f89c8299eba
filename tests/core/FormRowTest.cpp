// A form row's cell configuration and the shared look of form rows.
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/FormRowDescriptor+ConfigureCommonRowAttributes.h"
#include "ui/controls/UILabel.h"

namespace {

using FormRowDescriptorConfigureCommonRowAttributes::configureRowCommonAttributesWithTextLabelFont;

// Distinct title and detail styles, so each entry in cellConfig can be traced back to the argument
// that wrote it.
const sf::UIFont kTitleFont = sf::UIFont::systemFontOfSize(15);
const sf::UIFont kDetailFont = sf::UIFont::systemFontOfSize(12);
const sf::UIColor kTitleColour { 0.2, 0.3, 0.4 };
const sf::UIColor kDetailColour { 0.7, 0.1, 0.1 };

TEST(FormRows, CommonAttributesWriteTheTitleEntriesAndEachDetailEntryOnlyWhenGiven)
{
    // The optional detail font and colour, and the cellConfig keys expected afterwards. The keys
    // are listed in ascending order, as iteration over cellConfig gives them.
    struct Case {
        std::optional<sf::UIFont> detailFont;
        std::optional<sf::UIColor> detailColour;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        { kDetailFont, kDetailColour, { "detailTextLabel.font", "detailTextLabel.textColor", "textLabel.font", "textLabel.textColor" } },
        { std::nullopt, std::nullopt, { "textLabel.font", "textLabel.textColor" } },
        { kDetailFont, std::nullopt, { "detailTextLabel.font", "textLabel.font", "textLabel.textColor" } },
        { std::nullopt, kDetailColour, { "detailTextLabel.textColor", "textLabel.font", "textLabel.textColor" } },
    };
    for (const auto& c : cases) {
        // A fresh row per case, so keys from an earlier case cannot carry over.
        sf::FormRowDescriptor row("name", "姓名");
        configureRowCommonAttributesWithTextLabelFont(row, kTitleFont, kTitleColour, c.detailFont, c.detailColour);
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.cellConfig)
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        // The values are variants, and std::get throws if an entry holds another kind. These lines
        // therefore also check that the title entries hold a colour and a font.
        EXPECT_EQ(std::get<sf::UIColor>(row.cellConfig.at("textLabel.textColor")), kTitleColour);
        EXPECT_EQ(std::get<sf::UIFont>(row.cellConfig.at("textLabel.font")).pointSize(), 15);
    }
}

TEST(FormRows, TheCellTakesItsConfigurationByKeyPathAndSkipsWhatItHasNoPlaceFor)
{
    sf::FormRowDescriptor row("school", "学校");
    // The row's value becomes the detail label's text and its second constructor argument becomes
    // the title text, as the checks after makeCell show.
    row.value = "实验小学";
    configureRowCommonAttributesWithTextLabelFont(row, kTitleFont, kTitleColour, kDetailFont, kDetailColour);
    // Unknown paths and a value of the wrong kind change nothing.
    row.cellConfig.insert_or_assign("imageView.tintColor", kDetailColour);
    // A path that names a label with no property and a property the cell does not set are both
    // left out without error.
    row.cellConfig.insert_or_assign("textLabel", kDetailColour);
    row.cellConfig.insert_or_assign("textLabel.shadowColor", kDetailColour);

    auto cell = row.makeCell();
    EXPECT_EQ(cell->textLabel()->text(), "学校");
    EXPECT_EQ(cell->detailTextLabel()->text(), "实验小学");
    EXPECT_EQ(cell->textLabel()->font().pointSize(), 15);
    EXPECT_EQ(cell->textLabel()->textColor(), kTitleColour);
    EXPECT_EQ(cell->detailTextLabel()->font().pointSize(), 12);
    EXPECT_EQ(cell->detailTextLabel()->textColor(), kDetailColour);

    // A wrong kind under a known path is skipped too; a default-style cell has no detail label.
    row.cellConfig.insert_or_assign("textLabel.font", kDetailColour);
    // textLabel.font now holds a colour, which configureCell must skip. The title colour entry
    // still applies to a cell made in Default style, which has no detail label.
    sf::UITableViewCell plain(sf::UITableViewCellStyle::Default, "plain");
    row.configureCell(plain);
    EXPECT_EQ(plain.textLabel()->textColor(), kTitleColour);
}

} // namespace
