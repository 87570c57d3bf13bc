import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Settings

// The mock endpoint in a bottom sheet: five fields filled once from the debug store, the switch
// that applies at once, and Reset and Save. Save checks every field first and saves nothing while
// one is wrong.
BaseBottomSheet {
    id: root

    required property DebugStore debugStore

    property string ip
    property string portHttp
    property string portSocks5
    property string username
    property string password
    // The last "Invalid: ..." message of this sheet, shown as a plain notice.
    property string notice

    signal closeTapped()

    objectName: "mockConnectionPanel"

    function syncFromStore(): void {
        root.ip = root.debugStore.mockIp
        // Qt 6.4's qmllint knows no qint64 property type.
        root.portHttp = String(root.debugStore.mockPortHttp) // qmllint disable type
        root.portSocks5 = String(root.debugStore.mockPortSocks5)
        root.username = root.debugStore.mockUsername
        root.password = root.debugStore.mockPassword
    }

    function save(): void {
        const invalid = DeveloperFormat.invalidMockMessage(root.ip, root.portHttp, root.portSocks5, root.username,
                                                           root.password)
        if (invalid !== "") {
            root.notice = invalid
            noticeTimer.restart()
            return
        }
        root.notice = ""
        // The sheet closes when the store reports the values written (DebugView).
        root.debugStore.saveMockData(root.ip.trim(), root.password.trim(), root.portHttp.trim(),
                                     root.portSocks5.trim(), root.username.trim())
    }

    function reset(): void {
        root.debugStore.resetMockToDefaults()
        root.syncFromStore()
    }

    Component.onCompleted: root.syncFromStore()

    Column {
        width: parent.width
        spacing: Theme.spacing.s12

        Item {
            width: parent.width
            height: 40

            StyledText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Mock Connection"
                textStyle: Theme.text.text16Bold
                color: Theme.foreground.primary
            }

            DebugHeaderButton {
                objectName: "mockClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                tooltip: "Close"
                icon: "assets/icons/close.svg"
                onTapped: root.closeTapped()
            }
        }

        DefaultTextField {
            objectName: "mockIpField"
            width: parent.width
            label: "IP"
            text: root.ip
            onEdited: (text) => root.ip = text
        }
        DefaultTextField {
            objectName: "mockPortHttpField"
            width: parent.width
            label: "Port HTTP"
            keyboardType: "number"
            inputFormatters: [(text, previous) => text.replace(/[^0-9]/g, "")]
            text: root.portHttp
            onEdited: (text) => root.portHttp = text
        }
        DefaultTextField {
            objectName: "mockPortSocks5Field"
            width: parent.width
            label: "Port SOCKS5"
            keyboardType: "number"
            inputFormatters: [(text, previous) => text.replace(/[^0-9]/g, "")]
            text: root.portSocks5
            onEdited: (text) => root.portSocks5 = text
        }
        DefaultTextField {
            objectName: "mockUsernameField"
            width: parent.width
            label: "Username"
            text: root.username
            onEdited: (text) => root.username = text
        }
        DefaultTextField {
            objectName: "mockPasswordField"
            width: parent.width
            label: "Password"
            isPassword: true
            text: root.password
            onEdited: (text) => root.password = text
        }

        DebugSwitch {
            objectName: "mockUseSwitch"
            width: parent.width
            text: "Use mock endpoint on ON"
            checked: root.debugStore.useMockEndpoint
            onToggled: root.debugStore.toggleUseMock()
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.spacing.s8

            DialogActionButton {
                objectName: "mockResetButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Reset"
                onTapped: root.reset()
            }

            DefaultTextButtonWidget {
                objectName: "mockSaveButton"
                width: 120
                text: "Save"
                onTapped: root.save()
            }
        }

        // The toolkit's plain notice, not the application's styled snack bar.
        Rectangle {
            objectName: "mockNotice"
            width: parent.width
            height: root.notice !== "" ? noticeText.implicitHeight + 28 : 0
            visible: root.notice !== ""
            radius: Theme.radius.r4
            color: Theme.debug.mockPanel

            StyledText {
                id: noticeText

                objectName: "mockNoticeText"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                text: root.notice
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.primary
                wrapMode: Text.Wrap
            }

            Timer {
                id: noticeTimer

                interval: 4000
                onTriggered: root.notice = ""
            }
        }
    }
}
