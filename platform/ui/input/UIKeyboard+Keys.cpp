// The keyboard's keys: the layout for each type and page, their frames, drawing and key presses.
#include "ui/controls/UIButton.h"
#include "ui/graphics/CGContext.h"
#include "ui/input/UIKeyboard.h"

namespace sf {

namespace {

const UIColor kFunctionKeyColor { 0.67, 0.70, 0.74 };
// Key titles double as identities: rebuild() and keyTapped() compare titles against these
// constants to tell function keys apart.
constexpr const char* kShift = "⇧";
constexpr const char* kDelete = "⌫";
constexpr const char* kSpace = "空格";
constexpr const char* kSymbols = "123";
constexpr const char* kLetters = "ABC";

// Makes one string per byte, which holds only for the single-byte ASCII rows passed here.
std::vector<std::string> splitLetters(const char* letters)
{
    std::vector<std::string> out;
    for (const char* p = letters; *p; ++p)
        out.emplace_back(1, *p);
    return out;
}

// Besides labelling the return key, this title is how rebuild() and keyTapped() recognise it.
const char* returnTitle(UIReturnKeyType type)
{
    return type == UIReturnKeyType::Done ? "完成" : "换行";
}

} // namespace

void UIKeyboard::rebuild(UIKeyboardType type, UIReturnKeyType returnType)
{
    // Shift and page changes clear m_built first, so that this early return does not skip them.
    if (m_built && type == m_type && returnType == m_returnType)
        return;
    // Switching keyboard type always starts again on the unshifted letters page.
    if (type != m_type) {
        m_page = Page::Letters;
        m_shift = false;
    }
    m_type = type;
    m_returnType = returnType;
    m_built = true;

    std::vector<std::vector<std::string>> titles;
    // Every type other than Default gets a 3×3 number pad plus a row of return, 0 and delete, with
    // no shift or page keys.
    if (type != UIKeyboardType::Default) {
        titles = { { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "9" }, { returnTitle(returnType), "0", kDelete } };
    } else if (m_page == Page::Letters) {
        titles = { splitLetters("qwertyuiop"), splitLetters("asdfghjkl"), splitLetters("zxcvbnm"),
            { kSymbols, kSpace, returnTitle(returnType) } };
        // The third letter row becomes shift, seven letters and delete: nine keys.
        titles[2].insert(titles[2].begin(), kShift);
        titles[2].push_back(kDelete);
        // Only single lowercase ASCII titles are raised; function and symbol keys stay as they
        // are.
        if (m_shift) {
            for (auto& row : titles)
                for (auto& t : row)
                    if (t.size() == 1 && t[0] >= 'a' && t[0] <= 'z')
                        t[0] = static_cast<char>(t[0] - 'a' + 'A');
        }
    } else {
        titles = { splitLetters("1234567890"), splitLetters("-/:;()$&@\""), splitLetters(".,?!'"),
            { kLetters, kSpace, returnTitle(returnType) } };
        titles[2].push_back(kDelete);
    }

    // Buttons of the old layout may be running their action right now (a page switch), so
    // they are dropped only at the next rebuild.
    m_retired.clear();
    for (auto& row : m_rows)
        for (auto& key : row) {
            key.button->removeFromSuperview();
            m_retired.push_back(key.button);
        }
    m_rows.clear();

    // index counts keys in row-major order, the same walk keyTapped() uses to find a key again.
    std::weak_ptr<UIKeyboard> weak = sharedFrom(this);
    std::size_t index = 0;
    for (auto& rowTitles : titles) {
        std::vector<Key> row;
        for (auto& title : rowTitles) {
            Key key;
            key.title = title;
            // Function keys keep an empty insert; the space key inserts " ".
            bool function = title == kShift || title == kDelete || title == kSymbols || title == kLetters
                || title == returnTitle(returnType);
            if (!function)
                key.insert = title == kSpace ? " " : title;
            key.button = std::make_shared<UIButton>(UIButtonType::Custom);
            key.button->setTitle(title, UIControlStateNormal);
            key.button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
            key.button->titleLabel().setFont(UIFont::systemFontOfSize(type == UIKeyboardType::Default ? 20 : 24));
            key.button->setBackgroundColor(function ? kFunctionKeyColor : UIColor::whiteColor());
            key.button->layer().setCornerRadius(5);
            key.button->addAction([weak, index](UIControl&) {
                if (auto self = weak.lock())
                    self->keyTapped(index);
            },
                UIControlEventTouchUpInside);
            addSubview(key.button);
            row.push_back(std::move(key));
            ++index;
        }
        m_rows.push_back(std::move(row));
    }
    // Keys get their frames at once, so a tap right after a page switch finds them.
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

void UIKeyboard::layoutSubviews()
{
    const CGFloat gap = 6;
    const CGFloat width = bounds().width();
    // Four rows and five gaps fill kHeight exactly.
    const CGFloat rowHeight = (kHeight - gap * 5) / 4;
    const bool letters = m_type == UIKeyboardType::Default;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        auto& row = m_rows[r];
        const auto count = static_cast<CGFloat>(row.size());
        CGFloat y = gap + static_cast<CGFloat>(r) * (rowHeight + gap);
        std::vector<CGFloat> weights(row.size(), 1);
        CGFloat unit = (width - gap * (count + 1)) / count;
        if (letters && r + 1 == m_rows.size()) {
            // A wide space bar between two function keys.
            weights = { 2, 6, 2 };
            // With width 375, unit = (375 − 24) / 10 = 35.1, which gives keys of 70.2, 210.6 and
            // 70.2 points; used = 12 + 351 = 363, so x starts at 6.
            unit = (width - gap * (count + 1)) / 10;
        } else if (letters) {
            // Letter keys keep one width on every row; the shift and delete keys are wider.
            unit = (width - gap * 11) / 10;
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i].title == kShift || row[i].title == kDelete)
                    weights[i] = 1.4;
        }
        CGFloat used = gap * (count - 1);
        for (CGFloat w : weights)
            used += w * unit;
        // Rows narrower than the view are centred.
        CGFloat x = (width - used) / 2;
        for (std::size_t i = 0; i < row.size(); ++i) {
            CGFloat w = weights[i] * unit;
            row[i].button->setFrame({ x, y, w, rowHeight });
            x += w + gap;
        }
    }
}

