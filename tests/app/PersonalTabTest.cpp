// The personal tab end to end: the app binary driven headless against the stand-in service.
#include <filesystem>
#include <fstream>

#include "app/PersonalTabFixture.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"

using sf::Value;

namespace {

// Every script opens the tab the same way: let start-up settle, tap the tab by its label, then
// settle again.
const std::string kOpenTab = "settle\ntap 我的\nsettle\n";
// The child profile's avatar, under the see-through bar.
const std::string kTapProfileAvatar = "tap-at 38 106\n";
// The first photo of the picker's grid.
const std::string kTapFirstPhoto = "tap-at 46 112\n";

} // namespace

TEST_F(PersonalTab, MainAccountRowsAndMakingTheSecondChildTheDefault)
{
    signIn();
    // Opens the second child's profile and taps the set-as-default row, then writes the defaults
    // to a file before quitting. Each dump and screenshot records one stage of this.
    std::string script = kOpenTab + dumpTo("tab.json") + shot("me") + "tap 李小雨\nsettle\nwait 1\n" + dumpTo("child.json")
        + shot("child_profile") + "tap 设置当前孩子为默认选中\nsettle\nwait 1\n" + dumpTo("after.json") + shot("me_after_default")
        + "defaults " + path("defaults.json") + "\nquit\n";
    // A non-zero exit fails the test and prints the app's output.
    ASSERT_EQ(runScript(script), 0) << output();

    Value tab = dump("tab.json");
    EXPECT_EQ(topTitle(tab), "我");
    for (const char* text : { "李建国", "14700002580", "我的孩子", "李小明", "李小雨", "添加孩子", "管理辅帐号", "设置" })
        EXPECT_FALSE(findInWindow(tab, text).isNone()) << text;
    // Before the choice, the mark is on the first child only.
    EXPECT_TRUE(markShown(tab, "李小明"));
    EXPECT_FALSE(markShown(tab, "李小雨"));

    Value child = dump("child.json");
    EXPECT_EQ(topTitle(child), "孩子资料");
    for (const char* text : { "姓名", "李小雨", "性别", "女", "学校", "海淀区实验小学", "点击更换图像" })
        EXPECT_FALSE(findInWindow(child, text).isNone()) << text;

    Value after = dump("after.json");
    EXPECT_EQ(topTitle(after), "我") << "the profile closes";
    // After the choice the mark moves to the second child, and the stored student id becomes 32.
    EXPECT_TRUE(markShown(after, "李小雨"));
    EXPECT_FALSE(markShown(after, "李小明"));
    EXPECT_EQ(dump("defaults.json")["student_id"].description(), "32");

    // Exactly one select_student request is sent, carrying the new child's id and name.
    auto selects = sent("select_student");
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].value("select_student_id", ""), "32");
    EXPECT_EQ(selects[0].value("name", ""), "李小雨");
    // The tab fetches "me" again after the choice; every later "index" asks for the new child.
    auto names = commands();
    // A "me" request must come somewhere after select_student.
    auto chosen = std::find(names.begin(), names.end(), "select_student");
    EXPECT_NE(std::find(chosen, names.end(), "me"), names.end());
    // Set at the first select_student and kept, so every index request from then on must ask for
    // child 32.
    bool afterChoice = false;
    for (const auto& request : service().requests()) {
        afterChoice = afterChoice || request.value("command", "") == "select_student";
        if (afterChoice && request.value("command", "") == "index") {
            EXPECT_EQ(request["params"].value("student_id", ""), "32");
        }
    }
    // The growth tab's header data, for the stored child and for the service's default alike,
    // is now the second child's.
    EXPECT_EQ(signedPost("index", "32")["student_info"].value("student_name", ""), "李小雨");
    // With no stored child, the service falls back to its own default, which is now the second
    // child too.
    EXPECT_EQ(signedPost("index")["student_info"].value("student_name", ""), "李小雨");
}

