import QtQuick
import Tervane.Controls
import Tervane.Proxy

// One labelled field of the local-proxy form. The owner holds the text: edits are reported by
// `edited`, the field shows `text`.
Column {
    id: root

    property string label
    property string text
    property string errorText
    property string keyboardType: ""
    property var inputFormatters: []
    property bool isPassword: false

    readonly property bool inputFocused: field.inputFocused

    signal edited(string text)
    signal submitted()

    function requestFocus(): void {
        field.requestFocus()
    }

    function dropFocus(): void {
        field.inputItem.focus = false
    }

    LocalProxyFormLabel {
        text: root.label
    }
    DefaultTextField {
        id: field

        objectName: root.objectName + "Input"
        width: root.width
        text: root.text
        fillColor: Theme.background.card
        boxHeight: 52
        borderRadius: 8
        maxLines: 1
        showBorder: true
        unfocusOnTapOutside: false
        errorText: root.errorText
        keyboardType: root.keyboardType
        inputFormatters: root.inputFormatters
        isPassword: root.isPassword
        suffixIconSize: root.isPassword ? 20 : 14
        accessibleName: root.label
        onEdited: text => root.edited(text)
        onSubmitted: root.submitted()
    }
}
