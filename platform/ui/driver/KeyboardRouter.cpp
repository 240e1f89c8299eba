/*
 * Turns desktop typing and named keys into edits on the current UIKeyInput. Each entry point first
 * asks heldInFront, so a shown alert or the spinner swallows the input before any field is looked
 * up. Typed and pasted text pass through acceptedText, which keeps only digits unless the keyboard
 * is the default one. Tab needs no focused input: it lays out the root, gathers the focusable
 * inputs that are visible and reachable, orders them by position and moves the focus on.
 */
#include "ui/driver/KeyboardRouter.h"

#include <algorithm>
#include <vector>

#include "ui/driver/ViewFinder.h"
#include "ui/input/UIPasteboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

bool isDigit(const std::string& character)
{
    // One byte only, so a multibyte character from UIKeyInput::characters never counts as a digit.
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// A person can reach the input only when it and every view above it take touches.
bool takesTouches(const UIView& view)
{
    // Walks up the superview chain; one disabled ancestor anywhere makes the view unreachable.
    for (const UIView* current = &view; current; current = current->superview()) {
        if (!current->isUserInteractionEnabled())
            return false;
    }
    return true;
}

struct Candidate {
    std::shared_ptr<UIView> view;
    CGRect rect;
};

struct KeyName {
    const char* name;
    KeyboardRouter::Key key;
};

// Names match exactly and are case-sensitive; this order is also the order keyNames() lists them
// in.
constexpr KeyName kKeyNames[] = {
    { "Left", KeyboardRouter::Key::Left },
    { "Right", KeyboardRouter::Key::Right },
    { "Home", KeyboardRouter::Key::Home },
    { "End", KeyboardRouter::Key::End },
    { "Delete", KeyboardRouter::Key::Delete },
    { "BackSpace", KeyboardRouter::Key::Backspace },
    { "Return", KeyboardRouter::Key::Return },
    { "Tab", KeyboardRouter::Key::Tab },
    { "Escape", KeyboardRouter::Key::Escape },
    { "ctrl+a", KeyboardRouter::Key::SelectAll },
    { "ctrl+c", KeyboardRouter::Key::Copy },
    { "ctrl+x", KeyboardRouter::Key::Cut },
    { "ctrl+v", KeyboardRouter::Key::Paste },
};

} // namespace

std::string KeyboardRouter::acceptedText(UIKeyboardType type, const std::string& text)
{
    // The letter keyboard stands for any keyboard a person may switch to, input methods included.
    if (type == UIKeyboardType::Default)
        return text;
    std::string accepted;
    // Filters whole characters, so "12a3" on a number pad becomes "123", and text with no digits
    // becomes empty.
    for (const auto& character : UIKeyInput::characters(text)) {
        if (isDigit(character))
            accepted += character;
    }
    return accepted;
}

std::optional<KeyboardRouter::Key> KeyboardRouter::keyNamed(std::string_view name)
{
    for (const auto& entry : kKeyNames) {
        if (name == entry.name)
            return entry.key;
    }
    return std::nullopt;
}

std::string KeyboardRouter::keyNames()
{
    std::string names;
    for (const auto& entry : kKeyNames)
        names += std::string(names.empty() ? "" : ", ") + entry.name;
    return names;
}

bool KeyboardRouter::heldInFront(const Key* key)
{
    auto& alerts = AlertCenter::shared();
    // An alert takes every key and all text, even those it does nothing with; only Return and
    // Escape press a button.
    if (alerts.hasAlert()) {
        if (key && *key == Key::Return)
            alerts.pressDefaultButton();
        else if (key && *key == Key::Escape)
            alerts.pressCancelButton();
        return true;
    }
    // The spinner swallows input silently; any other HUD kind lets keys through.
    return ProgressHUD::shared().kind() == ProgressHUD::Kind::Spinner;
}

bool KeyboardRouter::typeText(const std::string& text) const
{
    if (heldInFront(nullptr))
        return true;
    auto* input = UIKeyInput::current();
    if (!input)
        return false;
    std::string accepted = acceptedText(input->keyboardType(), text);
    // Reports true even when every character was filtered out, since a field did take the typing.
    if (!accepted.empty())
        input->insertText(accepted);
    return true;
}

