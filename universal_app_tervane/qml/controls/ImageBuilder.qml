import QtQuick
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// One picture from any source string: a data URI, an http(s) address or a packaged asset path
// ("assets/..."). Local paths ("/...") are not shown. When it cannot be shown: `errorComponent`
// when given, else a box of the requested size with the broken-image icon. A packaged asset that
// is not there takes that road at once, without a load that would fail with an error line.
Item {
    id: root

    property string source
    // Unset (NaN) means the picture's own size.
    property real imageWidth: NaN
    property real imageHeight: NaN
    // cover | contain | fill | fitWidth | fitHeight | none | scaleDown
    property string fit: "cover"
    // A colour paints every pixel of the picture, keeping its alpha; null draws it as it is.
    property var color: null
    // Below 1, the picture is rendered at about this fraction of its drawn size and the view scales
    // it up smoothly: for soft content (wide gradients) that looks the same and holds a small part
    // of the pixels. It is rendered again only once the drawn size has moved by tens of pixels,
    // not at every step of a window resize.
    property real renderScale: 1
    property Component errorComponent: null
    property string accessibleName: ""

    // Local paths and assets that are not packaged fail at once, without asking the loader.
    readonly property bool _isLocalPath: root.source.startsWith("/")
    readonly property bool _isAsset: root.source !== "" && !root._isLocalPath && !root.source.startsWith("data:")
                                     && !root.source.startsWith("http://") && !root.source.startsWith("https://")
    readonly property bool _isMissingAsset: root._isAsset && !AssetPaths.exists(root.source)
    readonly property bool failed: root._isLocalPath || root._isMissingAsset || picture.status === Image.Error
    readonly property bool ready: picture.status === Image.Ready
    readonly property bool _hasWidth: !isNaN(root.imageWidth)
    readonly property bool _hasHeight: !isNaN(root.imageHeight)

    // The box last asked for with renderScale below 1, changed in place so that the binding below
    // does not depend on it.
    readonly property var _lastScaledBox: ({ width: 0, height: 0 })
    // With renderScale below 1, the box asked of the loader. It changes only when the drawn size
    // leaves a band around it, so a window resized by a few pixels keeps its picture.
    readonly property size _scaledBox: root._scaledBoxFor(root.imageWidth, root.imageHeight, root.renderScale)

    function _scaledBoxFor(width: real, height: real, scale: real): size {
        const last = root._lastScaledBox
        if (!(scale < 1) || !last)
            return Qt.size(0, 0)
        last.width = isNaN(width) ? 0 : root._scaledSide(width * scale, last.width)
        last.height = isNaN(height) ? 0 : root._scaledSide(height * scale, last.height)
        return Qt.size(last.width, last.height)
    }

    function _scaledSide(wanted: real, last: real): real {
        const step = 16
        if (last > 0 && last >= wanted && last <= wanted + 3 * step)
            return last
        return (Math.floor(Math.max(0, wanted) / step) + 2) * step
    }

    function _providerUrl(): string {
        if (root.source === "" || root._isLocalPath || root._isMissingAsset)
            return ""
        const tint = root.color === null || root.color === undefined ? "-" : String(Qt.color(root.color))
        return "image://tervane/" + encodeURIComponent(tint) + "/" + encodeURIComponent(root.source)
    }

    implicitWidth: root._hasWidth ? root.imageWidth
                   : root.ready ? (root._hasHeight && picture.implicitHeight > 0
                                   ? picture.implicitWidth * root.imageHeight / picture.implicitHeight
                                   : picture.implicitWidth)
                   : root.failed ? fallback.implicitWidth : 0
    implicitHeight: root._hasHeight ? root.imageHeight
                    : root.ready ? (root._hasWidth && picture.implicitWidth > 0
                                    ? picture.implicitHeight * root.imageWidth / picture.implicitWidth
                                    : picture.implicitHeight)
                    : root.failed ? fallback.implicitHeight : 0
    // SVG data is drawn unclipped; everything else stays inside its box.
    clip: !root.source.startsWith("data:image/svg")

    Accessible.role: Accessible.Graphic
    Accessible.name: root.accessibleName
    Accessible.ignored: root.accessibleName === ""

    Image {
        id: picture

        objectName: "imagePicture"
        anchors.fill: parent
        visible: root.ready
        asynchronous: true
        source: root._providerUrl()
        sourceSize.width: root.renderScale < 1 ? root._scaledBox.width : root._hasWidth ? root.imageWidth : 0
        sourceSize.height: root.renderScale < 1 ? root._scaledBox.height : root._hasHeight ? root.imageHeight : 0
        fillMode: {
            switch (root.fit) {
            case "contain":
            case "fitWidth":
            case "fitHeight":
            case "scaleDown":
                return Image.PreserveAspectFit
            case "fill":
                return Image.Stretch
            case "none":
                return Image.Pad
            default:
                return Image.PreserveAspectCrop
            }
        }
        smooth: true
        mipmap: false
    }

    Loader {
        id: fallback

        objectName: "imageFallback"
        anchors.fill: parent
        active: root.failed
        sourceComponent: root.errorComponent !== null ? root.errorComponent : defaultFallback
    }

    Component {
        id: defaultFallback

        Item {
            implicitWidth: 24
            implicitHeight: 24

            Image {
                anchors.centerIn: parent
                width: Math.min(24, parent.width)
                height: Math.min(24, parent.height)
                source: "image://tervane/" + encodeURIComponent(String(Theme.icon.secondary)) + "/"
                        + encodeURIComponent("assets/icons/broken_image.svg")
                sourceSize.width: 24
                sourceSize.height: 24
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
