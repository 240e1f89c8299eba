// The auxiliary-account list and its form, in process.

#include "accounts/AccountsScreenFixture.h"
#include "accounts/AddParentAuxiliaryAccountViewController.h"
#include "accounts/ParentAuxiliaryAccountViewController.h"
#include "support/PhotoFolder.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/overlays/AlertCenter.h"

namespace accounts_test {

// Fixture that stores uid 1001 and pushes the auxiliary-account list onto the opener's navigation
// before each test.
class AuxiliaryAccounts : public AccountsScreenTest {
protected:
    void SetUp() override
    {
        AccountsScreenTest::SetUp();
        // Stored before the list is created and settled.
        sf::UserDefaults::standard().setObject("1001", "uid");
        list = std::make_shared<ParentAuxiliaryAccountViewController>();
        opener->navigationController()->pushViewController(list, false);
        window->layoutIfNeeded();
        // ASSERT in SetUp stops the test if the list's requests never settle.
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        // The list is released before the base tear-down runs.
        list.reset();
        AccountsScreenTest::TearDown();
    }
    AddParentAuxiliaryAccountViewController* presentedForm()
    {
        return ctx.topScreen<AddParentAuxiliaryAccountViewController>();
    }
    void selectRow(int row) { ctx.tapRow(*list->ZXTableView, { 0, row }); }
    std::shared_ptr<ParentAuxiliaryAccountViewController> list;
};

TEST_F(AuxiliaryAccounts, AddRowIsKnownByItsLabelAndOnlyAccountsSwipe)
{
    auto& table = *list->ZXTableView;
    // The settled list holds one account, so row 0 is that account and row 1 is the add row.
    ASSERT_EQ(list->ListArr.count(), 1u);
    EXPECT_TRUE(list->canEditRowAtIndexPath(table, { 0, 0 }));
    EXPECT_FALSE(list->canEditRowAtIndexPath(table, { 0, 1 }));

    // An account whose relation reads like the add row opens the form too.
    list->ListArr = sf::Value::array({ sf::Value::dictionary({ { "role", "添加辅助帐号" }, { "assist_phone", "13512345678" } }) });
    table.reloadData();
    selectRow(0);
    finishAnimations();
    ASSERT_TRUE(presentedForm());
    // The tapped row is deselected once the form is presented.
    EXPECT_FALSE(table.indexPathForSelectedRow());

    // An empty list shows only the add row, which cannot be swiped.
    ctx.tap("取消");
    finishAnimations();
    list->ListArr = sf::Value::array();
    table.reloadData();
    // With no accounts the table still shows one row, the add row.
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_FALSE(list->canEditRowAtIndexPath(table, { 0, 0 }));
}

TEST_F(AuxiliaryAccounts, FormShakesTheFirstEmptyRowAndSendsNothing)
{
    // Row 1 is the add row, and selecting it presents the form.
    selectRow(1);
    finishAnimations();
    auto* form = presentedForm();
    ASSERT_TRUE(form);
    window->layoutIfNeeded();
    // Requests are cleared after the list's own load, so only the form's requests remain.
    service().clearRequests();

    ctx.tap("提  交");
    // The shake is read from animations on the field's superview.
    EXPECT_TRUE(form->textFieldForRow(0)->superview()->hasAnimations());
    EXPECT_FALSE(form->textFieldForRow(1)->superview()->hasAnimations());
    finishAnimations();

    // Filling row 0 moves the shake to row 1, so the rows are checked in order.
    ctx.retype(*form->textFieldForRow(0), "13512345678");
    ctx.tap("提  交");
    EXPECT_FALSE(form->textFieldForRow(0)->superview()->hasAnimations());
    EXPECT_TRUE(form->textFieldForRow(1)->superview()->hasAnimations());
    finishAnimations();
    ASSERT_TRUE(settle());
    // Neither empty submit sent a request.
    EXPECT_TRUE(service().requests().empty());

    // A refusal keeps the form open with its texts.
    ctx.retype(*form->textFieldForRow(1), "奶奶");
    ctx.retype(*form->textFieldForRow(0), "13800138002");
    ctx.tap("提  交");
    ASSERT_TRUE(settle());
    finishAnimations();
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "该手机号已注册");
    // The same form is still the top screen after the refusal.
    EXPECT_EQ(presentedForm(), form);
    EXPECT_EQ(form->textFieldForRow(1)->text(), "奶奶");
}

} // namespace accounts_test

namespace accounts_test {

TEST_F(AuxiliaryAccounts, TheUnshownAvatarPathChangesTheParentsAvatarAndShowsThePick)
{
    auto avatar = list->headImageView();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->superview(), nullptr) << "never shown";
    EXPECT_EQ(avatar->frame(), (sf::CGRect { 10, 78, 56, 56 }));

    writePhoto(dataDir(), "a.png", 1000, 500);

    list->headerImageTapAciton();
    auto picker = list->getPhotos();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("取消"));
    list->headerImageTapAciton();
    EXPECT_EQ(list->getPhotos(), picker) << "made once";
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("从相册选取"));
    finishAnimations();
    auto* album = ctx.topScreen<sf::UIImagePickerController>();
    ASSERT_TRUE(album);
    ASSERT_TRUE(album->pickImageAtIndex(0));
    ASSERT_TRUE(settle());

    ASSERT_TRUE(avatar->image());
    EXPECT_DOUBLE_EQ(avatar->image()->size().width, 320);
    std::vector<nlohmann::json> uploads;
    for (const auto& request : service().requests())
        if (request.value("command", "") == "upload_img")
            uploads.push_back(request["params"]);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].value("type", ""), "1");
    EXPECT_FALSE(uploads[0].contains("student_img_id"));
    list->dropPhotoPicker();
}

} // namespace accounts_test
