import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The checker's results, as they stood when the page opened: with tabs (working, all, failed)
// after a check from the checker page, as one list after a check from the proxy details. Closing
// the page drops the results from the settings store.
Item {
    id: root

    required property SettingsStore settingsStore
    // True after a check from the checker page: tabs and the back label "Check".
    property bool withState: false

    // Taken once when the page is made.
    property var allResults: []
    // A StateResultCheckProxy.
    property int selectedTab: SharedEnums.StateResultCheckProxy.all
    readonly property var shownResults: CheckerFormat.resultsFor(root.allResults, root.selectedTab)

    signal backTapped()

    objectName: "resultCheckProxyScreen"

    // The checker's result records are values QML reads by name; they have no QML type.
    Component.onCompleted: root.allResults = root.settingsStore.checkResultProxyList // qmllint disable type
    Component.onDestruction: {
        if (root.settingsStore)
            root.settingsStore.clearResultCheckProxy()
    }

    ToolPageFrame {
        anchors.fill: parent
        title: L10n.tr2("Результат", "Result")
        backText: root.withState ? L10n.tr2("Проверка", "Check") : L10n.tr2("Назад", "Back")
        onBackTapped: root.backTapped()
        pageContent: Item {
            Rectangle {
                id: tabBar

                objectName: "resultTabBar"
                x: 20
                width: parent.width - 40
                height: root.withState ? 44 : 0
                visible: root.withState
                radius: Theme.radius.r40
                color: Theme.background.card

                Row {
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.s4

                    Repeater {
                        // The tabs share the width 3 : 2 : 3.
                        model: [{ tab: SharedEnums.StateResultCheckProxy.isValid, share: 3 },
                                { tab: SharedEnums.StateResultCheckProxy.all, share: 2 },
                                { tab: SharedEnums.StateResultCheckProxy.isNotValid, share: 3 }]

                        Item {
                            id: tabCell

                            required property var modelData
                            readonly property bool selected: root.selectedTab === tabCell.modelData.tab

                            objectName: "resultTab" + tabCell.modelData.tab
                            width: (tabBar.width - 8) * tabCell.modelData.share / 8
                            height: parent.height
                            Accessible.role: Accessible.PageTab
                            Accessible.name: tabText.text
                            Accessible.checked: tabCell.selected
                            Accessible.onPressAction: root.selectedTab = tabCell.modelData.tab

                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                visible: tabCell.selected
                                color: Theme.background.raised
                                border.width: 1
                                border.color: Theme.glass.darkBorder
                            }

                            StyledText {
                                id: tabText

                                objectName: "resultTabText"
                                anchors.centerIn: parent
                                width: parent.width - 8
                                horizontalAlignment: Text.AlignHCenter
                                text: CheckerFormat.tabText(tabCell.modelData.tab,
                                                            CheckerFormat.countFor(root.allResults, tabCell.modelData.tab),
                                                            L10n.language)
                                textStyle: Theme.text.text14Medium
                                color: tabCell.selected ? Theme.foreground.primary : Theme.foreground.secondary
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }

                            CustomInkWell {
                                objectName: "resultTabTap"
                                anchors.fill: parent
                                onTapped: root.selectedTab = tabCell.modelData.tab
                            }
                        }
                    }
                }
            }

            ListView {
                objectName: "resultCheckProxyList"
                anchors.top: tabBar.bottom
                anchors.topMargin: root.withState ? Theme.spacing.s16 : 0
                anchors.bottom: parent.bottom
                x: 20
                width: parent.width - 40
                clip: true
                spacing: Theme.spacing.s16
                model: root.shownResults
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: CustomScrollBar {}

                delegate: ResultCheckProxyWidget {
                    required property var modelData

                    width: ListView.view.width - 10
                    result: modelData
                }
            }
        }
    }
}