TEST_F(PersonalTab, ChildAvatarFromAPhotoIsUploadedWithTheFormFields)
{
    signIn();
    // A 640 by 480 PNG placed in the data directory's Photos folder becomes the first photo in the
    // picker.
    std::filesystem::create_directories(dataDir() + "/Photos");
    auto photo = sf::UIImage::imageWithSize({ 640, 480 }, 1, [](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::colorWithRed(0.95, 0.55, 0.15, 1));
        context.fillRect({ 0, 0, 640, 480 });
    });
    auto bytes = photo->pngData();
    // Written in binary mode so the PNG bytes are kept as they are.
    std::ofstream(dataDir() + "/Photos/photo.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    std::string script = kOpenTab + "tap 李小雨\nsettle\nwait 1\n" + kTapProfileAvatar + dumpTo("sheet.json")
        + shot("avatar_sheet") + "press-alert 从相册选取\nwait 1\n" + shot("photo_picker") + kTapFirstPhoto + "settle\nwait 1\n"
        + dumpTo("picked.json") + shot("child_new_avatar") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value sheet = dump("sheet.json");
    // Tapping the avatar opens exactly one action sheet, with three buttons in this order.
    ASSERT_EQ(sheet["alerts"].count(), 1u);
    EXPECT_EQ(sheet["alerts"][0]["style"].string(), "actionSheet");
    EXPECT_EQ(sheet["alerts"][0]["buttons"].toJson(), Value::array({ "从相册选取", "拍一张", "取消" }).toJson());

    auto uploads = sent("upload_img");
    ASSERT_EQ(uploads.size(), 1u);
    // The upload carries type "0", the child's image id, the parent's uid and a positive value. It
    // has one file part named rsImage, sent as image/jpg.
    EXPECT_EQ(uploads[0].value("type", ""), "0");
    EXPECT_EQ(uploads[0].value("student_img_id", ""), "32");
    EXPECT_EQ(uploads[0].value("uid", ""), "1001");
    EXPECT_GT(uploads[0].value("value", 0), 0);
    ASSERT_TRUE(uploads[0]["__files"].is_array());
    EXPECT_EQ(uploads[0]["__files"][0].value("filename", ""), "rsImage");
    EXPECT_EQ(uploads[0]["__files"][0].value("content_type", ""), "image/jpg");

    // "me" follows the accepted upload, and the child's avatar is now the uploaded one, 320 wide.
    auto names = commands();
    auto upload = std::find(names.begin(), names.end(), "upload_img");
    EXPECT_NE(std::find(upload, names.end(), "me"), names.end());
    // The second child's image address now lies under the service's images path and no longer
    // contains avatar_girl.
    std::string address = signedPost("me")["clist"][1].value("student_img", "");
    ASSERT_EQ(address.rfind(service().baseUrl() + "images/", 0), 0u) << address;
    EXPECT_EQ(address.find("avatar_girl"), std::string::npos);
    // Fetched by its path relative to the base address.
    std::string served = service().get(address.substr(service().baseUrl().size())).body;
    // A PNG begins with byte 0x89 and then "PNG". The first chunk's length and the IHDR tag
    // follow, so the width sits big-endian in bytes 16 to 19, and 24 bytes are needed to hold it
    // and the height.
    ASSERT_GT(served.size(), 24u);
    ASSERT_EQ(served.substr(1, 3), "PNG");
    // The IHDR width: 640 scaled by 0.50.
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(served[i])); };
    EXPECT_EQ((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19), 320u);
    // The picker is gone and the profile shows again.
    EXPECT_EQ(topTitle(dump("picked.json")), "孩子资料");
}

TEST_F(PersonalTab, SavingTheParentsRole)
{
    signIn();
    // The role field already holds its value, so the typed text is appended to it.
    std::string script = kOpenTab + "tap 李建国\nsettle\nwait 1\n" + dumpTo("parent.json") + shot("parent_profile")
        + "tap 爸爸\ntype 和老师\n" + shot("parent_editing") + "tap 保存\nsettle\nwait 1\n"
        + dumpTo("after.json")
        + "tap 李建国\nwait 1\n" + dumpTo("again.json") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value parent = dump("parent.json");
    EXPECT_EQ(topTitle(parent), "家长资料");
    for (const char* text : { "手机", "14700002580", "家长姓名", "李建国", "孩子的", "爸爸", "保存" })
        EXPECT_FALSE(findInWindow(parent, text).isNone()) << text;

    auto saves = sent("mod_genearch_info");
    ASSERT_EQ(saves.size(), 1u);
    // The unchanged name is sent along with the role, which is the old value plus the typed text.
    EXPECT_EQ(saves[0].value("name", ""), "李建国");
    EXPECT_EQ(saves[0].value("role", ""), "爸爸和老师");
    Value after = dump("after.json");
    EXPECT_EQ(topTitle(after), "我");
    // The same screen opens again with its rows as they were left.
    EXPECT_FALSE(findInWindow(dump("again.json"), "爸爸和老师").isNone());
}

