import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/tags": the account's tags as chips in their colours, paged as the user scrolls, and the
// field that adds one with the colour chosen among the dots at its end. The typed text and the
// chosen colour live in the store, so they survive leaving the page.
SettingsPageFrame {
    id: root

    required property SettingsStore store

    objectName: "tagsProxyScreen"
    title: L10n.tr2("Теги", "Tags")
    pageContent: SettingsListPage {
        isInitUser: root.store.isInitUser
        chipList: SettingsChipList {
            objectName: "tagsList"
            chips: SettingsScreensFormat.tagChips(root.store.tagsList)
            isLoadingPage: root.store.isLoadingPaginationTags
            isLoadFailed: root.store.isTagsLoadFailed
            loadErrorTitle: L10n.tr2("Не удалось загрузить теги", "Could not load the tags")
            busyIds: root.store.deletingTagIds
            onRemoveTapped: id => root.store.deleteTeg(id)
            onNextPageWanted: root.store.loadTags()
            onRetryTapped: root.store.retryTags()
        }
        inputPart: Column {
            spacing: Theme.spacing.s16

            DefaultTextField {
                objectName: "tagField"
                width: parent.width
                accessibleName: L10n.tr2("Тег", "Tag")
                maxLines: 1
                text: root.store.tagControllerText
                onEdited: text => root.store.tagControllerText = text
                suffix: TagColorDots {
                    selected: root.store.tagColorSelected
                    onChosen: color => root.store.selectedColor(color)
                }
            }

            DefaultTextButtonWidget {
                objectName: "addTagButton"
                width: parent.width
                text: L10n.tr2("Добавить", "Add")
                type: ButtonType.primary
                isLoading: root.store.isLoadingAddTag
                onTapped: {
                    const text = root.store.tagControllerText
                    const color = root.store.tagColorSelected
                    if (text !== "" && color !== null && color !== undefined)
                        root.store.createTeg(text, color, L10n.language)
                }
            }
        }
    }

    Component.onCompleted: {
        if (root.store.tagsList.length === 0)
            root.store.fetchTags()
    }
}
