/*
 * Shows an action sheet with one button per share target, in the order of targets, so a pressed
 * index maps straight back to a target. A Presentation keeps itself alive through its self field
 * until a button is pressed, then answers the delegate. Cancel or an out-of-range index reports
 * cancelled; any target reports not shared and shows an alert naming it.
 */
#include "ui/overlays/ShareSheet.h"

#include "ui/controllers/UIViewController.h"
#include "ui/overlays/UIActionSheet.h"
#include "ui/overlays/UIAlertView.h"

namespace sf {

// One shown sheet: hears its button and answers the delegate. The action sheet holds it
// weakly, so the presentation keeps itself until a button is pressed.
class ShareSheet::Presentation : public UIActionSheetDelegate, public std::enable_shared_from_this<Presentation> {
public:
    std::vector<ShareTarget> targets;
    std::weak_ptr<ShareSheetDelegate> delegate;
    std::shared_ptr<Presentation> self;

    void clickedButtonAtIndex(UIActionSheet& sheet, int index) override
    {
        // Moving self out releases the self-reference; keep holds the presentation until this call
        // returns.
        auto keep = std::move(self);
        ShareResponse response;
        if (index == sheet.cancelButtonIndex() || index < 0 || index >= static_cast<int>(targets.size())) {
            response.responseCode = ShareResponse::kShareCancelled;
        } else {
            response.target = targets[static_cast<std::size_t>(index)];
            response.responseCode = ShareResponse::kShareNotShared;
            auto alert = std::make_shared<UIAlertView>("未分享",
                nameOf(*response.target) + "无法从本机连接，没有分享任何内容。", nullptr, "好", std::vector<std::string> {});
            alert->show();
        }
        // The delegate is weak; if it is gone, no answer is sent.
        if (auto listener = delegate.lock())
            listener->shareSheetDidFinish(response);
    }
};

ShareSheet& ShareSheet::shared()
{
    static ShareSheet sheet;
    return sheet;
}

// Display names for the sheet's buttons and the alert text.
std::string ShareSheet::nameOf(ShareTarget target)
{
    switch (target) {
    case ShareTarget::WechatSession:
        return "微信好友";
    case ShareTarget::WechatTimeline:
        return "微信朋友圈";
    case ShareTarget::TencentWeibo:
        return "腾讯微博";
    case ShareTarget::QQ:
        return "QQ";
    case ShareTarget::Qzone:
        return "QQ空间";
    case ShareTarget::SinaWeibo:
        return "新浪微博";
    case ShareTarget::Email:
        return "邮件";
    }
    // Values outside the enum give an empty name.
    return {};
}

void ShareSheet::present(UIViewController& over, const std::string& appKey, const std::string& shareText,
    std::shared_ptr<UIImage>, const std::vector<ShareTarget>& targets,
    std::weak_ptr<ShareSheetDelegate> delegate)
{
    // The last request's key, targets and text stay on the singleton.
    m_appKey = appKey;
    m_targets = targets;
    m_text = shareText;
    auto presentation = std::make_shared<Presentation>();
    presentation->targets = targets;
    presentation->delegate = std::move(delegate);
    presentation->self = presentation;
    std::vector<std::string> names;
    names.reserve(targets.size());
    for (auto target : targets)
        names.push_back(nameOf(target));
    // The sheet's title is the share text, or a default when that text is empty.
    auto sheet = std::make_shared<UIActionSheet>(shareText.empty() ? "分享到" : shareText, presentation, "取消", "", names);
    sheet->showInView(*over.view());
}

} // namespace sf
