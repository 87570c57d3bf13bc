/*
 * Loads small QML pages with text fields, a search field, radio buttons and a checkbox, drives
 * them with simulated clicks and keys, and checks what they show and report. Where a control
 * reports something, the page plays its owner: handlers record the signals in root properties,
 * which the tests read back through prop(). Items are found by objectName, and harness.settle()
 * lets pending updates run before some of the checks. The radio and the checkbox do not change
 * their own value; they report a tap, and the page decides whether to follow it.
 */
#include "controls_fixture.h"
#include "testing/qml_harness/accessible_texts.h"
#include "testing/qml_harness/accessible_tree.h"

#include <QJSValue>

namespace tervane::testing {
namespace {

// Page shared by the tests that call loadField(). `edits` gets a new array through concat because
// changing an array in place does not emit a QML property's change signal. It keeps the whole
// history of reported texts in order.
constexpr auto fieldPage = R"(
Item {
    id: root
    property var edits: []
    property string submittedText: ""
    property int suffixTaps: 0
    width: 320; height: 400
    DefaultTextField {
        objectName: "field"
        width: 300
        label: "Login"
        hintText: "Your login"
        onEdited: (text) => root.edits = root.edits.concat([text])
        onSubmitted: (text) => root.submittedText = text
        onSuffixTapped: root.suffixTaps++
    }
})";

// Fixture for tests centred on one DefaultTextField. A test that needs another page loads it
// itself and sets `root` and `field`, since edits() and typeInto() read through those pointers.
class TextFieldTest : public ControlsTest {
protected:
    QQuickItem *field = nullptr;
    QQuickItem *root = nullptr;

