// A module that shadows the real one and cannot be read: the program must fail to start.
import QtQuick
Item {
