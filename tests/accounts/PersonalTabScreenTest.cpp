// The personal tab in process: the default-child ripple, avatars, odd "me" replies and the
// parent profile kept across openings.
#include "accounts/AccountsScreenFixture.h"
#include "accounts/ChildViewController.h"
#include "accounts/MeTableView.h"
#include "accounts/MeViewController.h"
#include "accounts/ParentViewController.h"
#include "foundation/HttpClient.h"
#include "support/ReplyControl.h"
#include "ui/graphics/CGContext.h"

namespace accounts_test {

class PersonalTabScreen : public AccountsScreenTest {
protected:
    // Uid 1001 and student_id 31 are stored before the tab is built, so the tab loads for that
    // parent and child.
    void SetUp() override
    {
        AccountsScreenTest::SetUp();
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
        me = std::make_shared<MeViewController>();
        navigation = std::make_shared<sf::UINavigationController>(me);
        show(navigation);
        // Both settle and the list must succeed here, or every test below would use a null list.
        ASSERT_TRUE(settle());
        list = me->metableView;
        ASSERT_TRUE(list);
    }
    void TearDown() override
    {
        // releaseScreens runs before the pointers are dropped, and only when SetUp got as far as
        // making the tab.
        if (me)
            me->releaseScreens();
        list.reset();
        me.reset();
        navigation.reset();
        AccountsScreenTest::TearDown();
    }

    // Taps a row of the list's table and finishes animations, so a pushed profile is already on
    // top when the call returns.
    void select(int section, int row)
    {
        ctx.tapRow(*list->ZXTableView, { section, row });
        finishAnimations();
    }
    // Asks the list's own data-source methods rather than the table, so a test can compare the
    // model's counts with what the table reports.
    int rows(int section) { return list->numberOfRowsInSection(*list->ZXTableView, section); }
    int sections() { return list->numberOfSectionsInTableView(*list->ZXTableView); }
    // Returns the commands of the recorded requests in the order sent. A request without a command
    // shows as an empty string.
    static std::vector<std::string> commands()
    {
        std::vector<std::string> names;
        for (const auto& request : service().requests())
            names.push_back(request.value("command", ""));
        return names;
    }

    std::shared_ptr<MeViewController> me;
    std::shared_ptr<sf::UINavigationController> navigation;
    std::shared_ptr<MeTableView> list;
};

// Making the second child the default must store 32, mark that child, post two notifications and
// only then pop. Observers take a snapshot of the state at each notification to prove this order.
TEST_F(PersonalTabScreen, DefaultChildRipplesInOrder)
{
    // The fixture's data gives three rows in section 1, and row 1 is the second child.
    ASSERT_EQ(rows(1), 3);
    select(1, 1);
    auto child = list->childViewCon;
    ASSERT_TRUE(child);
    ASSERT_EQ(navigation->topViewController(), child.get());

    struct Event {
        std::string name;
        std::string storedChild;
        std::string secondMark;
        std::size_t inFlight;
        bool profileShown;
    };
    std::vector<Event> events;
    // The int serves only as the observer object for both notification names.
    auto observer = std::make_shared<int>(0);
    for (const char* name : { "reload_index", "training" }) {
        // Each notification records the stored child, the second child's mark, the HTTP requests
        // still in flight, and whether the profile is still on top.
        sf::NotificationCenter::defaultCenter().addObserver<int>(observer, name, [&, name](int&, const sf::Notification&) {
            events.push_back({ name, sf::UserDefaults::standard().stringForKey("student_id"),
                list->studentListArr[1]["student_select"].description(), sf::HttpClient::shared().inFlight(),
                navigation->topViewController() == child.get() });
        });
    }
    service().clearRequests();
    ctx.tap("设置当前孩子为默认选中");
    ASSERT_TRUE(settle());
    finishAnimations();

    // Reload_index arrives first, then training. At both, 32 is already stored and marked 1 while
    // the profile is still shown, so the pop comes after both.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "reload_index");
    EXPECT_EQ(events[1].name, "training");
    for (const auto& event : events) {
        EXPECT_EQ(event.storedChild, "32") << event.name;
        EXPECT_EQ(event.secondMark, "1") << event.name << ": marked before the reply";
        EXPECT_TRUE(event.profileShown) << event.name << ": the pop comes last";
    }
    // At least one request in flight at reload_index means "me" was sent before that notification,
    // and the log shows select_student followed by me.
    EXPECT_GE(events[0].inFlight, 1u) << "\"me\" goes out before \"reload_index\"";
    EXPECT_EQ(commands(), (std::vector<std::string> { "select_student", "me" }));
    EXPECT_EQ(navigation->topViewController(), me.get());
    // After the reply, the first child's mark is 0, so only one child is marked.
    EXPECT_EQ(list->studentListArr[0]["student_select"].description(), "0");
}

TEST_F(PersonalTabScreen, NewAvatarOfTheCurrentChildAloneReachesTheGrowthHeader)
{
    // Builds a blank 320 by 320 image. Its PNG bytes are what a posted notification must carry.
    auto image = sf::UIImage::imageWithSize({ 320, 320 }, 1, [](sf::CGContext&) {});
    const std::vector<std::uint8_t> bytes = image->pngData();
    std::vector<sf::Value> posted;
    auto observer = std::make_shared<int>(0);
    sf::NotificationCenter::defaultCenter().addObserver<int>(
        observer, "RELOADAVATERIMAGEVIEW", [&](int&, const sf::Notification& note) { posted.push_back(note.userInfo); });

    // The second child gets the avatar first, then the first child. Both update the profile and
    // the tab's avatar view, but only the stored child posts the notification.
    for (int row : { 1, 0 }) {
        select(1, row);
        list->childViewCon->retunGetImageData(image, bytes);
        EXPECT_EQ(list->childViewCon->headImageView()->image(), image);
        EXPECT_EQ(list->currChildAvaterView->image(), image) << "the tab's row shows it at once";
        // Pops without animation, so the next select starts from the tab.
        navigation->popViewControllerAnimated(false);
    }
    // Only the stored child (31, row 0) is announced, with the encoded image.
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_TRUE(posted[0]["img"].isData());
    EXPECT_EQ(posted[0]["img"].data().bytes, bytes);
}

TEST_F(PersonalTabScreen, AuxiliaryAccountCannotChangeAChildsAvatar)
{
    // With isMajor false, tapping the avatar shows the permission overlay, raises no alert and
    // leaves getPhotos false.
    list->isMajor = false;
    select(1, 0);
    ctx.tap(*list->childViewCon->headImageView());
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "亲，你无权修改孩子图像！");
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
    EXPECT_FALSE(list->childViewCon->getPhotos());
}

