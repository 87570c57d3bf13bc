import QtQuick

// One picture from any source string: a data URI, an http(s) address or a packaged asset path
// ("assets/..."). Local paths ("/...") are not shown. When it cannot be shown: `errorComponent`
// when given, else a box of the requested size with the broken-image icon.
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
    property Component errorComponent: null
    property string accessibleName: ""

    // Local paths fail at once, without asking the loader.
    readonly property bool _isLocalPath: root.source.startsWith("/")
    readonly property bool failed: root._isLocalPath || picture.status === Image.Error
    readonly property bool ready: picture.status === Image.Ready
    readonly property bool _hasWidth: !isNaN(root.imageWidth)
    readonly property bool _hasHeight: !isNaN(root.imageHeight)

    function _providerUrl(): string {
        if (root.source === "" || root._isLocalPath)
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
        sourceSize.width: root._hasWidth ? root.imageWidth : 0
        sourceSize.height: root._hasHeight ? root.imageHeight : 0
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
                source: "image://tervane/" + encodeURIComponent("#FFCBCBCB") + "/"
                        + encodeURIComponent("assets/icons/broken_image.svg")
                sourceSize.width: 24
                sourceSize.height: 24
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
