#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "ui/graphics/UIColor.h"
#include "ui/scroll/UITableViewCell.h"
#include "ui/text/UIFont.h"

namespace sf {

// One row of a form: a title, a value, and a cell configuration whose entries are set on the
// row's cell by key path ("textLabel.font", "detailTextLabel.textColor", ...) each time the
// cell is configured.
class FormRowDescriptor {
public:
    using Attribute = std::variant<UIFont, UIColor>;

    FormRowDescriptor(std::string tag, std::string title)
        : tag(std::move(tag))
        , title(std::move(title))
    {
    }

    std::string tag;
    std::string title;
    std::string value;
    std::map<std::string, Attribute> cellConfig;

    // A value-style cell showing the title and the value, configured.
    std::shared_ptr<UITableViewCell> makeCell() const;
    // Applies every entry of cellConfig; a key path the cell has no place for is skipped.
    void configureCell(UITableViewCell& cell) const;
};

} // namespace sf
