/*
 * Checks how an input field cleans and limits its text, and how focus, caret, placeholder and
 * callbacks follow the events sent to it. The first tests call the field directly in a bare world,
 * with no canvas or pointer. The later ones build a field with a label and a placeholder and reach
 * it through the event system: a tap gives it focus, typed text then goes to it, and a submit, a
 * press elsewhere or hiding it ends the edit. Two lists collect the callback values so that their
 * order and number can be compared.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace uitest {
namespace {

// The limit counts code points, but text is kept or dropped in whole on-screen characters. A flag
// is two code points: after "ab" it needs a limit of 4, and with 3 it goes entirely, not by half.
// The joined emoji is three, so "a" plus the emoji needs 4 as well.
TEST(InputFieldText, LimitCountsCharactersAndBadTextIsDropped) {
    struct Case {
        const char* what;
        int limit;
        std::string before, typed, after;
    };
    const Case cases[] = {
        {"cut at the limit", 5, "", "abcdefg", "abcde"},
        {"no limit", 0, "ab", "cdefghijkl", "abcdefghijkl"},
        {"two-byte characters", 3, "", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
         "\xC3\x84\xC3\x96\xC3\x9C"},
        {"three-byte characters", 4, "ab", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         "ab\xE6\x97\xA5\xE6\x9C\xAC"},
        {"four-byte characters", 2, "", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"already full", 2, "ab", "c", "ab"},
        {"line breaks and tabs", 0, "", "a\nb\tc\r", "abc"},
        {"a lone lead byte", 0, "x", "\xC3", "x"},
        {"a lone continuation byte", 0, "",
         "a\x80"
         "b",
         "ab"},
        {"an overlong slash", 0, "", "\xC0\xAF", ""},
        {"a surrogate", 0, "", "\xED\xA0\x80", ""},
        {"past U+10FFFF", 0, "", "\xF4\x90\x80\x80", ""},
        // Regional indicators F and R make one flag; it is kept or dropped whole.
        {"a flag past the limit", 3, "ab", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "ab"},
        {"a flag that fits", 4, "ab", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
         "ab\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},
        // Two faces joined by U+200D are one character on screen.
        {"a joined emoji past the limit", 3, "a", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
         "a"},
        {"malformed bytes do not use the limit", 2, "",
         "\xFF\xFE"
         "abc",
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::World world;
        auto* field = world.createObject("field").addComponent<platform::InputField>();
        field->characterLimit = c.limit;
        field->text = c.before;
        field->insertText(c.typed);
        EXPECT_EQ(field->text, c.after);
        // Without this the text would already equal the expected one, and a setText that did
        // nothing would pass.
        field->text.clear();
        field->setText(c.before + c.typed);  // the same rules for a whole new text
        EXPECT_EQ(field->text, c.after);
    }
}

// insertText never gives up text the field already holds, so the mark, a fourth code point, is
// refused. setText has no earlier text to protect: it sees c and its mark as one character taking
// places 3 and 4, and leaves out both.
TEST(InputFieldText, AMarkTypedIntoAFullFieldIsDroppedNotTheLetterBeforeIt) {
    platform::World world;
    auto* field = world.createObject("field").addComponent<platform::InputField>();
    field->characterLimit = 3;
    field->insertText("abc");
    field->insertText("\xCC\x81");  // a combining acute accent: it would join the c
    EXPECT_EQ(field->text, "abc");
    field->setText("abc\xCC\x81");  // a whole text is cut before the accented c
    EXPECT_EQ(field->text, "ab");
}

// The string is seven bytes but three characters of one, two and four bytes, and each backspace
// takes one of them. The fourth call finds an empty field and must change nothing.
TEST(InputFieldText, BackspaceRemovesWholeCharacters) {
    platform::World world;
    auto* field = world.createObject("field").addComponent<platform::InputField>();
    field->setText("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::utf8Length(field->text), 3u);
    field->backspace();
    EXPECT_EQ(field->text, "a\xC3\xA9");
    field->backspace();
    EXPECT_EQ(field->text, "a");
    field->backspace();
    field->backspace();
    EXPECT_EQ(field->text, "");
}

// A 400 x 80 field around the screen centre (960, 540), covered entirely by its label and
// placeholder. Members are built in the order they are declared, so object has to stay above the
// children that name it as their parent.
class InputFieldTest : public UiFixture {
  protected:
    GameObject& object = centred("nameField", canvasObject, {400, 80});
    platform::InputField& field = *object.addComponent<platform::InputField>();
    platform::Text& label = *centred("Text", object, {400, 80}).addComponent<platform::Text>();
    platform::Text& hint =
        *centred("Placeholder", object, {400, 80}).addComponent<platform::Text>();
    GameObject& elsewhere = centred("elsewhere", canvasObject, {100, 100}, {0, 300});
    std::vector<std::string> changes, ends;

    InputFieldTest() {
        // The label and placeholder lie over the whole field, so their images are made to let
        // presses through to it.
        for (GameObject* o : object.children())
            o->getComponent<platform::Image>()->raycastTarget = false;
        field.textComponent = &label;
        field.placeholder = &hint;
        field.characterLimit = 12;
        field.onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        field.onEndEdit = [this](const std::string& t) { ends.push_back(t); };
        record(elsewhere);
        world.runFrame(0);
    }
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldAndShowsInItsLabel) {
    auto& es = eventSystem();
    // Nothing has focus yet, so this text must vanish; the list of changes checked below would
    // otherwise start with it.
    es.textInput("ignored");
    EXPECT_FALSE(es.wantsTextInput());
    EXPECT_TRUE(hint.gameObject().activeSelf());

    tap({960, 540});
    ASSERT_TRUE(field.focused());
    EXPECT_TRUE(es.wantsTextInput());
    EXPECT_EQ(label.text, "|") << "a focused empty field shows its caret";
    EXPECT_FALSE(hint.gameObject().activeSelf()) << "in place of the placeholder";
    es.textInput("Al");
    es.textInput("ex");
    world.runFrame(0);
    EXPECT_EQ(label.text, "Alex|");
    EXPECT_EQ(field.text, "Alex") << "the caret is never part of the text";
    EXPECT_FALSE(hint.gameObject().activeSelf()) << "the placeholder is hidden while there is text";
    es.backspace();
    es.submit();
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(es.wantsTextInput());
    EXPECT_EQ(label.text, "Ale") << "no caret once the edit ends";
    EXPECT_EQ(changes, (std::vector<std::string>{"Al", "Alex", "Ale"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ale"}));

    field.setText("");
    EXPECT_TRUE(hint.gameObject().activeSelf()) << "shown again once empty";
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditBeforeItsTargetReacts) {
    // Writes into the same list as the recorder on the other element, which is what lets one
    // comparison prove that the edit ends before the press is delivered.
    field.onEndEdit = [this](const std::string& t) { events.push_back("end:" + t); };
    tap({960, 540});
    eventSystem().textInput("Kim");
    eventSystem().pointerDown(world, 0, {960, 540});  // on the field itself: still editing
    EXPECT_TRUE(field.focused());
    eventSystem().pointerUp(world, 0, {960, 540});
    tap({960, 840});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(events, (std::vector<std::string>{"end:Kim", "down:elsewhere", "up:elsewhere",
                                                "click:elsewhere"}));
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    tap({960, 540});
    eventSystem().textInput("Sam");
    object.setActive(false);
    // No frame runs after the hiding: the edit has to end within setActive itself, reporting its
    // text once.
    EXPECT_FALSE(eventSystem().wantsTextInput());
    EXPECT_EQ(ends, (std::vector<std::string>{"Sam"}));
}

// Assigning the member bypasses setText, so the label and placeholder only have to catch up when a
// frame runs. The field has no focus here, hence no caret in the label.
TEST_F(InputFieldTest, TextWrittenDirectlyShowsAfterTheNextFrame) {
    field.text = "Jo";
    world.runFrame(0);
    EXPECT_EQ(label.text, "Jo");
    EXPECT_FALSE(hint.gameObject().activeSelf());
}

}  // namespace
}  // namespace uitest