TEST_F(PersonalTab, AddingAndDeletingAnAuxiliaryAccount)
{
    signIn();
    // Submit is tapped first with both fields empty, then with only the phone filled. Only the
    // third tap, with the role filled as well, sends a request.
    std::string script = kOpenTab + "tap 管理辅帐号\nsettle\nwait 1\n" + dumpTo("list.json") + shot("auxiliary_accounts")
        + "tap 添加辅助帐号\nwait 1\n" + shot("auxiliary_form") + "tap 提  交\n" + dumpTo("empty.json")
        + "tap 辅助帐号的手机号码\ntype 13512345678\ntap 提  交\nwait 1\ntap 孩子的？\ntype 奶奶\ntap 提  交\nsettle\nwait 1\n"
        + dumpTo("added.json") + shot("auxiliary_added") + "swipe-left 13512345678\nwait 1\n" + shot("auxiliary_swiped")
        + "tap 删除\nsettle\nwait 1\n" + dumpTo("deleted.json") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value list = dump("list.json");
    EXPECT_EQ(topTitle(list), "辅助帐号管理");
    for (const char* text : { "辅助帐号", "妈妈", "13800138002", "添加辅助帐号" })
        EXPECT_FALSE(findInWindow(list, text).isNone()) << text;
    // The form is presented over the list.
    EXPECT_FALSE(findInWindow(dump("empty.json"), "辅助帐号的手机号码").isNone());

    auto adds = sent("add_assist_account");
    ASSERT_EQ(adds.size(), 1u) << "the empty fields sent nothing";
    EXPECT_EQ(adds[0].value("assist_phone", ""), "13512345678");
    EXPECT_EQ(adds[0].value("role", ""), "奶奶");
    Value added = dump("added.json");
    EXPECT_EQ(topTitle(added), "辅助帐号管理") << "the form closed";
    EXPECT_FALSE(findInWindow(added, "奶奶").isNone());
    // The list is fetched once on opening and again after the add, and neither request carries
    // page or pagesize.
    EXPECT_EQ(sent("get_assist_list").size(), 2u) << "fetched again after the add";
    for (const auto& request : sent("get_assist_list")) {
        EXPECT_FALSE(request.contains("page"));
        EXPECT_FALSE(request.contains("pagesize"));
    }

    auto deletes = sent("del_assist_account");
    ASSERT_EQ(deletes.size(), 1u);
    // The swiped row is deleted by its phone number. The other account stays, and the service then
    // holds exactly one.
    EXPECT_EQ(deletes[0].value("assist_phone", ""), "13512345678");
    Value deleted = dump("deleted.json");
    EXPECT_TRUE(findInWindow(deleted, "13512345678").isNone());
    EXPECT_FALSE(findInWindow(deleted, "13800138002").isNone());
    EXPECT_EQ(signedPost("get_assist_list")["alist"].size(), 1u);
}

TEST_F(PersonalTab, UnbindingAChildButNotTheMarkedOne)
{
    signIn();
    // The marked child is swiped first. After its refusal, a wait of 3 comes before the second
    // child is swiped.
    std::string script = kOpenTab + "swipe-left 李小明\nwait 1\ntap 删除\nsettle\n" + dumpTo("refused.json") + shot("unbind_refused")
        + "wait 3\nswipe-left 李小雨\nwait 1\n" + shot("unbind_swiped") + "tap 删除\nsettle\nwait 1\n" + dumpTo("unbound.json")
        + shot("unbound") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value refused = dump("refused.json");
    EXPECT_EQ(refused["hud"]["kind"].description(), "error");
    // Deleting the marked child shows an error message and sends no request.
    EXPECT_EQ(hud(refused), "默认选中状态孩子不能解除绑定！");
    auto unbinds = sent("unbind_student");
    ASSERT_EQ(unbinds.size(), 1u) << "the marked child sent nothing";
    // Only the second child, id 32, is unbound, and the add-child row remains.
    EXPECT_EQ(unbinds[0].value("unbind_student_id", ""), "32");

    Value unbound = dump("unbound.json");
    EXPECT_TRUE(findInWindow(unbound, "李小雨").isNone());
    EXPECT_FALSE(findInWindow(unbound, "李小明").isNone());
    EXPECT_FALSE(findInWindow(unbound, "添加孩子").isNone());
    EXPECT_EQ(signedPost("me")["clist"].size(), 1u);
}

