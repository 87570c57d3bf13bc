import QtQuick
import Tervane.Controls

// The heading of a sign-in form: the title and, when given, a grey subtitle under it.
Column {
    id: root

    property string title
    property string subtitle

    objectName: "titleWidget"
    spacing: Theme.spacing.s8

    StyledText {
        objectName: "formTitle"
        width: root.width
        text: root.title
        textStyle: Theme.text.text22SemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }

    StyledText {
        objectName: "formSubtitle"
        width: root.width
        visible: root.subtitle !== ""
        text: root.subtitle
        textStyle: Theme.text.tight14Regular
        color: Theme.foreground.secondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
