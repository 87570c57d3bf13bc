import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified


// The conversation of the selected ticket, newest message at the bottom; scrolling up near the
// oldest message loads an older page. An open ticket has a reply field under it. A conversation
// that failed to load shows the error with a retry, never an empty conversation.
Item {
    id: root

    required property TicketsStore store
    required property var ticket

    objectName: "ticketChatView"

    Item {
        anchors.top: parent.top
        anchors.bottom: reply.visible ? reply.top : parent.bottom
        width: parent.width

        LoadingIndicator {
            objectName: "messagesSpinner"
            anchors.centerIn: parent
            visible: root.store.isLoadingMessages
            size: 20
        }

        LoadErrorState {
            objectName: "messagesLoadError"
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.spacing.s20
            width: parent.width - 2 * Theme.spacing.s20
            visible: root.store.isMessagesLoadFailed && !root.store.isLoadingMessages
            title: L10n.tr2("Не удалось загрузить переписку", "Could not load the conversation")
            onRetryTapped: root.store.retryMessages()
        }

        ListView {
            id: list

            // Content grows upwards: the distance to the top of it is the distance to the oldest
            // message.
            function checkLoadMore(): void {
                if (list.height <= 0 || list.count === 0)
                    return
                const fromTop = list.contentY - list.originY
                if (fromTop <= 120)
                    root.store.loadMoreMessages()
            }

            objectName: "messageList"
            anchors.fill: parent
            anchors.margins: Theme.spacing.s20
            visible: !root.store.isLoadingMessages && !root.store.isMessagesLoadFailed
            clip: true
            spacing: Theme.spacing.s20
            verticalLayoutDirection: ListView.BottomToTop
            boundsBehavior: Flickable.StopAtBounds
            model: ReversedListModel {
                source: root.store.selectedTicketMessages
            }
            onContentYChanged: list.checkLoadMore()
            ScrollBar.vertical: CustomScrollBar {
                objectName: "messageListScrollBar"
            }

            delegate: MessageBubble {
                required property var modelData

                width: ListView.view.width
                message: modelData
            }

            // With the list drawn bottom-up the footer sits above the oldest message.
            footer: Item {
                objectName: "moreMessagesSpinner"
                width: ListView.view ? ListView.view.width : 0
                height: root.store.isLoadingMoreMessages ? 40 : 0
                visible: root.store.isLoadingMoreMessages

                LoadingIndicator {
                    anchors.centerIn: parent
                    size: 20
                    strokeWidth: 2
                }
            }
        }
    }

    // A closed ticket takes no replies.
    Item {
        id: reply

        objectName: "replyPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 56
        visible: root.ticket.state !== SupportFormat.closedState

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.input.border
        }

        DefaultTextField {
            objectName: "replyField"
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: parent.width - 8
            showBorder: false
            fillColor: "transparent"
            maxLines: 1
            hintText: L10n.tr2("Сообщение", "Message") + "..."
            text: root.store.replyControllerText
            onEdited: text => root.store.replyControllerText = text
            suffix: Component {
                Item {
                    width: 36
                    height: 36

                    LoadingIndicator {
                        objectName: "replySpinner"
                        anchors.centerIn: parent
                        visible: root.store.isSendingReply
                        size: 16
                    }

                    CustomInkWell {
                        objectName: "sendReplyButton"
                        anchors.fill: parent
                        visible: !root.store.isSendingReply
                        onTapped: root.store.sendReply()
                        Accessible.role: Accessible.Button
                        Accessible.name: L10n.tr2("Отправить", "Send")
                        Accessible.onPressAction: root.store.sendReply()

                        SvgIcon {
                            anchors.centerIn: parent
                            path: "assets/icons/arrowRigthDesktop.svg"
                            size: 16
                            color: Theme.icon.accent
                        }
                    }
                }
            }
        }
    }
}
