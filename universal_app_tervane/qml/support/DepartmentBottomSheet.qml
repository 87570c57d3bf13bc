import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The choice of a department (new ticket) or a subject (feedback form): one button per entry,
// the selected one in amber, and Cancel. The sheet does not close itself; its owner does.
ActionMenuBottomSheet {
    id: root

    // The department values offered, in order.
    property var departments: SupportFormat.ticketDepartments
    // The value drawn in amber; -1 highlights none.
    property int selectedDepartment: -1
    // Feedback subjects carry their own titles.
    property bool feedbackTitles: false

    signal chosen(int department)

    objectName: "departmentBottomSheet"
    cancelText: L10n.tr2("Отменить", "Cancel")
    firstGroup: {
        // The departments may arrive as a C++ list: walk it by index.
        const entries = []
        for (let i = 0; i < root.departments.length; ++i) {
            const department = root.departments[i]
            entries.push({
                text: root.feedbackTitles ? SupportFormat.feedbackTitle(department, L10n.language)
                                          : SupportFormat.departmentTitle(department, L10n.language),
                textStyle: department === root.selectedDepartment ? selectedStyle : Theme.text.text13SemiBold,
                onTap: () => root.chosen(department)
            })
        }
        return entries
    }

    TextStyle {
        id: selectedStyle

        family: Theme.text.text13SemiBold.family
        size: Theme.text.text13SemiBold.size
        weight: Theme.text.text13SemiBold.weight
        height: Theme.text.text13SemiBold.height
        color: Theme.foreground.amber
    }
}
