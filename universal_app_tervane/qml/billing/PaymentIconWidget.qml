import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A payment system's logo or a method's icon sent by the server as a path or URL. An empty path
// shows nothing; a picture that fails shows its fallback, else nothing (never an error icon).
Item {
    id: root

    property string path
    property real iconHeight: 20
    // NaN keeps the picture's own proportions.
    property real iconWidth: NaN
    property string fit: "contain"
    property var tint: null
    property string fallbackPath: ""
    // Resolves paths on the server in force.
    property BalanceStore store: null

    readonly property string url: root.store ? root.store.imageUrl(root.path) : ""
    readonly property string fallbackUrl: root.store ? root.store.imageUrl(root.fallbackPath) : ""

    objectName: "paymentIconWidget"
    visible: root.url !== ""
    implicitWidth: root.url === "" ? 0 : picture.implicitWidth
    implicitHeight: root.url === "" ? 0 : root.iconHeight

    ImageBuilder {
        id: picture

        anchors.fill: parent
        source: root.url
        imageWidth: root.iconWidth
        imageHeight: root.iconHeight
        fit: root.fit
        color: root.tint
        errorComponent: Component {
            Item {
                implicitWidth: fallbackPicture.visible ? fallbackPicture.implicitWidth : 0
                implicitHeight: root.iconHeight

                ImageBuilder {
                    id: fallbackPicture

                    anchors.fill: parent
                    visible: root.fallbackUrl !== ""
                    source: root.fallbackUrl
                    imageWidth: root.iconWidth
                    imageHeight: root.iconHeight
                    fit: root.fit
                    color: root.tint
                    errorComponent: Component { Item {} }
                }
            }
        }
    }
}
