/*
 * Builds a value-style cell for a form row and styles its labels from cellConfig. Each key path is
 * split into a label name and a property. The variant value is applied only when its type fits
 * that property.
 */
#include "ui/scroll/FormRowDescriptor.h"

#include "ui/controls/UILabel.h"

namespace sf {

namespace {

void apply(UILabel& label, const std::string& property, const FormRowDescriptor::Attribute& attribute)
{
    // A value of the wrong type, such as a colour under font, is ignored. Any property other than
    // these two is skipped.
    if (property == "font") {
        if (const auto* font = std::get_if<UIFont>(&attribute))
            label.setFont(*font);
    } else if (property == "textColor") {
        if (const auto* colour = std::get_if<UIColor>(&attribute))
            label.setTextColor(*colour);
    }
}

} // namespace

std::shared_ptr<UITableViewCell> FormRowDescriptor::makeCell() const
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, tag);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(value);
    configureCell(*cell);
    return cell;
}

void FormRowDescriptor::configureCell(UITableViewCell& cell) const
{
    for (const auto& [keyPath, attribute] : cellConfig) {
        // The split is at the first dot, so "textLabel.font" gives owner textLabel and property
        // font. A key without a dot is skipped.
        auto dot = keyPath.find('.');
        if (dot == std::string::npos)
            continue;
        std::string owner = keyPath.substr(0, dot);
        std::shared_ptr<UILabel> label;
        if (owner == "textLabel")
            label = cell.textLabel();
        else if (owner == "detailTextLabel")
            label = cell.detailTextLabel();
        // An unknown owner, or a cell that returns no label, leaves label null, and the entry is
        // skipped.
        if (label)
            apply(*label, keyPath.substr(dot + 1), attribute);
    }
}

} // namespace sf
