/*
 * Tests the button-like controls by loading small QML pages, sending them mouse and key input, and
 * reading back properties and grabbed pictures. Each page keeps a counter, string or list on its
 * root that the controls' handlers change, so a test sees which actions ran and how often. Items
 * are found by object name, some of them set in the page and others by the controls themselves.
 * The button tests share one page and steer it through the root's properties; the last two tests
 * cover keyboard focus and its ring.
 */
#include "controls_fixture.h"

namespace tervane::testing {
namespace {

// The button's state is bound to properties of the root, so tests set them on the root and leave
// the bindings intact. The button starts at y 10, which leaves room above it for the focus ring to
// be drawn and grabbed.
constexpr auto buttonPage = R"(
Item {
    id: root
    property int taps: 0
    property int type: ButtonType.primary
    property bool isLoading: false
    property bool isDisabled: false
    property bool hasAction: true
    width: 300; height: 80
    DefaultTextButtonWidget {
        objectName: "button"
        y: 10; width: 300
        text: "Pay"
        type: root.type
        isLoading: root.isLoading
        isDisabled: root.isDisabled
        hasAction: root.hasAction
        onTapped: root.taps++
    }
})";

// One state of the button and what it must lead to: the first four values after the name go into
// the page, the last three are the expected results.
struct ButtonCase {
    const char *name;
    int type;
    bool isLoading;
    bool isDisabled;
    bool hasAction;
    bool runsAction;
    bool showsSpinner;
    bool shrinksWhilePressed;
};

class ButtonStatesTest : public ControlsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStatesTest, TapsSpinnerAndPressFollowTheState)
{
    const ButtonCase &c = GetParam();
    // The keys must match the property names of the page's root, since the values replace the
    // defaults declared there.
    QQuickItem *root = load(buttonPage, {{"type", c.type},
                                          {"isLoading", c.isLoading},
                                          {"isDisabled", c.isDisabled},
                                          {"hasAction", c.hasAction}});
    ASSERT_NE(root, nullptr);
    QQuickItem *button = item("button");
    EXPECT_EQ(item("buttonSpinner")->isVisible(), c.showsSpinner);
    // Label and spinner exclude each other: exactly one of them is visible in each state.
    EXPECT_EQ(item("buttonLabel")->isVisible(), !c.showsSpinner);

    harness.press(button);
    // The press state lives on the parent of the box. It is read between press and release,
    // because it describes the button only while it is held down.
    QObject *press = item("buttonBox")->parentItem();
    // Both flags are needed for the shrinking: a button without an action may be pressed but must
    // not count as active.
    EXPECT_EQ(prop<bool>(press, "pressed") && prop<bool>(press, "active"), c.shrinksWhilePressed);
    harness.release(button);
    EXPECT_EQ(prop<int>(root, "taps"), c.runsAction ? 1 : 0);

    // Keyboard activation follows the same rule.
    button->forceActiveFocus();
    harness.keyClick(Qt::Key_Space);
    // The counter still holds the mouse tap, so a working button now stands at 2, one from the
    // mouse and one from Space, and a blocked one at 0.
    EXPECT_EQ(prop<int>(root, "taps"), c.runsAction ? 2 : 0);
}

