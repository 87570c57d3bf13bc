import QtQuick

// A packaged SVG icon in a square of `size`, scaled to fit, tinted with `color` when given.
ImageBuilder {
    id: root

    property string path
    property real size: 24

    source: root.path
    imageWidth: root.size
    imageHeight: root.size
    fit: "contain"
}