bool KeyboardRouter::press(Key key) const
{
    if (heldInFront(&key))
        return true;
    // Handled before looking for an input, so Tab can focus a field when nothing has the focus
    // yet.
    if (key == Key::Tab)
        return focusNextInput();
    auto* input = UIKeyInput::current();
    if (!input)
        return false;
    switch (key) {
    case Key::Backspace:
        input->deleteBackward();
        break;
    case Key::Return:
        input->pressReturn();
        break;
    case Key::Escape:
        // Escape resigns whatever responder holds the focus, which may differ from the key input.
        if (auto responder = UIResponder::currentFirstResponder())
            responder->resignFirstResponder();
        break;
    case Key::Tab:
        break;
    default:
        return editAtCaret(*input, key);
    }
    return true;
}

bool KeyboardRouter::editAtCaret(UIKeyInput& input, Key key) const
{
    UIPasteboard& pasteboard = UIPasteboard::generalPasteboard();
    switch (key) {
    case Key::Left:
        input.moveCaret(UIKeyInput::CaretMove::Left);
        break;
    case Key::Right:
        input.moveCaret(UIKeyInput::CaretMove::Right);
        break;
    case Key::Home:
        input.moveCaret(UIKeyInput::CaretMove::Home);
        break;
    case Key::End:
        input.moveCaret(UIKeyInput::CaretMove::End);
        break;
    case Key::Delete:
        input.deleteForward();
        break;
    case Key::SelectAll:
        input.selectAll();
        break;
    case Key::Copy:
    case Key::Cut: {
        std::string selected = input.selectedText();
        // Copy and Cut with nothing selected report false and leave the pasteboard as it was.
        if (selected.empty())
            return false;
        pasteboard.setString(selected);
        if (key == Key::Cut)
            input.deleteBackward();
        break;
    }
    case Key::Paste: {
        // A paste goes in as far as the keyboard could have typed it.
        std::string accepted = acceptedText(input.keyboardType(), pasteboard.string());
        // An empty or fully filtered clipboard inserts nothing, but the key still counts as
        // handled.
        if (!accepted.empty())
            input.paste(accepted);
        break;
    }
    default:
        return false;
    }
    return true;
}

bool KeyboardRouter::focusNextInput() const
{
    if (!m_root)
        return false;
    // Lays out first so the rectangles used for ordering reflect the current frames.
    m_root->layoutIfNeeded();
    ViewFinder finder(m_root);
    std::vector<Candidate> inputs;
    for (const auto& view : finder.viewsInDrawingOrder()) {
        if (!dynamic_cast<UIKeyInput*>(view.get()) || !view->canBecomeFirstResponder() || !takesTouches(*view))
            continue;
        if (auto rect = finder.visibleRect(*view))
            inputs.push_back({ view, *rect });
    }
    if (inputs.empty())
        return false;
    // Stable sort: inputs at the same position keep their drawing order.
    std::stable_sort(inputs.begin(), inputs.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rect.minY() != b.rect.minY())
            return a.rect.minY() < b.rect.minY();
        return a.rect.minX() < b.rect.minX();
    });
    auto focused = UIResponder::currentFirstResponder();
    auto current = std::find_if(inputs.begin(), inputs.end(), [&](const Candidate& c) { return c.view == focused; });
    // Wraps around: with 3 inputs and the focus on index 2, next is (2 + 1) % 3 = 0; with no
    // focused input it starts at 0.
    std::size_t next = current == inputs.end() ? 0 : static_cast<std::size_t>(current - inputs.begin() + 1) % inputs.size();
    // Several inputs are tried in turn: one may refuse the focus (a delegate saying no).
    for (std::size_t tried = 0; tried < inputs.size(); ++tried) {
        const auto& view = inputs[(next + tried) % inputs.size()].view;
        // Coming back round to the focused input means every other one refused, so the focus
        // simply stays.
        if (view == focused)
            return true;
        if (view->becomeFirstResponder())
            return true;
    }
    return false;
}

} // namespace sf
