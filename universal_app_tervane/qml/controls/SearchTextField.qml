import QtQuick

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The search box: a borderless field with a centred hint and loupe, and a clear cross while it
// holds text. Clearing the text is the owner's task on `cleared`.
DefaultTextField {
    id: root

    property string searchHint: L10n.tr2("Найти прокси", "Find proxy")

    signal cleared()

    hintText: root.searchHint
    borderRadius: 8
    maxLines: 1
    suffixIconSize: 14
    showBorder: false
    unfocusOnTapOutside: false
    suffixIconPath: root.currentText !== "" ? "assets/icons/close.svg" : ""
    hasSuffixAction: true
    onSuffixTapped: root.cleared()
    accessibleName: root.searchHint

    hint: Component {
        Item {
            Row {
                anchors.centerIn: parent
                spacing: Theme.spacing.s8

                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.searchHint
                    textStyle: Theme.text.text14Regular
                    color: Theme.input.hint
                }

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    path: "assets/icons/loupe.svg"
                    size: 16
                    color: Theme.icon.muted
                }
            }
        }
    }
}
