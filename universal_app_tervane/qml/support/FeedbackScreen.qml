import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "Contact us": a message to support, sent as a ticket under the chosen subject. The directory
// store keeps the subject and the message, sends it and confirms it.
Item {
    id: root

    required property DirectoryStore directoryStore
    // Opens the subject sheet (the root view) and closes it and the screen (navigation).
    required property RootView sheetHost
    required property NavigationService navigation
    // The page's location: opened from the FAQ, the back label says so.
    property string location: Paths.feedback

    function openSubjectSheet(): void {
        root.sheetHost.showAdaptivePanelBottomSheet(subjectSheet, {})
    }
    // Going back leaves an empty form for the next visit.
    function goBack(): void {
        root.directoryStore.resetFeedback()
        root.navigation.pop()
    }

    objectName: "feedbackScreen"

    CustomAppBar {
        id: bar

        objectName: "feedbackAppBar"
        visible: !FormFactor.isDesktop
        width: parent.width
        height: visible ? implicitHeight : 0
        title: L10n.tr2("Написать нам", "Contact us")
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: SupportFormat.feedbackBackLabel(root.location, L10n.language)
        onLeadingTapped: root.goBack()
    }

    GlassPanel {
        id: frame

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
        anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
        anchors.rightMargin: FormFactor.isDesktop ? Theme.spacing.s20 : 0
        topRadius: FormFactor.isDesktop ? 14 : 0
        bottomRadius: FormFactor.isDesktop ? 14 : 0

        Flickable {
            id: scroll

            objectName: "feedbackScroll"
            anchors.top: parent.top
            anchors.bottom: sendArea.top
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: form.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: form

                x: 20
                width: scroll.width - 40
                topPadding: Theme.spacing.s20
                bottomPadding: Theme.spacing.s40

                FeedbackSubjectWidget {
                    width: parent.width
                    directoryStore: root.directoryStore
                    onOpenSheet: root.openSubjectSheet()
                }

                Item { width: 1; height: 16 }

                DefaultTextField {
                    objectName: "feedbackMessageField"
                    width: parent.width
                    label: L10n.tr2("Сообщение", "Message")
                    maxLines: 8
                    autoHeight: true
                    contentPadding: ({ left: Theme.spacing.s20, top: Theme.spacing.s12, right: Theme.spacing.s20, bottom: Theme.spacing.s12 })
                    text: root.directoryStore.feedbackText
                    onEdited: text => root.directoryStore.feedbackText = text
                }

                Item { width: 1; height: 24 }

                StyledText {
                    objectName: "feedbackNotice"
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    textStyle: Theme.text.text13Regular
                    color: Theme.foreground.secondary
                    text: L10n.tr2("Пишите нам в онлайн чат, он находится с правой стороны в углу.\n"
                                   + "Онлайн чат работает каждый день круглосуточно.\n\n"
                                   + "Если вопросы связаны:\n"
                                   + "Заменой адреса\n"
                                   + "Возвратом заказов на баланс аккаунта\n"
                                   + "Пишите только в онлайн чат, поддержка отвечает в течение 1 минуты, ответ на тикет может задержаться до 72ч.",
                                   "Contact us via online chat located in the bottom\u2011right corner.\n"
                                   + "The online chat works 24/7.\n\n"
                                   + "If your questions are related to:\n"
                                   + "IP replacement\n"
                                   + "Refunding orders to account balance\n"
                                   + "Please contact only via online chat. Support replies within 1 minute; ticket replies may take up to 72 hours.")
                }
            }
        }

        Item {
            id: sendArea

            anchors.bottom: parent.bottom
            width: parent.width
            height: send.height + 16

            DefaultTextButtonWidget {
                id: send

                objectName: "feedbackSendButton"
                x: 20
                width: parent.width - 40
                type: ButtonType.primary
                text: L10n.tr2("Отправить", "Send")
                isLoading: root.directoryStore.isLoadingCreateTicket
                onTapped: root.directoryStore.sendFeedback()
            }
        }
    }

    Component {
        id: subjectSheet

        DepartmentBottomSheet {
            departments: SupportFormat.feedbackSubjects
            feedbackTitles: true
            onChosen: department => {
                root.directoryStore.changeFeedbackDepartment(department)
                root.navigation.pop()
            }
            onCancelled: root.navigation.pop()
        }
    }
}
