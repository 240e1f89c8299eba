// The personal tab: the parent, the bound children, avatars and the auxiliary accounts.
#include <algorithm>

#include "standin/Command.h"

namespace standin {

namespace {

// Used to confirm that a child id is in the signed-in parent's bound list before any change.
bool contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One entry of the child list: missing fields become empty texts, sex defaults to "3", the image
// name becomes a URL and selection is sent as text "1" or "0".
nlohmann::json childRecord(CommandContext& ctx, const nlohmann::json& child, bool selected)
{
    return { { "student_id", child.value("student_id", "") }, { "student_name", child.value("student_name", "") },
        { "student_img", ctx.imageUrl(child.value("img", "")) }, { "student_select", selected ? "1" : "0" },
        { "student_sex", child.value("sex", "3") }, { "student_school", child.value("school", "") },
        { "student_num", child.value("student_num", "") } };
}

nlohmann::json me(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // The child that childFor gives for an empty request id is the one marked selected in the
    // list.
    std::string selected = ctx.store.childFor(*parent, {});
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : ctx.store.childrenOf(*parent))
        list.push_back(childRecord(ctx, *ctx.store.student(id), id == selected));
    auto reply = accepted();
    reply["img"] = ctx.imageUrl(parent->value("img", ""));
    reply["name"] = parent->value("name", "");
    reply["phone"] = parent->value("phone", "");
    reply["role"] = parent->value("role", "");
    // "0" marks the major account and "1" an auxiliary one.
    reply["major"] = ctx.store.isMajor(*parent) ? "0" : "1";
    reply["clist"] = std::move(list);
    return reply;
}

nlohmann::json unbindStudent(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // Checks run in order: account kind, then membership, then that the child is not the selected
    // one.
    if (!ctx.store.isMajor(*parent))
        return refused("辅助帐号不能解除绑定");
    std::string childId = ctx.textOr("unbind_student_id");
    if (!contains(ctx.store.childrenOf(*parent), childId))
        return refused("找不到该孩子");
    // Refusing the selected child means the parent never ends up with a selection that is no
    // longer bound.
    if (ctx.store.childFor(*parent, {}) == childId)
        return refused("默认选中状态孩子不能解除绑定！");
    // Only the first matching id is erased, and the loop stops at once so the invalidated iterator
    // is never advanced.
    auto& children = (*parent)["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (*it == childId) {
            children.erase(it);
            break;
        }
    }
    return accepted("解除绑定成功");
}

nlohmann::json selectStudent(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // After the membership check the choice is stored on the parent record under "selected".
    std::string childId = ctx.textOr("select_student_id");
    if (!contains(ctx.store.childrenOf(*parent), childId))
        return refused("找不到该孩子");
    (*parent)["selected"] = childId;
    return accepted("设置成功");
}

nlohmann::json modStudentNumber(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    std::string childId = ctx.textOr("change_student_id");
    std::string number = ctx.textOr("student_number");
    if (!contains(ctx.store.childrenOf(*parent), childId))
        return refused("找不到该孩子");
    // The membership check comes first, so an unknown child is reported even when the number is
    // also empty.
    if (number.empty())
        return refused("学籍号不能为空");
    // A number held by another student is refused; a child resubmitting its own number passes.
    if (const auto* other = ctx.store.studentByNumber(number); other && other->value("student_id", "") != childId)
        return refused("该学籍号已被使用");
    (*ctx.store.student(childId))["student_num"] = number;
    return accepted("修改成功");
}

nlohmann::json modGenearchInfo(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    auto name = ctx.text("name");
    auto role = ctx.text("role");
    // An absent name is refused but an empty one is accepted, while role must be present and
    // non-empty.
    if (!name || !role || role->empty())
        return refused("请填写与孩子的关系");
    (*parent)["name"] = *name;
    (*parent)["role"] = *role;
    return accepted("保存成功");
}

nlohmann::json assistList(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // Auxiliary accounts are those whose main_uid equals the family head's uid; with no head, or a
    // head without uid, the list is empty.
    nlohmann::json* head = ctx.store.familyHead(*parent);
    std::string headUid = head ? head->value("uid", "") : std::string();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& other : ctx.store.parents()) {
        if (!headUid.empty() && other.value("main_uid", "") == headUid) {
            list.push_back({ { "img", ctx.imageUrl(other.value("img", "")) },
                { "assist_phone", other.value("phone", "") }, { "role", other.value("role", "") } });
        }
    }
    auto reply = accepted();
    reply["alist"] = std::move(list);
    return reply;
}

