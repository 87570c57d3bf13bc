import QtQuick
import Tervane.Controls

// Under the two recovery forms: "Send" and "Cancel", neither showing a busy state.
GroupVerticalButtonsWidget {
    id: root

    signal send()
    signal cancel()

    objectName: "groupBottomButtons"
    spacing: Theme.spacing.s8
    items: [
        { type: ButtonType.primary, text: L10n.tr2("Отправить", "Send"), onTap: () => root.send() },
        { type: ButtonType.tertiary, text: L10n.tr2("Отменить", "Cancel"), onTap: () => root.cancel() }
    ]
}
