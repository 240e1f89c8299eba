#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/ManualClock.h"
#include "support/TestEnvironment.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UITableView.h"

// Ten rows "Row 0" to "Row 9" that can be swiped to delete, row 3 with the picture "icon_user";
// remembers the row deleted.
class DriverRows : public sf::UITableViewDataSource, public sf::UITableViewDelegate {
public:
    int numberOfRowsInSection(sf::UITableView&, int) override { return 10; }
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& path) override;
    bool canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return true; }
    void commitEditingStyle(sf::UITableView&, sf::UITableViewCellEditingStyle, const sf::NSIndexPath& path) override
    {
        deletedRow = path.row;
    }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override
    {
        return "删除";
    }

    int deletedRow { -1 };
};

// A small window on the manual clock: a label, a button that counts presses, a text field,
// a hidden button, a button covered by another view, two buttons with the same title and a
// table of ten rows of which five show.
class DriverTest : public OnManualClock<AppTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a script against the window, writing relative outputs below outputDir().
    sf::ScriptDriver::Result run(std::string_view script);
    std::string outputDir() const { return dataDir() + "/out"; }
    std::string readOutput(const std::string& name) const;

    std::shared_ptr<sf::UIButton> addButton(const std::string& title, const sf::CGRect& frame);

    std::shared_ptr<sf::UIWindow> window;
    std::shared_ptr<sf::UIViewController> screen;
    std::shared_ptr<sf::UILabel> label;
    std::shared_ptr<sf::UIButton> button;
    std::shared_ptr<sf::UITextField> field;
    std::shared_ptr<sf::UITableView> table;
    std::shared_ptr<DriverRows> rows;
    int presses { 0 };
    // Which of the two "Twin" buttons got the tap: 1 for the back one, 2 for the front one.
    int twinPressed { 0 };
    int coveredPresses { 0 };
};
