// What text inputs take: valid UTF-8 without NUL, up to a cap, by typing, pasting or code.
#include <functional>

#include "InputFixture.h"
#include "ui/input/UIPasteboard.h"
#include "ui/input/UITextField.h"
#include "ui/input/UITextView.h"

namespace sf::test {
namespace {

// Every expected result for a rejected byte sequence below is built from this three-byte sequence,
// one copy per rejected byte.
const std::string kReplacement = "\xef\xbf\xbd"; // U+FFFD

// Fixture that gives each test the routes by which text reaches a field or a text view.
class InputAcceptedTextTest : public InputFixture {
protected:
    // Each way text gets into an input, as (input text, what it now holds).
    struct Entry {
        const char* name;
        // Each lambda builds a fresh input, so no case sees text left by another, and returns the
        // input's text() after entry.
        std::function<std::string(const std::string&)> enter;
    };
    // The routes differ in granularity. "field typed" splits the string with
    // UIKeyInput::characters and inserts one character at a time. The "pasted" routes insert the
    // whole string in one call. The "set" routes go through setText. The text view has no typed
    // route.
    std::vector<Entry> entries()
    {
        return {
            { "field typed", [](const std::string& s) { UITextField f; for (auto& c : UIKeyInput::characters(s)) f.insertText(c); return f.text(); } },
            { "field pasted", [](const std::string& s) { UITextField f; f.insertText(s); return f.text(); } },
            { "field set", [](const std::string& s) { UITextField f; f.setText(s); return f.text(); } },
            { "view pasted", [](const std::string& s) { UITextView v; v.insertText(s); return v.text(); } },
            { "view set", [](const std::string& s) { UITextView v; v.setText(s); return v.text(); } },
        };
    }
};

// Every case runs through all five routes, so typing, pasting and setting must agree byte for
// byte.
TEST_F(InputAcceptedTextTest, NulIsDroppedAndBrokenBytesBecomeReplacementCharacters)
{
    // given is what goes in; held is what the input must hold afterwards.
    const struct {
        std::string given;
        std::string held;
    } cases[] = {
        { std::string("13800\0"
                      "138000",
              12),
            "13800138000" },
        { "ab\xff"
          "c",
            "ab" + kReplacement + "c" },
        { "\xe6\xb8", kReplacement + kReplacement }, // a character cut short
        { "\xc0\xaf", kReplacement + kReplacement }, // an overlong "/"
        { "\xed\xa0\x80", kReplacement + kReplacement + kReplacement }, // a lone surrogate
        { "温馨提示 ok", "温馨提示 ok" },
    };
    // Both loops are nested so a failure message names the route and the input that broke.
    for (const auto& entry : entries()) {
        for (const auto& c : cases)
            EXPECT_EQ(entry.enter(c.given), c.held) << entry.name << ": " << c.given;
    }
}

TEST_F(InputAcceptedTextTest, OneInputHoldsAtMostTheCap)
{
    // The characters alternate between "7" at even i (one byte) and "温" at odd i (three bytes).
    // That makes 10000 characters but 20000 bytes. The cap is therefore checked in characters, and
    // the cut must fall on a character boundary.
    std::string tenThousand;
    for (int i = 0; i < 10000; ++i)
        tenThousand += i % 2 ? "温" : "7";
    for (const auto& entry : entries()) {
        std::string held = entry.enter(tenThousand);
        EXPECT_EQ(UIKeyInput::characterCount(held), UIKeyInput::kMaxCharacters) << entry.name;
        // byteOffset gives the byte position where the cap-th character ends. The held text must
        // be exactly that leading prefix, with nothing dropped from the middle and no partial
        // character at the end.
        EXPECT_EQ(held, tenThousand.substr(0, UIKeyInput::byteOffset(tenThousand, UIKeyInput::kMaxCharacters))) << entry.name;
    }
}

TEST_F(InputAcceptedTextTest, FullFieldStillDeletesAndTakesAgain)
{
    UITextField field;
    // For ASCII, byte size equals character count. The assertion therefore needs the cap to be at
    // most 300, so that this insert fills the field.
    field.insertText(std::string(300, 'x'));
    ASSERT_EQ(field.text().size(), UIKeyInput::kMaxCharacters);
    // A full field takes nothing more, so the last character is still an x.
    field.insertText("y");
    EXPECT_EQ(field.text().back(), 'x');
    // One delete frees one slot, and only the first "温" of the two fits. The caret must then equal
    // kMaxCharacters, which shows it counts characters: a byte index would be cap - 1 + 3.
    field.deleteBackward();
    field.insertText("温温");
    EXPECT_EQ(field.text(), std::string(UIKeyInput::kMaxCharacters - 1, 'x') + "温");
    EXPECT_EQ(field.caretIndex(), UIKeyInput::kMaxCharacters);
}

TEST_F(InputAcceptedTextTest, ControlCharactersNeverEnterAOneLineField)
{
    // NUL is built with std::string(1, '\0') because a "\0" literal would give an empty
    // std::string.
    std::vector<std::pair<std::string, std::string>> controls {
        { "NUL", std::string(1, '\0') },
        { "BEL", "\a" },
        { "TAB", "\t" },
        { "LF", "\n" },
        { "CR", "\r" },
        { "ESC", "\x1b" },
        { "US", "\x1f" },
        { "DEL", "\x7f" },
        { "NEL", "\xc2\x85" },
        { "CSI", "\xc2\x9b" },
    };
    // U+202A to U+202E and U+2066 to U+2069.
    for (unsigned last : { 0xaau, 0xabu, 0xacu, 0xadu, 0xaeu })
        controls.push_back({ "bidi 202x", std::string("\xe2\x80") + static_cast<char>(last) });
    // U+2066 to U+2069 encode as E2 81 A6 to A9. The middle byte is 0x81 here rather than 0x80
    // because these code points lie in the next 64-code-point block.
    for (unsigned last : { 0xa6u, 0xa7u, 0xa8u, 0xa9u })
        controls.push_back({ "bidi 206x", std::string("\xe2\x81") + static_cast<char>(last) });

    // The field goes under root, which is the view ctx was pointed at, so ctx.retype and the key
    // presses can reach it.
    auto field = std::make_shared<UITextField>(CGRect { 10, 100, 300, 30 });
    root->addSubview(field);
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        std::string text = "1";
        // The control appears once alone and then twice in a row, for example "1", BEL, "2", BEL,
        // BEL, "3". Adjacent controls must all go, leaving "123".
        text.append(control).append("2").append(control).append(control).append("3");
        ctx.retype(*field, text);
        EXPECT_EQ(field->text(), "123") << "typed";
        UIPasteboard::generalPasteboard().setString(text);
        ctx.key(ScreenContext::Key::SelectAll);
        // Select-all before paste replaces the typed "123". A paste that appended would give
        // "123123".
        ctx.key(ScreenContext::Key::Paste);
        EXPECT_EQ(field->text(), "123") << "pasted";
        field->setText(text);
        EXPECT_EQ(field->text(), "123") << "set";
    }
    // The general pasteboard is shared, so it is emptied to keep this text out of later tests.
    UIPasteboard::generalPasteboard().setString("");
    // The characters next to a dropped one are never joined into another: no U+202E here.
    field->setText("\xe2\a\x80\xae");
    // E2 is a lead byte left unfinished, BEL is dropped, and 80 and AE are stray continuation
    // bytes. The result is three replacements.
    EXPECT_EQ(field->text(), kReplacement + kReplacement + kReplacement);
    // Neighbouring marks that are no controls stay.
    const std::string marks = "a\xe2\x80\x8e\xe2\x80\x8f"
                              "b\xe2\x80\xaf"
                              "c";
    // These marks share the E2 80 prefix with the dropped U+202A to U+202E. They must survive, so
    // filtering goes by exact code point, not by lead bytes.
    field->setText(marks);
    EXPECT_EQ(field->text(), marks);
    // A text view keeps its lines.
    UITextView view;
    // The same LF that a one-line field drops stays in a text view.
    view.insertText("a\nb");
    EXPECT_EQ(view.text(), "a\nb");
}

TEST_F(InputAcceptedTextTest, FieldLimitCutsTypingPastingAndSetting)
{
    auto field = std::make_shared<UITextField>(CGRect { 10, 100, 300, 30 });
    root->addSubview(field);
    field->setText("1234567");
    // Lowering the limit trims text already present, from seven characters down to five.
    field->setMaxCharacters(5);
    EXPECT_EQ(field->text(), "12345") << "a lower limit cuts what is there";
    // The BEL is dropped before the limit is counted, so the seven digits are cut to their first
    // five.
    ctx.retype(*field, "\a9876543");
    EXPECT_EQ(field->text(), "98765");
    ctx.key(ScreenContext::Key::Home);
    // Home puts the caret at the start and Delete removes the character after it. That leaves
    // "8765" and one free slot.
    ctx.key(ScreenContext::Key::Delete);
    UIPasteboard::generalPasteboard().setString(std::string(1 << 20, '7'));
    // Of 1 << 20 (1048576) sevens, only one fits. It goes in at the caret, giving "78765".
    ctx.key(ScreenContext::Key::Paste);
    EXPECT_EQ(field->text(), "78765") << "a paste fills only the room left";
    UIPasteboard::generalPasteboard().setString("");
    field->setText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    // A requested limit above the global cap is clamped to kMaxCharacters.
    field->setMaxCharacters(100000);
    EXPECT_EQ(field->maxCharacters(), UIKeyInput::kMaxCharacters);
}

// A delegate that rewrites the text while it is asked must not leave the caret behind.
class RewritingDelegate : public UITextFieldDelegate {
public:
    // On "#" the delegate replaces the whole text with one character. It still returns true, so
    // the insertion then proceeds against the rewritten text.
    bool shouldChangeCharactersInRange(UITextField& field, NSRange, const std::string& replacement) override
    {
        if (replacement == "#")
            field.setText("温");
        return true;
    }
};

// After "温馨提示" the caret is at character 4. Inserting "#" sets the text to "温", and the "#" must
// land at the new end, giving "温#". A caret left at 4 would point past it. Adding "a" and deleting
// twice leaves "温". Two more deletes empty the field, the second on empty text.
TEST_F(InputAcceptedTextTest, CaretStaysRightWhenTheDelegateSetsTheText)
{
    auto field = std::make_shared<UITextField>();
    auto delegate = std::make_shared<RewritingDelegate>();
    field->setDelegate(delegate);
    field->insertText("温馨提示");
    field->insertText("#");
    EXPECT_EQ(field->text(), "温#");
    field->insertText("a");
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "温");
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
}

} // namespace
} // namespace sf::test
