import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Settings

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The application's log: records newest first, narrowed by level, each with its time, level,
// message and (for errors) stack trace. Secrets are masked by the model.
Item {
    id: root

    // LogHistoryModel.
    required property var history

    signal backTapped()

    objectName: "logsScreen"

    // Level colours of the badges, by level name.
    function levelColor(levelName: string): color {
        switch (levelName) {
        case "error":
        case "critical":
        case "exception":
            return Theme.background.alert
        case "warning":
            return Theme.foreground.amber
        case "info":
            return Theme.foreground.green
        }
        return Theme.foreground.secondary
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background.page
        visible: FormFactor.isPhone
    }

    ToolPageFrame {
        anchors.fill: parent
        // The block's title is Russian in both languages.
        title: "Логи"
        onBackTapped: root.backTapped()
        pageContent: Item {
            Flickable {
                id: filters

                x: 20
                width: parent.width - 40
                height: 34
                contentWidth: filterRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: filterRow

                    spacing: Theme.spacing.s8

                    Repeater {
                        model: 5

                        Rectangle {
                            id: chip

                            required property int index
                            readonly property bool selected: root.history.filter === chip.index

                            objectName: "logFilter" + chip.index
                            width: chipText.implicitWidth + 24
                            height: 30
                            radius: Theme.radius.r15
                            color: chip.selected ? Theme.background.raised : Theme.background.card
                            Accessible.role: Accessible.RadioButton
                            Accessible.name: chipText.text
                            Accessible.checked: chip.selected
                            Accessible.onPressAction: root.history.filter = chip.index

                            StyledText {
                                id: chipText

                                anchors.centerIn: parent
                                text: root.history.filterTitle(chip.index, L10n.language)
                                textStyle: Theme.text.text13SemiBold
                                color: chip.selected ? Theme.foreground.primary : Theme.foreground.secondary
                            }

                            CustomInkWell {
                                anchors.fill: parent
                                onTapped: root.history.filter = chip.index
                            }
                        }
                    }
                }
            }

            StyledText {
                objectName: "logsEmpty"
                anchors.centerIn: parent
                visible: root.history.count === 0
                text: L10n.tr2("Записей пока нет", "No records yet")
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.secondary
            }

            ListView {
                id: list

                objectName: "logsList"
                anchors.top: filters.bottom
                anchors.topMargin: Theme.spacing.s12
                anchors.bottom: parent.bottom
                x: 20
                width: parent.width - 40
                clip: true
                spacing: Theme.spacing.s8
                model: root.history
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: CustomScrollBar {}

                delegate: Rectangle {
                    id: record

                    required property string time
                    required property string level
                    required property string levelName
                    required property string message
                    required property string stackTrace

                    objectName: "logRecord"
                    width: ListView.view.width - 10
                    height: recordColumn.implicitHeight + 24
                    radius: Theme.radius.r10
                    color: Theme.background.card

                    Column {
                        id: recordColumn

                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: Theme.spacing.s6

                        Row {
                            spacing: Theme.spacing.s8

                            StyledText {
                                objectName: "logRecordLevel"
                                text: record.level
                                textStyle: Theme.text.text12SemiBold
                                color: root.levelColor(record.levelName)
                            }
                            StyledText {
                                text: record.time
                                textStyle: Theme.text.text12SemiBold
                                color: Theme.foreground.secondary
                            }
                        }

                        TextEdit {
                            objectName: "logRecordMessage"
                            width: parent.width
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: record.message
                            color: Theme.foreground.primary
                            selectionColor: Theme.input.accent
                            selectedTextColor: Theme.input.colorOnAccent
                            font.family: "monospace"
                            font.pixelSize: 12
                        }

                        TextEdit {
                            width: parent.width
                            visible: record.stackTrace !== ""
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: record.stackTrace
                            color: Theme.foreground.secondary
                            font.family: "monospace"
                            font.pixelSize: 11
                        }
                    }
                }
            }
        }
    }
}