// Shrinking depends on hasAction alone, while the action also needs a button that is neither
// loading nor disabled. Type 6 shows the spinner and takes no tap even with isLoading false. The
// last argument names each test after its case; such names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStatesTest,
    ::testing::Values(ButtonCase{"primaryRuns", 0, false, false, true, true, false, true},
                      ButtonCase{"loadingTakesNoTap", 0, true, false, true, false, true, true},
                      ButtonCase{"destructiveLoading", 4, true, false, true, false, true, true},
                      ButtonCase{"disabledShrinksButRunsNothing", 0, false, true, true, false, false, true},
                      ButtonCase{"noActionNoPressAnimation", 1, false, false, false, false, false, false},
                      ButtonCase{"loadingTypeTransparentNoTap", 6, false, false, true, false, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ButtonTypesDrawTheirColourPairs)
{
    // Colours are written as alpha, red, green, blue, so 0x00000000 is fully transparent and
    // 0xFFFAC637 opaque.
    struct Case {
        int type;
        QRgb background;
        QRgb foreground;
    };
    const Case cases[] = {{0, 0xFFFAC637, 0xFF000000}, {1, 0xFF1E2127, 0xFFFFFFFF}, {2, 0x00000000, 0xFFFFFFFF},
                          {3, 0xFF1E2127, 0xFFFAC637}, {4, 0xFF1E2127, 0xFFEC3641}, {5, 0xFFCBCBCB, 0xFF636363},
                          {6, 0x00000000, 0x00000000}, {7, 0xFF6FCF97, 0xFF000000}};
    QQuickItem *root = load(buttonPage);
    ASSERT_NE(root, nullptr);
    for (const Case &c : cases) {
        // One loaded page serves all types, so this also checks that the colours follow a type
        // changed after loading.
        root->setProperty("type", c.type);
        EXPECT_EQ(prop<QColor>(item("buttonBox"), "color").rgba(), c.background) << c.type;
        EXPECT_EQ(prop<QColor>(item("buttonLabel"), "color").rgba(), c.foreground) << c.type;
    }
    // The spinner of a loading destructive button is red on the card colour.
    root->setProperty("type", 4);
    root->setProperty("isLoading", true);
    EXPECT_EQ(prop<QColor>(item("buttonSpinner"), "color").rgba(), 0xFFEC3641u);
    // Drawn: the middle of the primary box is the accent colour.
    root->setProperty("type", 0);
    root->setProperty("isLoading", false);
    const QImage image = harness.grab();
    // The point lies 8 from the left edge, clear of the label in the middle, and 25 below the
    // button's top at y 10.
    EXPECT_EQ(image.pixelColor(8, 35).rgba(), 0xFFFAC637u);
}

TEST_F(ControlsTest, ChipShowsTheCrossOnlyWhenRemovable)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property int removals: 0
    property bool removable: true
    width: 200; height: 40
    BadgeChipWidget { objectName: "chip"; text: "work"; removable: root.removable; onRemoved: root.removals++ }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(item("chipRemove")->isVisible());
    harness.click(item("chipRemove"));
    EXPECT_EQ(prop<int>(root, "removals"), 1);
    // Measured while the cross is still shown, to compare with the width after it is gone.
    const qreal removableWidth = item("chip")->width();

    root->setProperty("removable", false);
    // Lets the change take effect before visibility and width are read.
    harness.settle();
    EXPECT_FALSE(item("chipRemove")->isVisible());
    EXPECT_LT(item("chip")->width(), removableWidth);
    harness.click(item("chip"));
    // The count stays at the 1 from the first click: a chip without a cross does not report a
    // removal when its body is clicked.
    EXPECT_EQ(prop<int>(root, "removals"), 1);
}

