import QtQuick
import Tervane.Controls
import Tervane.Shell

// The snack bar's content: a 4-pixel strip in the type's colour and a 42-pixel body with the text
// (two lines at most) and the close icon.
Item {
    id: root

    property string text
    // A SnackBarType.
    property int type: SnackBar.SnackBarType.normal

    signal closed()

    // Background, strip and text colour of each look.
    readonly property var appearance: {
        switch (root.type) {
        case SnackBar.SnackBarType.error:
            return { background: Theme.snackBar.background, strip: Theme.foreground.red }
        case SnackBar.SnackBarType.success:
            return { background: Theme.snackBar.background, strip: Theme.foreground.green }
        }
        return { background: Theme.snackBar.background, strip: Theme.snackBar.neutralStrip }
    }

    objectName: "snackBarContent"
    width: 4 + body.width
    height: 42
    clip: true
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    Rectangle {
        id: strip

        objectName: "snackBarStrip"
        width: 16
        height: 42
        radius: Theme.radius.r12
        color: root.appearance.strip
    }

    Rectangle {
        id: body

        x: 4
        width: Math.max(251, Math.min(336, row.implicitWidth + 20))
        height: 42
        radius: Theme.radius.r12
        color: root.appearance.background

        // Square left corners against the strip.
        Rectangle {
            width: 12
            height: parent.height
            color: parent.color
        }

        Row {
            id: row

            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20

            StyledText {
                objectName: "snackBarText"
                width: 260
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.primary
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                clip: true
                height: Math.min(implicitHeight, 40)
            }

            Item {
                width: Math.max(0, row.width - 260 - 16)
                height: 1
            }

            CustomInkWell {
                objectName: "snackBarClose"
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                onTapped: root.closed()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Закрыть", "Close")
                Accessible.onPressAction: root.closed()

                SvgIcon {
                    path: "assets/icons/close.svg"
                    size: 16
                    color: Theme.foreground.secondary
                }
            }
        }
    }
}
