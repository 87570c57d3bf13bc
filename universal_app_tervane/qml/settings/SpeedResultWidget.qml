import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Settings

// One proxy's speed: the proxy's row, then ping, download and upload, each with its graded bar.
Rectangle {
    id: root

    // CheckResultSpeedModel.
    required property var result
    property var countries: null

    objectName: "speedResultWidget"
    implicitHeight: column.implicitHeight
    radius: Theme.radius.r14
    color: Theme.background.card

    Column {
        id: column

        width: parent.width

        ProxyListItemWidget {
            objectName: "speedResultProxy"
            width: parent.width
            proxy: root.result.proxy
            countries: root.countries
            isPhoneCard: true
            cornerRadius: 14
            tappable: false
        }

        Rectangle { width: parent.width; height: 1; color: Theme.background.page }

        SpeedMeterRow {
            objectName: "speedPing"
            width: parent.width
            title: L10n.tr2("Пинг", "Ping")
            value: CheckerFormat.pingText(root.result.latencyMs, L10n.language)
            fraction: CheckerFormat.pingFraction(root.result.latencyMs)
            grade: CheckerFormat.pingGradeName(root.result.latencyMs)
        }

        Rectangle { width: parent.width; height: 1; color: Theme.background.page }

        SpeedMeterRow {
            objectName: "speedDownload"
            width: parent.width
            title: L10n.tr2("Скачивание", "Download")
            value: CheckerFormat.rateText(root.result.downloadMbps)
            fraction: CheckerFormat.rateFraction(root.result.downloadMbps)
            grade: CheckerFormat.downloadGradeName(root.result.downloadMbps)
        }

        Rectangle { width: parent.width; height: 1; color: Theme.background.page }

        SpeedMeterRow {
            objectName: "speedUpload"
            width: parent.width
            title: L10n.tr2("Загрузка", "Upload")
            value: CheckerFormat.rateText(root.result.uploadMbps)
            fraction: CheckerFormat.rateFraction(root.result.uploadMbps)
            grade: CheckerFormat.uploadGradeName(root.result.uploadMbps)
        }
    }
}
