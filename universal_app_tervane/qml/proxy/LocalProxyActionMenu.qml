import QtQuick
import Tervane.Controls
import Tervane.Shell

// The menu of one local proxy: edit or delete it.
ActionMenuBottomSheet {
    id: root

    signal editTapped()
    signal deleteTapped()

    objectName: "localProxyMenu"
    hideHandle: FormFactor.isDesktop
    cancelText: L10n.tr2("Назад", "Back")
    secondGroup: [
        { text: L10n.tr2("Редактировать", "Edit"), onTap: () => root.editTapped() },
        { text: L10n.tr2("Удалить", "Delete"), onTap: () => root.deleteTapped() },
    ]
}