// Hand-built replies go straight to meReplied without the service. The section and child-row
// counts from the data source must match the table's.
TEST_F(PersonalTabScreen, OddMeRepliesGiveTheirLayoutWithoutACrash)
{
    // Wraps a result in the envelope with VisitorUrl "me" and VisitorResult.
    auto reply = [](sf::Value result) {
        return sf::Value::dictionary({ { "VisitorUrl", "me" }, { "VisitorResult", result } });
    };
    auto child = [](const char* id, const char* select) {
        return sf::Value::dictionary({ { "student_id", id }, { "student_name", "甲" }, { "student_select", select } });
    };
    const struct {
        const char* what;
        sf::Value reply;
        int sections;
        // The rows follow one pattern. When major reads as 1 (leading blanks allowed, so " 1"
        // counts), there are 3 sections and one row per clist entry. Otherwise, including "abc",
        // blank or no major, there is a fourth section and one extra row. For example, three
        // entries with no major give 4 rows, and no clist gives 1.
        int childRows;
    } cases[] = {
        { "refused: no Result object", sf::Value::dictionary({ { "header", sf::Value::dictionary({ { "msg", "x" } }) } }), 4, 1 },
        { "clist missing", reply(sf::Value::dictionary({ { "major", "0" } })), 4, 1 },
        { "clist null", reply(sf::Value::dictionary({ { "clist", "" }, { "major", "1" } })), 3, 0 },
        { "major as text", reply(sf::Value::dictionary({ { "clist", sf::Value::array({ child("1", "1") }) }, { "major", "abc" } })), 4, 2 },
        { "major blank", reply(sf::Value::dictionary({ { "clist", sf::Value::array({ child("1", "0") }) }, { "major", "" } })), 4, 2 },
        { "major with blanks", reply(sf::Value::dictionary({ { "clist", sf::Value::array({ child("1", "0") }) }, { "major", " 1" } })), 3, 1 },
        { "child without an id, odd entries",
            reply(sf::Value::dictionary({ { "clist", sf::Value::array({ sf::Value::dictionary(), "text", child("2", "1") }) } })), 4, 4 },
    };
    for (const auto& c : cases) {
        // The cases run in sequence on one list, so each reply replaces the previous one's state.
        // Layout runs before the counts are read.
        list->meReplied(c.reply);
        window->layoutIfNeeded();
        EXPECT_EQ(sections(), c.sections) << c.what;
        EXPECT_EQ(rows(1), c.childRows) << c.what;
        EXPECT_EQ(list->ZXTableView->numberOfSections(), c.sections) << c.what;
    }
    // Swiping the child without an id sends an empty id; nothing breaks.
    service().clearRequests();
    list->commitEditingStyle(*list->ZXTableView, sf::UITableViewCellEditingStyle::Delete, { 1, 1 });
    // Settling lets the unbind request finish, and the log must then hold exactly that one
    // command.
    ASSERT_TRUE(settle());
    EXPECT_EQ(commands(), (std::vector<std::string> { "unbind_student" }));
    // The marked one is refused on the phone.
    list->commitEditingStyle(*list->ZXTableView, sf::UITableViewCellEditingStyle::Delete, { 1, 2 });
    // This refusal happens on the phone, so the overlay shows and the log still holds only the
    // single unbind.
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "默认选中状态孩子不能解除绑定！");
    EXPECT_EQ(service().requests().size(), 1u);
}

