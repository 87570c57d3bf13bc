import QtQuick

// A full-width line one pixel high, with no space around it.
Rectangle {
    implicitWidth: parent ? parent.width : 0
    implicitHeight: 1
    color: Theme.background.card
}