std::vector<std::string> UIKeyboard::keyTitles() const
{
    std::vector<std::string> out;
    for (auto& row : m_rows)
        for (auto& key : row)
            out.push_back(key.title);
    return out;
}

// Presses the first key whose title matches and returns false when no key has that title.
bool UIKeyboard::pressKey(const std::string& title)
{
    std::size_t index = 0;
    for (auto& row : m_rows)
        for (auto& key : row) {
            if (key.title == title) {
                keyTapped(index);
                return true;
            }
            ++index;
        }
    return false;
}

void UIKeyboard::keyTapped(std::size_t index)
{
    const Key* found = nullptr;
    std::size_t i = 0;
    for (auto& row : m_rows)
        for (auto& key : row)
            if (i++ == index)
                found = &key;
    if (!found)
        return;
    // These are copies because the rebuilds below replace m_rows, which would leave found
    // dangling.
    std::string title = found->title;
    std::string insert = found->insert;

    if (title == kShift) {
        m_shift = !m_shift;
        m_built = false;
        rebuild(m_type, m_returnType);
        return;
    }
    if (title == kSymbols || title == kLetters) {
        m_page = title == kSymbols ? Page::Symbols : Page::Letters;
        m_shift = false;
        m_built = false;
        rebuild(m_type, m_returnType);
        return;
    }
    auto* input = UIKeyInput::current();
    // Without a first responder, character, delete and return keys do nothing; shift and page keys
    // are handled above and still work.
    if (!input)
        return;
    if (title == kDelete) {
        input->deleteBackward();
    } else if (title == returnTitle(m_returnType) && insert.empty()) {
        input->pressReturn();
    } else {
        input->insertText(insert);
        // Shift lasts for a single character, after which the layout goes back to lowercase.
        if (m_shift) {
            m_shift = false;
            m_built = false;
            rebuild(m_type, m_returnType);
        }
    }
}

void UIKeyboard::drawRect(CGContext& context, const CGRect& rect)
{
    // A hairline along the top edge separates the keys from the screen above.
    context.setFillColor(kFunctionKeyColor);
    // A 0.5-point strip drawn in the function-key colour.
    context.fillRect({ 0, 0, bounds().width(), 0.5 });
}

} // namespace sf