TEST_F(PersonalTab, LoggingOutLandsOnTheLoginScreenWithTheDefaultsEmpty)
{
    signIn();
    // A phone number and one more unrelated key are stored so the logout can be seen to clear them
    // all.
    sf::UserDefaults::standard().setObject("14700002580", "phoneNum");
    sf::UserDefaults::standard().setObject("95", "312");
    sf::UserDefaults::standard().synchronize();
    std::string script = kOpenTab + "tap 设置\nwait 1\n" + dumpTo("settings.json") + shot("settings") + "tap 退 出\nsettle\nwait 1\n"
        + dumpTo("login.json") + shot("logged_out") + "defaults " + path("defaults.json")
        + "\ntap 请输入手机号码\ntype 14700002580\ntap 获取验证码\nsettle\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value settings = dump("settings.json");
    EXPECT_EQ(topTitle(settings), "设置");
    EXPECT_FALSE(findInWindow(settings, "退 出").isNone());
    // The one row never shows.
    Value aboutRow = findInWindow(settings, "关于岱澜体育");
    // The row is either absent from the dump or laid out with zero height.
    EXPECT_TRUE(aboutRow.isNone() || aboutRow["frame"]["height"].doubleValue() == 0);

    Value login = dump("login.json");
    EXPECT_FALSE(findInWindow(login, "登 录").isNone());
    // No tab is selected on the login screen.
    EXPECT_TRUE(login["selectedTab"].isNull() || login["selectedTab"].isNone());
    // After logout, the saved defaults hold no keys at all.
    EXPECT_EQ(dump("defaults.json").count(), 0u) << dump("defaults.json").toJson();
    // The device identifier and the catalogue file survive.
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/Documents/get_sport_item_resource"));
    // The first request of the run carries the device token. The code request made after logout
    // must carry the same token and no uid.
    auto before = service().requests().front()["params"].value("deviceToken", "");
    EXPECT_FALSE(before.empty());
    auto codes = sent("sms");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].value("deviceToken", ""), before);
    EXPECT_FALSE(codes[0].contains("uid")) << "signed out";
}

TEST_F(PersonalTab, AuxiliaryAccountLayoutAndItsRefusedAvatarChange)
{
    // Signs in as account 1002 with child 32 stored.
    signIn("1002", "32");
    std::string script = kOpenTab + dumpTo("tab.json") + shot("me_auxiliary") + "tap 李小明\nsettle\nwait 1\n" + kTapProfileAvatar
        + dumpTo("refused.json") + shot("child_profile_auxiliary") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value tab = dump("tab.json");
    for (const char* text : { "王丽", "13800138002", "李小明", "李小雨", "设置" })
        EXPECT_FALSE(findInWindow(tab, text).isNone()) << text;
    // This account sees neither the add-child row nor the account manager, and the mark sits on
    // the stored child.
    EXPECT_TRUE(findInWindow(tab, "添加孩子").isNone());
    EXPECT_TRUE(findInWindow(tab, "管理辅帐号").isNone());
    EXPECT_TRUE(markShown(tab, "李小雨"));

    Value refused = dump("refused.json");
    // Tapping a child's avatar shows a refusal message, opens no sheet and sends no upload.
    EXPECT_EQ(hud(refused), "亲，你无权修改孩子图像！");
    EXPECT_EQ(refused["alerts"].count(), 0u) << "no sheet opens";
    EXPECT_TRUE(sent("upload_img").empty());
}
