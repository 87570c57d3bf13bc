import QtQuick
import QtQuick.Window

// The root window; the router's shells and screens are mounted inside it.
Window {
    id: root

    objectName: "rootWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    visible: true
    title: "Tervane"
    color: "#F4F6FA"
}
