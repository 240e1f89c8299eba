#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf {

class UIImage;
class UIViewController;

enum class ShareTarget { WechatSession,
    WechatTimeline,
    TencentWeibo,
    QQ,
    Qzone,
    SinaWeibo,
    Email };

// What one target would send.
struct ShareContent {
    std::string title;
    std::string url;
    std::string imageURL;
};

// The outcome of a share. 200 shared, 5052 cancelled; a target that cannot be reached
// answers kShareNotShared.
struct ShareResponse {
    static constexpr int kShareSuccess = 200;
    static constexpr int kShareCancelled = 5052;
    static constexpr int kShareNotShared = 5050;
    int responseCode { kShareNotShared };
    std::optional<ShareTarget> target;
};

// Hears how a share ended. Held weakly.
class ShareSheetDelegate {
public:
    virtual ~ShareSheetDelegate() = default;
    virtual void shareSheetDidFinish(const ShareResponse& response) { }
};

// The social share sheet: a sheet of the targets over a screen. No social service can be
// reached from this platform, so a chosen target says in an alert that nothing was shared and
// reports kShareNotShared; nothing leaves the machine.
class ShareSheet {
public:
    static ShareSheet& shared();

    void setAppKey(const std::string& key) { m_appKey = key; }
    bool hasAppKey() const { return !m_appKey.empty(); }
    // Per-target content, kept until changed.
    ShareContent& content(ShareTarget target) { return m_contents[target]; }
    void resetContents() { m_contents.clear(); }

    void present(UIViewController& over, const std::string& appKey, const std::string& shareText,
        std::shared_ptr<UIImage> shareImage, const std::vector<ShareTarget>& targets,
        std::weak_ptr<ShareSheetDelegate> delegate);
    // Incoming addresses from the services; none is ever ours.
    bool handleOpenURL(const std::string& url) const { return false; }

    // The targets of the last sheet, in order, and its text.
    const std::vector<ShareTarget>& presentedTargets() const { return m_targets; }
    const std::string& presentedText() const { return m_text; }

    static std::string nameOf(ShareTarget target);

private:
    class Presentation;
    std::string m_appKey;
    std::map<ShareTarget, ShareContent> m_contents;
    std::vector<ShareTarget> m_targets;
    std::string m_text;
};

} // namespace sf
