import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The speed test's results as they stood when the page opened; they stay in the settings store
// until the next test.
Item {
    id: root

    required property SettingsStore settingsStore
    property var countries: null

    // Taken once when the page is made.
    property var results: []

    signal backTapped()

    objectName: "resultCheckSpeedScreen"

    // The checker's result records are values QML reads by name; they have no QML type.
    Component.onCompleted: root.results = root.settingsStore.checkResultSpeedList // qmllint disable type

    ToolPageFrame {
        anchors.fill: parent
        title: L10n.tr2("Результат", "Result")
        backText: L10n.tr2("Проверка", "Check")
        onBackTapped: root.backTapped()
        pageContent: ListView {
            objectName: "resultCheckSpeedList"
            clip: true
            spacing: Theme.spacing.s16
            leftMargin: Theme.spacing.s20
            rightMargin: Theme.spacing.s20
            model: root.results
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollBar {}

            delegate: SpeedResultWidget {
                required property var modelData

                width: ListView.view.width - 40
                result: modelData
                countries: root.countries
            }
        }
    }
}