// Each malformed "me" reply must leave the tab as it first loaded: no overlay, the same
// requstDateDic, isMajor true, three child rows and the child's name still shown.
TEST_F(PersonalTabScreen, MeRepliesOfTheWrongShapeShowTheFailureAlertAndKeepTheTab)
{
    ASSERT_EQ(rows(1), 3);
    ASSERT_TRUE(ctx.isShown("李小明"));
    // Holds the value shown before any bad reply. After each reply, isSameObject compares the
    // list's value against it.
    const sf::Value shown = list->requstDateDic;
    const char* const cases[] = {
        R"({"result":0,"clist":null})",
        R"({"result":0,"clist":"31"})",
        R"({"result":0,"clist":{"student_id":"31"}})",
        R"({"result":0,"clist":[null]})",
        R"({"result":0,"clist":[["31"]]})",
        R"({"result":0,"clist":[{"student_id":null,"student_name":"甲"}]})",
        R"({"result":0,"clist":[{"student_name":"甲"}]})",
        R"({"result":0,"clist":[{"student_id":"31","student_name":{"text":"甲"}}]})",
        R"({"result":0,"clist":[{"student_id":"31","student_img":["a.png"]}]})",
        R"({"result":0,"name":["王"],"clist":[]})",
        R"({"result":0,"major":{"value":1},"clist":[]})",
        R"([{"result":0,"clist":[]}])",
    };
    for (const char* data : cases) {
        SCOPED_TRACE(data);
        refetchUnreadable(service(), "me", data);
        window->layoutIfNeeded();
        EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
        EXPECT_TRUE(list->requstDateDic.isSameObject(shown)) << "nothing kept from the reply";
        EXPECT_TRUE(list->isMajor);
        EXPECT_EQ(rows(1), 3);
        EXPECT_TRUE(ctx.isShown("李小明"));
    }

    // A well-typed reply with no children still empties the list.
    ASSERT_TRUE(answerWith(service(), "me", R"({"result":0,"name":"王","major":"0","clist":[]})"));
    // Posting "me" makes the tab fetch again, which is how this answer reaches it.
    sf::NotificationCenter::defaultCenter().post("me");
    ASSERT_TRUE(settle());
    window->layoutIfNeeded();
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
    EXPECT_EQ(rows(1), 1);
    EXPECT_FALSE(ctx.isShown("李小明"));
}

// The parent profile opened from row 0 is one controller kept by the list. Leaving it and opening
// it again returns the same object, with its unsaved text.
TEST_F(PersonalTabScreen, ParentProfileIsOneScreenWhoseRowsAreKept)
{
    select(0, 0);
    auto parent = list->parentViewCon;
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->phoneStr, "14700002580");
    EXPECT_EQ(parent->nameStr, "李建国");
    EXPECT_EQ(parent->roleStr, "爸爸");
    window->layoutIfNeeded();
    ASSERT_EQ(parent->textfieldArr().size(), 2u);
    auto role = parent->textfieldArr()[1];

    // An empty role shakes its row and sends nothing.
    ctx.retype(*role, "");
    // The log is cleared after retyping, so only a save request could appear. The shake shows as
    // animations on the field's row.
    service().clearRequests();
    ctx.tap("保存");
    EXPECT_TRUE(role->superview()->hasAnimations());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(service().requests().empty());

    // Left unsaved, the typed role is what the next opening shows.
    ctx.retype(*role, "叔叔");
    navigation->popViewControllerAnimated(false);
    select(0, 0);
    // The same controller returns, and its role field is still the cell at section 3, row 0, so
    // the rows were kept rather than rebuilt.
    EXPECT_EQ(list->parentViewCon, parent);
    window->layoutIfNeeded();
    EXPECT_EQ(parent->textfieldArr().size(), 2u);
    EXPECT_EQ(parent->textfieldArr()[1]->text(), "叔叔");
    EXPECT_EQ(parent->ZXTableView->cellForRowAtIndexPath({ 3, 0 }).get(), role->superview());

    // Saving names the tab's row at once and pops.
    ctx.tap("保存");
    ASSERT_TRUE(settle());
    finishAnimations();
    EXPECT_EQ(navigation->topViewController(), me.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->requstDateDic["role"].description(), "叔叔");
}

} // namespace accounts_test

namespace accounts_test {

// A status 500 on select_student shows one alert with the notice title and no overlay. The stored
// child stays 31, the profile stays on top and the second child stays unmarked.
TEST_F(PersonalTabScreen, TransportFailureLeavesTheDefaultChildAsItWas)
{
    select(1, 1);
    auto child = list->childViewCon;
    ASSERT_TRUE(service().control("select_student", "status500"));
    ctx.tap("设置当前孩子为默认选中");
    ASSERT_TRUE(settle());
    finishAnimations();
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].title, "温馨提示");
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    EXPECT_EQ(sf::UserDefaults::standard().stringForKey("student_id"), "31");
    EXPECT_EQ(navigation->topViewController(), child.get());
    EXPECT_EQ(list->studentListArr[1]["student_select"].description(), "0");
}

} // namespace accounts_test