    // Loads fieldPage, then writes the given properties onto the finished field, so they act as
    // later changes and not as initial values. The password test depends on the initial state and
    // therefore builds its own page.
    void loadField(const QVariantMap &fieldProperties = {})
    {
        root = load(fieldPage);
        ASSERT_NE(root, nullptr);
        field = item("field");
        // QVariantMap iterates in key order, not in the order written at the call: `maxLength` is
        // set before `maxLines`, and that before `showCounter`.
        for (auto it = fieldProperties.begin(); it != fieldProperties.end(); ++it)
            field->setProperty(it.key().toUtf8().constData(), it.value());
        harness.settle();
    }
    QStringList edits() { return prop<QVariant>(root, "edits").toStringList(); }
    // Clicks the input before typing so that the keys reach it. `inputItem` is looked up on each
    // call because a field has a one-line and a multi-line input, and the one in use can change.
    void typeInto(const QString &text)
    {
        harness.click(prop<QQuickItem *>(field, "inputItem"));
        harness.typeText(text);
    }
};

TEST_F(TextFieldTest, ErrorTextShowsTheErrorLineAndARedBorderUntilCleared)
{
    loadField();
    QQuickItem *box = item("fieldBox");
    EXPECT_FALSE(item("fieldError")->isVisible());
    // `border` is a grouped property, so its object is fetched first and the colour read from
    // that. 0xFF333842 is the border without an error.
    EXPECT_EQ(prop<QColor>(box->property("border").value<QObject *>(), "color").rgba(), 0xFF333842u);

    field->setProperty("errorText", QStringLiteral("Неверный логин"));
    harness.settle();
    EXPECT_TRUE(item("fieldError")->isVisible());
    EXPECT_EQ(prop<QString>(item("fieldError"), "text"), QStringLiteral("Неверный логин"));
    EXPECT_EQ(prop<QColor>(item("fieldError"), "color").rgba(), 0xFFEC3641u);
    EXPECT_EQ(prop<QColor>(box->property("border").value<QObject *>(), "color").rgba(), 0xFFEC3641u);

    field->setProperty("errorText", QString());
    harness.settle();
    EXPECT_FALSE(item("fieldError")->isVisible());
    EXPECT_EQ(prop<QColor>(box->property("border").value<QObject *>(), "color").rgba(), 0xFF333842u);
}

TEST_F(TextFieldTest, EditsAreReportedAfterFormattersAndTheLengthLimit)
{
    loadField({{"maxLength", 6}, {"maxLines", 1}});
    // The formatters are JavaScript functions in an array, so they are created in the page's
    // engine and passed on as a QJSValue inside a QVariant.
    QJSValue formatters = harness.engine().evaluate(QStringLiteral("[function (text) { return text.replace(/[^0-9]/g, '') }]"));
    field->setProperty("inputFormatters", QVariant::fromValue(formatters));
    // The formatter leaves 1234567 of these nine keys, and the limit of 6 drops the 7. The limit
    // counts formatted text: six raw keys would have left just 1234.
    typeInto(QStringLiteral("1a2b34567"));
    EXPECT_EQ(prop<QString>(field, "currentText"), QStringLiteral("123456"));
    ASSERT_FALSE(edits().isEmpty());
    EXPECT_EQ(edits().last(), QStringLiteral("123456"));
    // A rejected key reports nothing new.
    EXPECT_EQ(edits().count(QStringLiteral("1")), 1);

    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(prop<QString>(root, "submittedText"), QStringLiteral("123456"));

    // The owner's value replaces what the box shows, without being reported as an edit.
    const auto reported = edits().size();
    field->setProperty("text", QStringLiteral("42"));
    EXPECT_EQ(prop<QString>(field, "currentText"), QStringLiteral("42"));
    EXPECT_EQ(edits().size(), reported);
}

TEST_F(TextFieldTest, PasswordIsOneObscuredLineAndTheEyeTogglesIt)
{
    // Made as a password from the start, so obscured starts true.
    root = load(R"(
Item {
    id: root
    property int suffixTaps: 0
    property bool ownAction: false
    width: 320; height: 200
    DefaultTextField {
        objectName: "field"; width: 300; isPassword: true; maxLines: 5
        hasSuffixAction: root.ownAction
        onSuffixTapped: root.suffixTaps++
    }
})");
    ASSERT_NE(root, nullptr);
    field = item("field");
    // The password flag wins over the `maxLines: 5` set on the page.
    EXPECT_TRUE(prop<bool>(field, "singleLine"));
    EXPECT_TRUE(prop<bool>(field, "obscured"));
    EXPECT_EQ(prop<int>(item("fieldInput"), "echoMode"), 2); // TextInput.Password
    EXPECT_EQ(prop<QString>(item("fieldEyeIcon"), "path"), QStringLiteral("assets/icons/eye_off2.svg"));

    // The eye's margin is part of its tap area.
    harness.click(item("fieldEye"), QPointF(2, 2));
    EXPECT_FALSE(prop<bool>(field, "obscured"));
    EXPECT_EQ(prop<int>(item("fieldInput"), "echoMode"), 0);
    EXPECT_EQ(prop<QString>(item("fieldEyeIcon"), "path"), QStringLiteral("assets/icons/eye2.svg"));
    harness.click(item("fieldEye"));
    EXPECT_TRUE(prop<bool>(field, "obscured"));

    // With hasSuffixAction set, a tap on the eye goes to the page and leaves the obscuring alone.
    // A count of exactly 1 also shows that the two earlier taps, which toggled, were not reported.
    root->setProperty("ownAction", true);
    harness.click(item("fieldEye"));
    EXPECT_EQ(prop<int>(root, "suffixTaps"), 1);
    EXPECT_TRUE(prop<bool>(field, "obscured"));
    // Turning the password flag off later does not reset the obscured state.
    field->setProperty("isPassword", false);
    EXPECT_TRUE(prop<bool>(field, "obscured"));
}

// Assistive tools read hidden items too: only the input in use holds the text, so a password,
// given by the owner or typed, is in no other input, shown or hidden, and nowhere in the tree.
TEST_F(TextFieldTest, OnlyTheInputInUseHoldsTheTextSoNoHiddenInputGivesItAway)
{
    root = load(R"(
Item {
    width: 320; height: 300
    DefaultTextField { objectName: "password"; width: 300; label: "Password"; isPassword: true; text: "Given-pass-71" }
    DefaultTextField { objectName: "notes"; y: 120; width: 300; label: "Notes"; minLines: 3; text: "line one" }
})");
    ASSERT_NE(root, nullptr);
    field = item("password");
    // The click may put the cursor inside the given text, so End moves it behind the last
    // character before `-typed` is added.
    harness.click(prop<QQuickItem *>(field, "inputItem"));
    harness.keyClick(Qt::Key_End);
    harness.typeText(QStringLiteral("-typed"));
    const QString password = QStringLiteral("Given-pass-71-typed");
    ASSERT_EQ(prop<QString>(field, "currentText"), password);
    // Returns the texts of one field's inputs, one-line input first, multi-line second. Both
    // fields use the same inner object names, so a match is kept only if it lies inside the named
    // field.
    const auto inputsOf = [this](const char *name) {
        QQuickItem *owner = item(name);
        QStringList texts;
        for (const char *input : {"fieldInput", "fieldArea"}) {
            for (QQuickItem *found : harness.findAll(QString::fromLatin1(input))) {
                if (owner->isAncestorOf(found))
                    texts << prop<QString>(found, "text");
            }
        }
        return texts;
    };
    EXPECT_EQ(inputsOf("password"), QStringList({password, QString()})) << "the hidden multi-line input stays empty";
    EXPECT_EQ(inputsOf("notes"), QStringList({QString(), QStringLiteral("line one")}))
        << "the hidden one-line input stays empty";

    const tervane::testing::AccessibleTexts texts(&harness.window());
    // A walk that found nothing would pass the password check without proving anything; this count
    // and the `line one` lookup rule that out.
    EXPECT_GT(texts.objectCount(), 4);
    EXPECT_EQ(texts.holding(QStringLiteral("Given-pass")), QStringList()) << "hidden nodes included";
    EXPECT_FALSE(texts.holding(QStringLiteral("line one")).isEmpty()) << "the walk reads the inputs' texts";

    // A field that turns from several lines to one takes its text along and leaves none behind.
    item("notes")->setProperty("minLines", 0);
    harness.settle();
    // The list is ordered by input, so the text moving from second place to first means it changed
    // inputs.
    EXPECT_EQ(inputsOf("notes"), QStringList({QStringLiteral("line one"), QString()}));
}

// A desktop field is one line unless it asks for several: Tab then moves on instead of typing a
// tab character, and Return submits.
TEST_F(TextFieldTest, WithoutLinesAskedForTheFieldIsOneLineAndTabMovesOn)
{
    loadField();
    EXPECT_TRUE(prop<bool>(field, "singleLine"));
    EXPECT_FALSE(prop<bool>(field, "multilineKeyboard"));
    typeInto(QStringLiteral("a"));
    harness.keyClick(Qt::Key_Tab);
    // A typed tab character would have made this `a\t`.
    EXPECT_EQ(prop<QString>(field, "currentText"), QStringLiteral("a"));
}

TEST_F(TextFieldTest, AFieldOfSeveralLinesWrapsGrowsOnlyWithAutoHeightAndPassesTabOn)
{
    loadField({{"minLines", 2}});
    EXPECT_FALSE(prop<bool>(field, "singleLine"));
    EXPECT_TRUE(prop<bool>(field, "multilineKeyboard"));
    EXPECT_TRUE(item("fieldArea")->isVisible());
    const QString longText = QStringLiteral("Очень длинная заметка о прокси, которая не помещается в одну строку поля. ").repeated(3);
    field->setProperty("text", longText);
    harness.settle();
    // The text wraps to more than two lines, yet the box stays 44 high until autoHeight is turned
    // on.
    EXPECT_GT(prop<int>(item("fieldArea"), "lineCount"), 2);
    EXPECT_DOUBLE_EQ(item("fieldBox")->height(), 44);

    field->setProperty("autoHeight", true);
    harness.settle();
    EXPECT_GT(item("fieldBox")->height(), 60);

    // Return inserts a line break in a multi-line field, and submits in a "text" keyboard one.
    field->setProperty("text", QString());
    typeInto(QStringLiteral("a"));
    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(prop<QString>(field, "currentText"), QStringLiteral("a\n"));
    // Focus and text survive the change of keyboard type, so the second Return submits the `a` and
    // its line break without adding another break.
    field->setProperty("keyboardType", QStringLiteral("text"));
    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(prop<QString>(root, "submittedText"), QStringLiteral("a\n"));
}

TEST_F(TextFieldTest, CounterAndHintFollowTheText)
{
    loadField({{"maxLength", 10}, {"showCounter", true}, {"maxLines", 1}});
    EXPECT_TRUE(item("fieldHint")->property("active").toBool());
    EXPECT_EQ(prop<QString>(item("fieldCounter"), "text"), QStringLiteral("0/10"));
    typeInto(QStringLiteral("abc"));
    EXPECT_FALSE(item("fieldHint")->property("active").toBool());
    EXPECT_EQ(prop<QString>(item("fieldCounter"), "text"), QStringLiteral("3/10"));
}

TEST_F(ControlsTest, ATapOnThePageEndsEditingUnlessTheFieldSaysOtherwise)
{
    QQuickItem *root = load(R"(
Item {
    width: 320; height: 300
    DefaultTextField { objectName: "field"; width: 300; maxLines: 1 }
    SearchTextField { objectName: "search"; y: 100; width: 300 }
    Item { objectName: "page"; y: 200; width: 320; height: 100 }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *field = prop<QQuickItem *>(item("field"), "inputItem");
    QQuickItem *search = prop<QQuickItem *>(item("search"), "inputItem");
    harness.click(field);
    // Focus is asserted before the tap on the page, because a field that never had it would pass
    // the check for losing it.
    ASSERT_TRUE(field->hasActiveFocus());
    harness.click(item("page"));
    EXPECT_FALSE(field->hasActiveFocus());

    harness.click(search);
    ASSERT_TRUE(search->hasActiveFocus());
    harness.click(item("page"));
    EXPECT_TRUE(search->hasActiveFocus());
}

// Tab and Shift+Tab leave a field of several lines for its neighbours and type nothing.
TEST_F(ControlsTest, AFieldOfSeveralLinesPassesTabOn)
{
    QQuickItem *root = load(R"(
Column {
    width: 320; height: 400
    DefaultTextField { objectName: "before"; width: 300 }
    DefaultTextField { objectName: "notes"; width: 300; minLines: 5; autoHeight: true }
    DefaultTextField { objectName: "after"; width: 300 }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *notes = item("notes");
    harness.click(prop<QQuickItem *>(notes, "inputItem"));
    harness.typeText(QStringLiteral("x"));
    harness.keyClick(Qt::Key_Tab);
    EXPECT_TRUE(prop<bool>(item("after"), "inputFocused"));
    // Focus is on `after` here, so the first Shift+Tab returns to `notes` and a second one is
    // needed to reach `before`.
    harness.keyClick(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(prop<bool>(notes, "inputFocused"));
    harness.keyClick(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(prop<bool>(item("before"), "inputFocused"));
    EXPECT_EQ(prop<QString>(notes, "currentText"), QStringLiteral("x"));
}

// The page owns the text: `text` is bound to `query`, and edits are written back to it. The cross
// therefore empties the field through onCleared, which resets `query`, and hides again once the
// text is gone.
TEST_F(ControlsTest, SearchFieldShowsTheClearCrossWhileItHoldsText)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property int clears: 0
    property string query: ""
    function setLanguage(language) { L10n.language = language }
    width: 320; height: 100
    SearchTextField {
        objectName: "search"; width: 300
        text: root.query
        onEdited: (text) => root.query = text
        onCleared: { root.clears++; root.query = "" }
    }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *search = item("search");
    EXPECT_FALSE(item("fieldSuffix")->isVisible());
    harness.click(prop<QQuickItem *>(search, "inputItem"));
    harness.typeText(QStringLiteral("d"));
    ASSERT_TRUE(item("fieldSuffix")->isVisible());
    // Named for assistive tools in the language of the controls.
    EXPECT_EQ(accessibleName(item("fieldSuffixIcon")), QStringLiteral("Clear"));
    // A JavaScript function's untyped parameters are QVariants to Qt's meta-object system, so the
    // string is wrapped in one; a plain QString argument would not match the signature.
    QMetaObject::invokeMethod(root, "setLanguage", Q_ARG(QVariant, QStringLiteral("ru")));
    EXPECT_EQ(accessibleName(item("fieldSuffixIcon")), QStringLiteral("Очистить"));
    QMetaObject::invokeMethod(root, "setLanguage", Q_ARG(QVariant, QStringLiteral("en")));
    harness.click(item("fieldSuffixIcon"));
    EXPECT_EQ(prop<int>(root, "clears"), 1);
    EXPECT_EQ(prop<QString>(search, "currentText"), QString());
    EXPECT_FALSE(item("fieldSuffix")->isVisible());
}

TEST_F(ControlsTest, RadioRowAnswersATapOnItsMarkAndTheMarkAloneReportsFalse)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property int rowTaps: 0
    property var reported: []
    width: 400; height: 200
    RadioButtonRowWidget { objectName: "row"; width: 400; title: "Germany"; selected: true; onTapped: root.rowTaps++ }
    RadioButtonWidget { objectName: "radio"; y: 100; selected: true; onToggled: (value) => root.reported = root.reported.concat([value]) }
})");
    ASSERT_NE(root, nullptr);
    // The mark lies inside the row, so a tap on it has to count as one tap of the row, neither
    // swallowed nor counted twice.
    harness.click(item("rowRadio"));
    EXPECT_EQ(prop<int>(root, "rowTaps"), 1);
    harness.click(item("radio"));
    // The selected mark reports false, the opposite of its state, whereas the checkbox tested
    // below reports the value it holds.
    EXPECT_EQ(prop<QVariant>(root, "reported").toList(), QVariantList{false});
    // The owner did not change it: still selected.
    EXPECT_TRUE(prop<bool>(item("radio"), "selected"));
}

// The row is the control: one stop of the walk, one radio named by its title and checked like
// the row; the mark inside it is no unnamed, disabled radio of its own.
TEST_F(ControlsTest, ARadioRowIsOneNamedRadioForAssistiveTools)
{
    ASSERT_NE(load(R"(
Item {
    width: 400; height: 100
    RadioButtonRowWidget { objectName: "row"; width: 400; title: "Germany"; selected: true; onTapped: {} }
})"),
              nullptr);
    EXPECT_EQ(harness.tabWalk().size(), 1);
    const tervane::testing::AccessibleTree tree(&harness.window());
    // Collects each radio node in the tree, so a second radio from the mark would add an entry and
    // fail the comparison even if it had no name.
    QStringList radios;
    for (const auto &node : tree.nodes()) {
        if (node.role == QAccessible::RadioButton)
            radios << node.name + (node.state.checked ? QStringLiteral(" (checked)") : QString());
    }
    EXPECT_EQ(radios, QStringList{QStringLiteral("Germany (checked)")});
}

TEST_F(ControlsTest, CheckboxReportsItsCurrentValueAndWaitsForTheOwner)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property var reported: []
    property bool owned: false
    property bool ownerFollows: false
    width: 100; height: 100
    CheckboxSecondaryWidget {
        objectName: "checkbox"
        value: root.owned
        onToggled: (value) => {
            root.reported = root.reported.concat([value])
            if (root.ownerFollows)
                root.owned = !value
        }
    }
})");
    ASSERT_NE(root, nullptr);
    // The page ignores this first tap: `owned` stays false, so the mark stays hidden.
    harness.click(item("checkbox"));
    EXPECT_EQ(prop<QVariant>(root, "reported").toList(), QVariantList{false});
    EXPECT_FALSE(item("checkboxMark")->isVisible());

    // From here the page sets `owned` to the opposite of what is reported. The second tap reports
    // false and sets true; the third reports true, which completes the list false, false, true.
    root->setProperty("ownerFollows", true);
    harness.click(item("checkbox"));
    EXPECT_TRUE(prop<bool>(item("checkbox"), "value"));
    EXPECT_TRUE(item("checkboxMark")->isVisible());
    harness.click(item("checkbox"));
    EXPECT_EQ(prop<QVariant>(root, "reported").toList(), (QVariantList{false, false, true}));
}

} // namespace
} // namespace tervane::testing