TEST_F(ControlsTest, GroupButtonsReportTheTapAndLeaveTheSelectionToTheOwner)
{
    // The value -2 is neither a segment's index nor the -1 that stands for no selection, so a
    // wrong report cannot be mistaken for the start value.
    QQuickItem *root = load(R"(
Item {
    id: root
    property int last: -2
    width: 300; height: 40
    GroupButtonsWidget {
        objectName: "group"
        labels: ["Day", "Week", "Month"]
        selectedIndex: -1
        onActivated: (index) => root.last = index
    }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *group = item("group");
    // Nothing highlighted: every label grey.
    for (int i = 0; i < 3; ++i) {
        // The object name belongs to an item inside the segment; the selected flag sits on its
        // parent.
        QQuickItem *segment = item(qPrintable(QStringLiteral("groupButton%1").arg(i)))->parentItem();
        EXPECT_FALSE(prop<bool>(segment, "selected")) << i;
    }
    harness.click(item("groupButton1"));
    EXPECT_EQ(prop<int>(root, "last"), 1);
    // The tap reaches the owner as index 1, yet the selection moves only when the owner sets it,
    // as happens next.
    EXPECT_EQ(prop<int>(group, "selectedIndex"), -1);

    group->setProperty("selectedIndex", 2);
    EXPECT_TRUE(prop<bool>(item("groupButton2")->parentItem(), "selected"));
}

TEST_F(ControlsTest, ContainerButtonsRunTheTappedEntryWithLinesBetweenEntries)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property string ran: ""
    width: 300; height: 300
    ContainerButtonsWidget {
        objectName: "card"
        width: 300
        items: [
            { text: "Copy", onTap: () => root.ran += "c" },
            { text: "Rename", onTap: () => root.ran += "r" },
            { text: "Delete", onTap: () => root.ran += "d", textStyle: Theme.text.text13Bold }
        ]
    }
})");
    ASSERT_NE(root, nullptr);
    // A tap near the edge of the entry (its empty part) counts.
    QQuickItem *rename = item("containerButton1");
    harness.click(rename, QPointF(4, 4));
    harness.click(item("containerButton2"));
    // The string records order and number of runs: Rename once, then Delete once, and Copy not at
    // all.
    EXPECT_EQ(prop<QString>(root, "ran"), QStringLiteral("rd"));

    // A line is counted as a visible child exactly 1 high directly inside an entry. Three entries
    // must give 2 lines, so none is drawn before the first or after the last.
    int lines = 0;
    for (QQuickItem *entry : item("card")->childItems().first()->childItems()) {
        for (QQuickItem *child : entry->childItems())
            lines += child->height() == 1 && child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(ControlsTest, VerticalButtonsRunTheirOwnActions)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property string ran: ""
    width: 300; height: 200
    GroupVerticalButtonsWidget {
        width: 300
        items: [
            { type: ButtonType.primary, text: "Renew", onTap: () => root.ran += "renew" },
            { type: ButtonType.destructive, text: "Delete", onTap: () => root.ran += "delete" }
        ]
    }
})");
    ASSERT_NE(root, nullptr);
    harness.click(item("verticalButton1"));
    EXPECT_EQ(prop<QString>(root, "ran"), QStringLiteral("delete"));
    // ButtonType.destructive in the page arrives as 4, the number the other tests use for that
    // type.
    EXPECT_EQ(prop<int>(item("verticalButton1"), "type"), 4);
    EXPECT_DOUBLE_EQ(item("verticalButton1")->y(), 50);
}

