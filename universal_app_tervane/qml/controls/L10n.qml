pragma Singleton
import QtQuick

// The language of the controls' built-in texts, set by the program at start-up and on every
// change of localisation ("ru" or "en").
QtObject {
    id: root

    property string language: "en"
    readonly property bool isRussian: root.language === "ru"

    function tr2(russian: string, english: string): string {
        return root.isRussian ? russian : english
    }
}
