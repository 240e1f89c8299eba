/*
 * Builds the JSON picture of the screen that the header describes. view() walks a view and its
 * subviews depth first, and gives each one a frame in the root's coordinates. alerts() and hud()
 * read the shared alert list and the shared progress overlay. screen() joins these with the
 * navigation titles and selected tab read from the root's controllers. One ViewFinder is built for
 * each dump and passed down the recursion to decide "onScreen" for every view.
 */
#include "ui/driver/ViewTreeDump.h"

#include "ui/controls/UIControl.h"
#include "ui/driver/ControllerState.h"
#include "ui/driver/ViewContent.h"
#include "ui/driver/ViewFinder.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

using Json = ViewTreeDump::Json;

Json rectJson(const CGRect& rect)
{
    return { { "x", rect.origin.x }, { "y", rect.origin.y }, { "width", rect.size.width }, { "height", rect.size.height } };
}

Json colorJson(const UIColor& color)
{
    // A clear colour becomes JSON null rather than a hex string.
    if (color.isClear())
        return nullptr;
    return color.hex6();
}

template <typename T>
void putIfSet(Json& json, const char* key, const std::optional<T>& value)
{
    if (value)
        json[key] = *value;
}

Json viewJson(const UIView& view, const UIView& root, const ViewFinder& finder)
{
    // The root reports its own frame, and every other view converts its bounds into the root, so
    // the offsets of nested views add up in the result.
    CGRect frame = &view == &root ? view.frame() : view.convertRectToView(view.bounds(), &root);
    Json json;
    json["class"] = view.className();
    json["frame"] = rectJson(frame);
    json["hidden"] = view.isHidden();
    // The finder built in view() is shared by every level, so all views are judged against the
    // same root.
    json["onScreen"] = finder.visibleRect(view).has_value();
    json["alpha"] = view.alpha();
    json["background"] = colorJson(view.backgroundColor());
    json["tag"] = view.tag();
    if (auto* control = dynamic_cast<const UIControl*>(&view)) {
        json["enabled"] = control->isEnabled();
        json["selected"] = control->isSelected();
    }
    // Only views that take key input get "focused"; other views leave the key out.
    if (dynamic_cast<const UIKeyInput*>(&view))
        json["focused"] = view.isFirstResponder();

    // Content keys appear only when the view's class supplies them, so a plain view has none of
    // them.
    ViewContent content = ViewContent::of(view);
    putIfSet(json, "text", content.text);
    putIfSet(json, "title", content.title);
    putIfSet(json, "placeholder", content.placeholder);
    if (content.textColor)
        json["textColor"] = content.textColor->hex6();
    putIfSet(json, "fontSize", content.fontSize);
    putIfSet(json, "image", content.imageName);
    putIfSet(json, "backgroundImage", content.backgroundImageName);

    Json children = Json::array();
    for (const auto& child : view.subviews())
        children.push_back(viewJson(*child, root, finder));
    json["children"] = std::move(children);
    return json;
}

} // namespace

Json ViewTreeDump::view(const UIView& view, UIView& root)
{
    // Layout runs first so that pending frame changes show in the dump.
    root.layoutIfNeeded();
    return viewJson(view, root, ViewFinder(root.sharedView()));
}

Json ViewTreeDump::alerts()
{
    Json list = Json::array();
    for (const auto& alert : AlertCenter::shared().alerts()) {
        list.push_back({
            { "style", alert.style == AlertRecord::Style::Alert ? "alert" : "actionSheet" },
            { "title", alert.title },
            { "message", alert.message },
            { "buttons", alert.buttons },
        });
    }
    return list;
}

Json ViewTreeDump::hud()
{
    const auto& overlay = ProgressHUD::shared();
    return { { "kind", progressHUDKindName(overlay.kind()) }, { "message", overlay.message() } };
}

Json ViewTreeDump::screen(UIView& root)
{
    ControllerState controllers = ControllerState::of(root);
    Json json;
    json["window"] = view(root, root);
    json["alerts"] = alerts();
    json["hud"] = hud();
    json["navigation"] = controllers.navigationTitles;
    // Without a selected tab the key is still written, as null.
    json["selectedTab"] = controllers.selectedTab ? Json(*controllers.selectedTab) : Json(nullptr);
    return json;
}

} // namespace sf
