#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UITableViewCell.h"

// One graded sport result as a table row: the item icon, the item name, the recorded value, a
// grade tag and the score. Laid out for a 50-point row. The owning screen fills it with one of
// the procedures below.
class ReportTableViewCell : public sf::UITableViewCell {
public:
    ReportTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);
    static std::shared_ptr<ReportTableViewCell> initWithStyle(sf::UITableViewCellStyle style,
        const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> sportimageview;
    std::shared_ptr<sf::UILabel> sportInfoLb;
    std::shared_ptr<sf::UILabel> sportDataLb;
    std::shared_ptr<sf::UILabel> resultLb;
    std::shared_ptr<sf::UITextField> screLb;
    std::shared_ptr<sf::UIView> lineView;

    void setSelected(bool selected, bool animated = false) override { UITableViewCell::setSelected(selected, animated); }
    std::string className() const override { return "ReportTableViewCell"; }

    // The report card's row: `row` is one entry of the "report" array, `info` the row's Sport
    // item from the catalogue (none when the catalogue lacks it).
    void fillReportRow(const sf::Value& row, const sf::Value& info);
    // One day's rows: a done row (its "score" is not empty) and a make-up row ("补录").
    void fillDoneRow(const sf::Value& row, const sf::Value& info);
    void fillMakeUpRow(const sf::Value& info);

    // Loads the item's "nb_icon" into the icon view, without a placeholder.
    void loadIcon(const sf::Value& info);

private:
    void build();
};