// The keyboard walk over the common controls: Tab stops at every control that acts, in the order
// they are laid out, each showing its ring; Space and Enter act on the focused one; controls that
// cannot act are passed by.
TEST_F(ControlsTest, TabReachesEveryControlThatActsAndSpaceOrEnterActivatesIt)
{
    QQuickItem *root = load(R"(
Column {
    id: root
    property var acted: []
    function act(name) { root.acted = root.acted.concat([name]) }
    width: 400; height: 600
    spacing: 12
    CustomInkWell {
        objectName: "link"; width: 100; height: 20
        onTapped: root.act("link")
        StyledText { text: "Forgot your password?" }
    }
    CustomInkWell { objectName: "inert"; width: 100; height: 20; hasAction: false; onTapped: root.act("inert") }
    CheckboxSecondaryWidget { objectName: "checkbox"; accessibleName: "Accept"; onToggled: root.act("checkbox") }
    RadioButtonRowWidget { objectName: "radioRow"; width: 400; title: "Germany"; onTapped: root.act("radioRow") }
    GroupButtonsWidget { labels: ["HTTP", "SOCKS5"]; onActivated: (index) => root.act("segment" + index) }
    BadgeChipWidget { text: "office"; removable: true; onRemoved: root.act("chip") }
    DefaultTextButtonWidget { objectName: "disabled"; width: 300; text: "No"; isDisabled: true; onTapped: root.act("disabled") }
    DefaultTextButtonWidget { objectName: "button"; width: 300; text: "Pay"; onTapped: root.act("button") }
})");
    ASSERT_NE(root, nullptr);
    // The inert link and the disabled button are missing on purpose. Each segment is a stop of its
    // own, and the chip is reached through its cross.
    const QStringList expected{QStringLiteral("link"), QStringLiteral("checkbox"), QStringLiteral("radioRow"),
                               QStringLiteral("groupButton0"), QStringLiteral("groupButton1"),
                               QStringLiteral("chipRemove"), QStringLiteral("button")};
    const QList<QQuickItem *> walk = harness.tabWalk();
    QStringList names;
    // A stop without a name is listed by its class and its parent's name, so that a failed
    // comparison shows which item it was.
    for (QQuickItem *stop : walk)
        names << (stop->objectName().isEmpty() ? QString::fromLatin1(stop->metaObject()->className()) + u'<' + stop->parentItem()->objectName() + u'>' : stop->objectName());
    EXPECT_EQ(names, expected);

    for (int i = 0; i < walk.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // The focus is given with the Tab reason, as a keyboard user would give it, because the
        // ring is expected for that case.
        walk[i]->forceActiveFocus(Qt::TabFocusReason);
        harness.settle();
        // Only direct children are searched, so the ring of a control nested deeper is not taken
        // for this one's.
        auto *ring = walk[i]->findChild<QQuickItem *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        const QStringList before = prop<QVariant>(root, "acted").toStringList();
        harness.keyClick(Qt::Key_Space);
        harness.keyClick(Qt::Key_Return);
        harness.keyClick(Qt::Key_Enter);
        const QStringList after = prop<QVariant>(root, "acted").toStringList();
        // Return and the keypad's Enter are separate keys in Qt. With Space that makes three key
        // clicks, and each must add exactly one entry, whatever earlier stops have already added.
        EXPECT_EQ(after.size() - before.size(), 3);
        walk[i]->setFocus(false);
        harness.settle();
        EXPECT_FALSE(ring->isVisible());
    }
}

// The primary button is accent coloured: its ring is white, outside the box, so that it shows.
TEST_F(ControlsTest, TheFocusRingShowsOnEveryButtonType)
{
    QQuickItem *root = load(buttonPage);
    ASSERT_NE(root, nullptr);
    // Every type that takes the focus: all but the disabled and the loading look.
    for (int type : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(type);
        root->setProperty("type", type);
        QQuickItem *button = item("button");
        button->forceActiveFocus(Qt::TabFocusReason);
        harness.settle();
        auto *ring = button->findChild<QQuickItem *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        // The border is a grouped property, an object of its own, so its colour is read in a
        // second step.
        const QColor ringColour = ring->property("border").value<QObject *>()->property("color").value<QColor>();
        const QColor boxColour = prop<QColor>(item("buttonBox"), "color");
        // rgb() leaves out the alpha, so the transparent box of type 2 counts as black here and
        // the ring must differ from black.
        EXPECT_NE(ringColour.rgb(), boxColour.rgb());
        auto *frame = ring->findChild<QQuickItem *>(QStringLiteral("focusRingFrame"));
        ASSERT_NE(frame, nullptr);
        EXPECT_LT(frame->mapToItem(button, QPointF()).x(), 0) << "the ring lies outside the box";
        // In the picture: the ring's colour just outside the button's top edge.
        const QImage picture = harness.grab();
        // The point lies 2 above the middle of the top edge. The grabbed picture is in device
        // pixels, so the scene point is scaled: (150, 8) becomes (300, 16) at a ratio of 2.
        const QPointF edge = button->mapToScene({button->width() / 2, -2});
        EXPECT_EQ(picture.pixelColor(edge.toPoint() * picture.devicePixelRatio()).rgb(), ringColour.rgb());
    }
}

} // namespace
} // namespace tervane::testing
