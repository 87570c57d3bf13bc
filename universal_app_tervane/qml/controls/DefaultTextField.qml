import QtQuick

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The text input of the client: a dark rounded box with an optional label above, an optional
// error line below, a hint, optional prefix and suffix, a password mode with an eye toggle and
// an optional length counter.
//
// The owner holds the value: `text` is shown (and shown again whenever it changes); every edit is
// reported by `edited(text)` after formatters and the length limit have been applied, and the
// field keeps showing what was typed. `currentText` is what the box shows.
Column {
    id: root

    property string text
    property string label
    property TextStyle labelStyle: Theme.text.tight16SemiBold
    // When unset, tight14Regular (white, grey when disabled); a password is drawn 16 bold.
    property TextStyle textStyle: null
    property string errorText
    // Functions (newText, oldText) => text, applied in order to every edit.
    property var inputFormatters: []
    property bool isPassword: false
    property real boxHeight: 44
    property string hintText
    // Replaces hintText when set.
    property Component hint: null
    // True when the owner handles suffixTapped (for a password field: instead of the eye toggle).
    property bool hasSuffixAction: false
    property string suffixIconPath
    // "" picks one-line or multi-line from the lines; else "text", "multiline", "number", "email",
    // "phone" or "url".
    property string keyboardType: ""
    property real borderRadius: 8
    // 0 means not given: one line unless minLines asks for more, then no limit. A desktop field
    // is one line unless it asks for several (notes, messages).
    property int maxLines: 0
    property int minLines: 0
    property real suffixIconSize: 14
    property Component suffix: null
    property Component prefix: null
    property bool autoHeight: false
    // An object { left, top, right, bottom } replacing the default padding.
    property var contentPadding: null
    property bool unfocusOnTapOutside: true
    property bool showBorder: true
    // -1 means no limit.
    property int maxLength: -1
    property bool showCounter: false
    property int textAlign: Text.AlignLeft
    property color fillColor: Theme.input.fill
    property string accessibleName: root.label !== "" ? root.label : root.hintText
    // The name of the suffix icon's action for assistive tools; the clear cross has its own.
    property string suffixAccessibleName: root.suffixIconPath.endsWith("close.svg")
                                          ? L10n.tr2("Очистить", "Clear") : ""

    // Starts as isPassword when the field is placed; the eye flips it.
    property bool obscured: false

    readonly property bool hasError: root.errorText !== ""
    readonly property int resolvedLines: root.isPassword ? 1
                                         : root.maxLines > 0 ? root.maxLines
                                         : root.minLines > 1 ? 0 : 1
    readonly property bool singleLine: root.resolvedLines === 1
    readonly property bool multilineKeyboard: root.keyboardType === "" ? !root.singleLine
                                                                        : root.keyboardType === "multiline"
    readonly property string currentText: root.singleLine ? lineInput.text : areaInput.text
    readonly property Item inputItem: root.singleLine ? lineInput : areaInput
    readonly property bool inputFocused: root.inputItem.activeFocus

    signal edited(string text)
    signal submitted(string text)
    signal suffixTapped()

    function requestFocus(): void {
        root.inputItem.forceActiveFocus()
    }

    property bool _settingText: false
    property string _lastText: ""

    function _padding(): var {
        if (root.contentPadding)
            return root.contentPadding
        return {
            left: root.prefix !== null ? 12 : 20,
            top: 0,
            right: 20,
            bottom: FormFactor.isDesktop ? 5 : 0
        }
    }

    // Only the input in use holds the text: the other one is merely hidden, and assistive tools
    // read hidden items too (a password there would be read out in clear).
    function _show(value: string): void {
        root._settingText = true
        const lineValue = root.singleLine ? value : ""
        const areaValue = root.singleLine ? "" : value
        if (lineInput.text !== lineValue)
            lineInput.text = lineValue
        if (areaInput.text !== areaValue)
            areaInput.text = areaValue
        root._lastText = value
        root._settingText = false
    }

    // `input` is the TextInput or the TextEdit; QML has no type that both are, so qmllint cannot
    // check what is read of it here.
    // qmllint disable type
    // Applies the formatters and the length limit to what the user typed, then reports it.
    function _userEdited(input: Item): void {
        if (root._settingText)
            return
        let value = input.text
        for (const formatter of root.inputFormatters)
            value = formatter(value, root._lastText)
        if (root.maxLength >= 0 && value.length > root.maxLength)
            value = value.substring(0, root.maxLength)
        if (value !== input.text) {
            const cursor = Math.min(input.cursorPosition, value.length)
            root._settingText = true
            input.text = value
            input.cursorPosition = cursor
            root._settingText = false
        }
        if (value === root._lastText)
            return
        root._lastText = value
        root.edited(value)
    }
    // qmllint enable type

    function _watchTapsOutside(): void {
        if (!root.unfocusOnTapOutside || outsideTapWatcher.object !== null || !root.Window.window)
            return
        outsideTapWatcher.object = outsideTap.createObject(root.Window.window.contentItem)
    }

    onTextChanged: root._show(root.text)
    onSingleLineChanged: root._show(root._lastText)
    onInputFocusedChanged: {
        if (root.inputFocused)
            KeyboardFocus.reveal(root)
    }
    Component.onCompleted: {
        root.obscured = root.isPassword
        root._show(root.text)
    }
    Component.onDestruction: {
        if (outsideTapWatcher.object)
            outsideTapWatcher.object.destroy()
    }

    spacing: 0

    QtObject {
        id: outsideTapWatcher

        property QtObject object: null
    }

    Component {
        id: outsideTap

        // Lies under everything in the window: taps that nothing else took (the page itself)
        // end the editing.
        Item {
            anchors.fill: parent
            z: -1

            TapHandler {
                onTapped: root.inputItem.focus = false
            }
        }
    }

    StyledText {
        objectName: "fieldLabel"
        visible: root.label !== ""
        text: root.label
        textStyle: root.labelStyle
        bottomPadding: Theme.spacing.s8
        // The input carries the label as its name; read twice, the second would be a bare text.
        Accessible.ignored: true
    }

    Rectangle {
        id: box

        objectName: "fieldBox"
        width: root.width
        height: root.autoHeight ? Math.max(inputArea.contentHeight + root._padding().top + root._padding().bottom
                                           + (counter.visible ? counter.height + 8 : 0), 0)
                                : root.boxHeight
        radius: root.borderRadius
        color: root.fillColor
        // The focus ring of the field: the box's edge in the accent colour while it is edited.
        border.width: root.inputFocused ? 2 : root.showBorder ? 1 : 0
        border.color: root.hasError ? Theme.input.error
                      : root.inputFocused ? Theme.foreground.accent : Theme.input.border

        Loader {
            id: prefixLoader

            objectName: "fieldPrefix"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            active: root.prefix !== null
            sourceComponent: root.prefix
        }

        Item {
            id: inputArea

            readonly property real lineHeight: Math.ceil(fontMetrics.height)
            readonly property real contentHeight: {
                if (root.singleLine)
                    return Math.max(lineHeight, root.boxHeight - root._padding().top - root._padding().bottom)
                const lines = Math.max(areaInput.lineCount, Math.max(root.minLines, 1))
                const shown = root.maxLines > 0 ? Math.min(lines, root.maxLines) : lines
                return shown * lineHeight
            }

            anchors.left: prefixLoader.active ? prefixLoader.right : parent.left
            anchors.right: suffixItem.visible ? suffixItem.left : parent.right
            anchors.top: parent.top
            anchors.bottom: counter.visible ? counter.top : parent.bottom
            anchors.leftMargin: root._padding().left
            anchors.rightMargin: root._padding().right
            anchors.topMargin: root._padding().top
            anchors.bottomMargin: root._padding().bottom
            clip: true

            FontMetrics {
                id: fontMetrics

                font: lineInput.font
            }

            // The hint, shown while the box is empty.
            Loader {
                objectName: "fieldHint"
                anchors.fill: parent
                // The input item is the TextInput or the TextEdit, which QML has no common type for.
                active: root.currentText === "" && !root.inputItem.preeditText // qmllint disable type
                sourceComponent: root.hint !== null ? root.hint : hintText
            }

            Component {
                id: hintText

                StyledText {
                    text: root.hintText
                    textStyle: Theme.text.tight14Regular
                    color: Theme.input.hint
                    horizontalAlignment: root.textAlign
                    verticalAlignment: root.singleLine ? Text.AlignVCenter : Text.AlignTop
                    elide: Text.ElideRight
                    // Part of the field, not a text of its own (it is the name of a field without a label).
                    Accessible.ignored: true
                }
            }

            TextInput {
                id: lineInput

                objectName: "fieldInput"
                anchors.fill: parent
                visible: root.singleLine
                enabled: root.singleLine && root.enabled
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: root.textAlign
                font.family: root.textStyle ? root.textStyle.family : Theme.sansFamily
                font.pixelSize: root.textStyle ? root.textStyle.size : (root.isPassword ? 16 : 14)
                font.weight: root.textStyle ? root.textStyle.weight : (root.isPassword ? Font.Bold : Font.Normal)
                color: root.textStyle ? root.textStyle.color
                                      : (root.enabled ? Theme.input.text : Theme.foreground.secondary)
                selectionColor: Theme.input.selection
                selectedTextColor: Theme.foreground.primary
                cursorDelegate: cursor
                echoMode: root.isPassword && root.obscured ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                passwordMaskDelay: 0
                maximumLength: root.maxLength >= 0 ? root.maxLength : 32767
                selectByMouse: true
                clip: true
                inputMethodHints: root._hints()
                activeFocusOnTab: lineInput.enabled
                onTextEdited: root._userEdited(lineInput)
                onAccepted: root.submitted(lineInput.text)
                onActiveFocusChanged: {
                    if (activeFocus)
                        root._watchTapsOutside()
                }
                // Read by the program's own accessible interface: by its label, with a text
                // interface giving what the field shows, the mask for a hidden password (the
                // toolkit's would give the password and drop the name).
                readonly property bool readsAsSecretField: true
                Accessible.role: Accessible.EditableText
                Accessible.name: root.accessibleName
                Accessible.description: root.errorText

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (point) => root._openMenu(lineInput, point.position)
                }
            }

            Flickable {
                id: areaFlick

                anchors.fill: parent
                visible: !root.singleLine
                contentWidth: width
                contentHeight: areaInput.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                clip: true

                function ensureVisible(r: rect): void {
                    if (contentY >= r.y)
                        contentY = r.y
                    else if (contentY + height <= r.y + r.height)
                        contentY = r.y + r.height - height
                }

                TextEdit {
                    id: areaInput

                    objectName: "fieldArea"
                    width: areaFlick.width
                    enabled: !root.singleLine && root.enabled
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: root.textAlign
                    font: lineInput.font
                    color: lineInput.color
                    selectionColor: Theme.input.selection
                    selectedTextColor: Theme.foreground.primary
                    cursorDelegate: cursor
                    selectByMouse: true
                    inputMethodHints: root._hints()
                    onTextChanged: root._userEdited(areaInput)
                    onCursorRectangleChanged: areaFlick.ensureVisible(cursorRectangle)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            root._watchTapsOutside()
                    }
                    activeFocusOnTab: areaInput.enabled
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !root.multilineKeyboard) {
                            event.accepted = true
                            root.submitted(areaInput.text)
                        }
                    }
                    // Tab moves on to the next control, as in every other field; it types no tab.
                    Keys.onTabPressed: (event) => root._passFocus(event, !(event.modifiers & Qt.ShiftModifier))
                    Keys.onBacktabPressed: (event) => root._passFocus(event, false)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.accessibleName
                    Accessible.description: root.errorText
                    Accessible.multiLine: true

                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: (point) => root._openMenu(areaInput, point.position)
                    }
                }
            }
        }

        StyledText {
            id: counter

            objectName: "fieldCounter"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: root._padding().right
            anchors.bottomMargin: Theme.spacing.s8
            visible: root.showCounter
            text: root.currentText.length + "/" + (root.maxLength >= 0 ? root.maxLength : "")
            textStyle: Theme.text.text11Regular
            color: Theme.foreground.muted
        }

        Item {
            id: suffixItem

            objectName: "fieldSuffix"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isPassword || root.suffixIconPath !== "" || root.suffix !== null
            width: visible ? suffixContent.width : 0
            height: suffixContent.height

            Loader {
                id: suffixContent

                sourceComponent: root.isPassword ? eyeSuffix
                                 : root.suffixIconPath !== "" ? iconSuffix
                                 : root.suffix !== null ? viewSuffix : null
            }
        }
    }

    StyledText {
        objectName: "fieldError"
        visible: root.hasError
        text: root.errorText
        textStyle: Theme.text.text13Regular
        color: Theme.input.error
        leftPadding: Theme.spacing.s10
        topPadding: Theme.spacing.s8
        width: root.width
        wrapMode: Text.Wrap
        Accessible.role: Accessible.AlertMessage
    }

    Component {
        id: cursor

        Rectangle {
            width: 1.5
            color: Theme.input.cursor
            // The parent is the TextInput or the TextEdit the cursor is drawn in.
            visible: parent.activeFocus && parent.cursorVisible // qmllint disable type
        }
    }

    // The eye: its 10-pixel margin is part of the tap area.
    Component {
        id: eyeSuffix

        CustomInkWell {
            objectName: "fieldEye"
            width: root.suffixIconSize + 20
            height: root.suffixIconSize + 20
            onTapped: {
                if (root.hasSuffixAction)
                    root.suffixTapped()
                else
                    root.obscured = !root.obscured
            }
            Accessible.role: Accessible.Button
            Accessible.name: root.obscured ? L10n.tr2("Показать пароль", "Show password")
                                           : L10n.tr2("Скрыть пароль", "Hide password")
            Accessible.onPressAction: tapped()

            SvgIcon {
                objectName: "fieldEyeIcon"
                anchors.centerIn: parent
                path: root.obscured ? "assets/icons/eye_off2.svg" : "assets/icons/eye2.svg"
                size: root.suffixIconSize
                color: Theme.icon.muted
            }
        }
    }

    // A suffix icon: the 10-pixel margin around it takes no taps.
    Component {
        id: iconSuffix

        Item {
            width: root.suffixIconSize + 20
            height: root.suffixIconSize + 20

            CustomInkWell {
                objectName: "fieldSuffixIcon"
                anchors.centerIn: parent
                width: root.suffixIconSize
                height: root.suffixIconSize
                hasAction: root.hasSuffixAction
                onTapped: root.suffixTapped()
                Accessible.role: Accessible.Button
                Accessible.name: root.suffixAccessibleName
                Accessible.onPressAction: tapped()

                SvgIcon {
                    path: root.suffixIconPath
                    size: root.suffixIconSize
                    color: Theme.foreground.secondary
                }
            }
        }
    }

    Component {
        id: viewSuffix

        Item {
            width: suffixView.implicitWidth + 20
            height: suffixView.implicitHeight + 20

            Loader {
                id: suffixView

                anchors.centerIn: parent
                sourceComponent: root.suffix
            }
        }
    }

    TextContextMenu {
        id: contextMenu
    }

    function _openMenu(input: Item, position: point): void {
        contextMenu.target = input
        contextMenu.parent = input
        contextMenu.x = position.x
        contextMenu.y = position.y
        contextMenu.open()
    }

    function _passFocus(event: KeyEvent, forward: bool): void {
        event.accepted = true
        const next = areaInput.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function _hints(): int {
        let hints = Qt.ImhNoPredictiveText
        if (root.isPassword && root.obscured)
            hints |= Qt.ImhHiddenText | Qt.ImhSensitiveData
        switch (root.keyboardType) {
        case "number": return hints | Qt.ImhFormattedNumbersOnly
        case "email": return hints | Qt.ImhEmailCharactersOnly
        case "phone": return hints | Qt.ImhDialableCharactersOnly
        case "url": return hints | Qt.ImhUrlCharactersOnly
        default: return hints | (root.multilineKeyboard ? Qt.ImhMultiLine : 0)
        }
    }
}
