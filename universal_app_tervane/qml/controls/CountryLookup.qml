import QtQuick

// The first country of a country list model (with get(row) and count) whose code equals the
// given one; null when the list has none. Follows changes of the list: a binding that reads the
// whole list depends on revision to be re-read with it.
QtObject {
    id: root

    property var countries: null
    property string code

    readonly property int revision: root._revision
    property int _revision: 0
    readonly property var country: {
        const list = root.countries
        if (!list || root._revision < 0)
            return null
        for (let i = 0; i < list.count; ++i) {
            const entry = list.get(i)
            if (entry.code === root.code)
                return entry
        }
        return null
    }

    readonly property Connections _listWatch: Connections {
        target: root.countries
        ignoreUnknownSignals: true
        function onModelReset(): void { ++root._revision }
        function onDataChanged(): void { ++root._revision }
        function onRowsInserted(): void { ++root._revision }
        function onRowsRemoved(): void { ++root._revision }
    }
}
