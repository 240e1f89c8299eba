/*
 * Builds the DriverTest window described in the header, plus the helpers tests use to run scripts
 * and read their files. SetUp fills a white screen in a fixed order, because later subviews lie in
 * front: the grey cover is added after Covered so that it hides it, and the second Twin is the
 * front one. run makes a new ScriptDriver at scale 2 for every call, writing into outputDir, and
 * readOutput reads one of those files back whole.
 */
#include "ui_driver/DriverFixture.h"

#include <fstream>
#include <sstream>

#include "foundation/RunLoop.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"
#include "ui/scroll/UITableViewCell.h"
#include "ui/view/UIResponder.h"

using namespace sf;

void DriverTest::SetUp()
{
    OnManualClock::SetUp();

    window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    screen = std::make_shared<UIViewController>();
    auto view = screen->view();
    view->setBackgroundColor(UIColor::whiteColor());

    label = std::make_shared<UILabel>(CGRect { 20, 80, 200, 30 });
    label->setText("Hello");
    view->addSubview(label);

    // The fixture keeps this button so tests can reach it; its red background and press counter
    // are what the dump and tap tests check.
    button = addButton("Press", { 20, 130, 120, 44 });
    button->setBackgroundColor(UIColor::redColor());
    button->addAction([this](UIControl&) { ++presses; }, UIControlEventTouchUpInside);

    field = std::make_shared<UITextField>(CGRect { 20, 190, 200, 36 });
    field->setPlaceholder("Name");
    view->addSubview(field);

    addButton("Ghost", { 200, 130, 120, 44 })->setHidden(true);

    auto covered = addButton("Covered", { 20, 240, 120, 44 });
    covered->addAction([this](UIControl&) { ++coveredPresses; }, UIControlEventTouchUpInside);
    // The cover spans y 230 to 300, over Covered at y 240 to 284, and comes later in the list, so
    // it is in front and takes the taps aimed at that button.
    auto cover = std::make_shared<UIView>(CGRect { 0, 230, 375, 70 });
    cover->setBackgroundColor(UIColor::grayColor());
    view->addSubview(cover);

    addButton("Twin", { 20, 320, 120, 44 })->addAction([this](UIControl&) { twinPressed = 1; }, UIControlEventTouchUpInside);
    addButton("Twin", { 200, 320, 120, 44 })->addAction([this](UIControl&) { twinPressed = 2; }, UIControlEventTouchUpInside);

    // One object serves as both data source and delegate; the fixture holds it so tests can read
    // deletedRow after a swipe.
    rows = std::make_shared<DriverRows>();
    // Placed at y 400 and 220 points high, the table ends at y 620, inside the 667-point window.
    table = std::make_shared<UITableView>(CGRect { 0, 400, 375, 220 });
    table->setDataSource(rows);
    table->setDelegate(rows);
    view->addSubview(table);

    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // Runs the work already posted to the main run loop before any test starts.
    RunLoop::main().runPending();
}

std::shared_ptr<UITableViewCell> DriverRows::cellForRowAtIndexPath(UITableView&, const NSIndexPath& path)
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Cell");
    cell->textLabel()->setText("Row " + std::to_string(path.row));
    // Only row 3 gets the icon_user picture; every other row shows text alone.
    if (path.row == 3)
        cell->imageView()->setImage(UIImage::imageNamed("icon_user"));
    return cell;
}

void DriverTest::TearDown()
{
    // The window and the screen are released before the base teardown runs.
    window.reset();
    screen.reset();
    OnManualClock::TearDown();
}

std::shared_ptr<UIButton> DriverTest::addButton(const std::string& title, const CGRect& frame)
{
    auto made = UIButton::buttonWithType(UIButtonType::System);
    made->setFrame(frame);
    made->setTitle(title, UIControlStateNormal);
    screen->view()->addSubview(made);
    return made;
}

ScriptDriver::Result DriverTest::run(std::string_view script)
{
    // Each call makes a new driver at scale 2, so every run starts with a driver of its own.
    ScriptDriver driver(window, 2);
    driver.setOutputDirectory(outputDir());
    return driver.runScript(script);
}

std::string DriverTest::readOutput(const std::string& name) const
{
    // Binary mode keeps the bytes exactly as written; if the file cannot be opened, nothing is
    // inserted and an empty string comes back.
    std::ifstream in(outputDir() + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