nlohmann::json addAssistAccount(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // Only the major account may add; refusals then come in order: phone format, role, already
    // registered phone.
    if (!ctx.store.isMajor(*parent))
        return refused("只有主帐号可以添加辅助帐号");
    std::string phone = ctx.textOr("assist_phone");
    std::string role = ctx.textOr("role");
    if (!isPhoneNumber(phone))
        return refused("请输入正确的11位手机号码");
    if (role.empty())
        return refused("请填写与孩子的关系");
    if (ctx.store.parentByPhone(phone))
        return refused("该手机号已注册");
    // addParent grows the parent list, so the pointer above is not used past this point.
    std::string uid = parent->value("uid", "");
    // role is set through the reference addParent returns, straight away, before any later store
    // change.
    auto& added = ctx.store.addParent(phone, uid);
    added["role"] = role;
    return accepted("添加成功");
}

nlohmann::json delAssistAccount(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    std::string uid = parent->value("uid", "");
    nlohmann::json* assist = ctx.store.parentByPhone(ctx.textOr("assist_phone"));
    // An unknown phone and an account belonging to someone else get the same refusal.
    if (!assist || assist->value("main_uid", "") != uid)
        return refused("没有该辅助帐号");
    // The uid is read as the argument before removeParent changes the list; assist is not used
    // afterwards.
    ctx.store.removeParent(assist->value("uid", ""));
    return accepted("删除成功");
}

nlohmann::json uploadImage(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // A missing or empty upload is refused before type is looked at.
    if (!ctx.image || ctx.image->empty())
        return refused("没有收到图片");
    std::string type = ctx.textOr("type");
    nlohmann::json* owner = nullptr;
    std::string ownerKey;
    // Type "0" sets a bound child's image and needs the major account; "1" sets the caller's own;
    // any other type is refused.
    if (type == "0") {
        if (!ctx.store.isMajor(*parent))
            return refused("亲，你无权修改孩子图像！");
        std::string childId = ctx.textOr("student_img_id");
        auto children = ctx.store.childrenOf(*parent);
        if (std::find(children.begin(), children.end(), childId) == children.end())
            return refused("找不到该孩子");
        owner = ctx.store.student(childId);
        // The store key names the owner, e.g. child 12 gives "child_12", parent uid 7 gives
        // "parent_7".
        ownerKey = "child_" + childId;
    } else if (type == "1") {
        owner = parent;
        ownerKey = "parent_" + parent->value("uid", "");
    } else {
        return refused("参数错误");
    }
    // Only decodable PNG or JPEG within the app's image limits is kept.
    switch (ctx.imageVerdict.value_or(ImageCheck::check(*ctx.image))) {
    case ImageCheck::Verdict::Accepted:
        break;
    case ImageCheck::Verdict::TooLarge:
        return refused("图片太大");
    case ImageCheck::Verdict::NotAnImage:
        return refused("图片格式不正确");
    }
    // An unset storeImage and a failed save both give an empty name, which is refused and leaves
    // the owner's image unchanged.
    std::string name = ctx.storeImage ? ctx.storeImage(ownerKey, *ctx.image) : std::string();
    if (name.empty())
        return refused("图片保存失败");
    (*owner)["img"] = name;
    auto reply = accepted("上传成功");
    // The reply carries the URL form of the stored name.
    reply["img"] = ctx.imageUrl(name);
    return reply;
}

} // namespace

// Registers the personal tab's handlers under the command names the app sends.
void addFamilyCommands(CommandTable& table)
{
    table["me"] = me;
    table["unbind_student"] = unbindStudent;
    table["select_student"] = selectStudent;
    table["mod_student_number"] = modStudentNumber;
    table["mod_genearch_info"] = modGenearchInfo;
    table["upload_img"] = uploadImage;
    table["get_assist_list"] = assistList;
    table["add_assist_account"] = addAssistAccount;
    table["del_assist_account"] = delAssistAccount;
}

} // namespace standin
