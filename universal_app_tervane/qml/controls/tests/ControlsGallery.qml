import QtQuick
import Tervane.Controls

// Every control in each of its states, with Latin and Cyrillic texts: the page the design
// screenshot is taken of.
Rectangle {
    id: root

    width: 1400
    height: 1500
    color: Theme.background.page

    component Caption: StyledText {
        textStyle: Theme.text.text11Bold
        color: Theme.foreground.muted
        font.capitalization: Font.AllUppercase
    }

    // Column 1: text styles.
    Column {
        x: 24
        y: 24
        width: 420
        spacing: 2

        Caption { text: "Text styles / Стили текста" }

        Repeater {
            model: ["tight50Bold", "tight40SemiBold", "tight25Bold", "tight24Bold", "tight20SemiBold",
                "tight22SemiBold", "tight18Bold", "tight16Bold", "tight16SemiBold", "tight15SemiBold",
                "tight15Regular", "tight14SemiBold", "tight14Regular", "tight13SemiBold", "tight13Regular",
                "tight12SemiBold", "tight12Regular", "tight11Bold", "tight11Regular", "raleway28ExtraBold",
                "raleway15Bold", "raleway8ExtraBold", "text22SemiBold", "dialogTitle22", "text18Black",
                "text18Bold", "text17Bold", "text16Bold", "text16SemiBold", "text16Regular", "text15Bold",
                "text15Medium", "text15Regular", "text14Bold", "text14MediumTight", "text14Medium",
                "text14Regular", "text13Bold", "text13SemiBold", "text13Regular", "text12SemiBold",
                "text12Regular", "text11Bold", "text11SemiBold", "text11Regular"]

            StyledText {
                required property string modelData

                width: 420
                textStyle: Theme.text[modelData]
                text: modelData + " Прокси Proxy"
                elide: Text.ElideRight
                color: modelData.startsWith("raleway") ? Theme.foreground.accent : Theme.foreground.primary
            }
        }
    }

    // Column 2: buttons and grouping controls.
    Column {
        x: 470
        y: 24
        width: 420
        spacing: 10

        Caption { text: "Buttons / Кнопки" }

        Grid {
            columns: 2
            columnSpacing: 10
            rowSpacing: 10

            DefaultTextButtonWidget { width: 205; text: "Купить прокси"; type: ButtonType.primary }
            DefaultTextButtonWidget { width: 205; text: "Secondary"; type: ButtonType.secondary }
            DefaultTextButtonWidget { width: 205; text: "Tertiary / Третичная"; type: ButtonType.tertiary }
            DefaultTextButtonWidget { width: 205; text: "Продлить"; type: ButtonType.quaternary }
            DefaultTextButtonWidget { width: 205; text: "Удалить"; type: ButtonType.destructive }
            DefaultTextButtonWidget { width: 205; text: "Disabled"; type: ButtonType.disable; isDisabled: true }
            DefaultTextButtonWidget { width: 205; text: "Loading"; type: ButtonType.loading }
            DefaultTextButtonWidget { width: 205; text: "Оплачено"; type: ButtonType.green }
            DefaultTextButtonWidget { width: 205; text: "Pay"; type: ButtonType.primary; isLoading: true }
            DefaultTextButtonWidget { width: 205; text: "Delete"; type: ButtonType.destructive; isLoading: true }
        }

        Caption { text: "Chips / Метки" }

        Flow {
            width: 420
            spacing: 8

            BadgeChipWidget { text: "Работа"; removable: true }
            BadgeChipWidget { text: "red"; backgroundColor: Theme.tagBackgroundColor("red"); textColor: Theme.tagTextColor("red") }
            BadgeChipWidget { text: "green"; backgroundColor: Theme.tagBackgroundColor("green"); textColor: Theme.tagTextColor("green"); removable: true }
            BadgeChipWidget { text: "orange"; backgroundColor: Theme.tagBackgroundColor("orange"); textColor: Theme.tagTextColor("orange") }
            BadgeChipWidget { text: "синий"; backgroundColor: Theme.tagBackgroundColor("blue"); textColor: Theme.tagTextColor("blue") }
        }

        Caption { text: "Segments / Сегменты" }

        Row {
            spacing: 10

            GroupButtonsWidget { labels: ["День", "Week", "Месяц"]; selectedIndex: 1 }
            GroupButtonsWidget { labels: ["IPv4", "IPv6"]; selectedIndex: -1 }
        }

        Caption { text: "Action card / Меню действий" }

        ContainerButtonsWidget {
            width: 420
            items: [{ text: "Копировать" }, { text: "Rename" }, { text: "Отменить", textStyle: Theme.text.text13Bold }]
        }

        Caption { text: "Vertical buttons" }

        GroupVerticalButtonsWidget {
            width: 420
            items: [{ type: ButtonType.primary, text: "Продлить на месяц" }, { type: ButtonType.tertiary, text: "Back / Назад" }]
        }

        Caption { text: "Spinner, divider, icons" }

        Flow {
            width: 420
            spacing: 14

            LoadingIndicator { size: 24; color: Theme.foreground.accent }
            SvgIcon { path: "assets/icons/close.svg" }
            SvgIcon { path: "assets/icons/loupe.svg"; color: Theme.icon.muted }
            SvgIcon { path: "assets/icons/gear.svg"; color: Theme.icon.accent }
            SvgIcon { path: "assets/icons/telegram.svg"; color: Theme.icon.green }
            SvgIcon { path: "assets/icons/server.svg"; color: Theme.icon.amber }
            ImageBuilder { source: "assets/flags/ru.svg"; imageWidth: 32; imageHeight: 24 }
            ImageBuilder { source: "assets/flags/us.svg"; imageWidth: 32; imageHeight: 24 }
            ImageBuilder { source: "assets/images/flag_placeholder.svg"; imageWidth: 32; imageHeight: 24 }
            ImageBuilder { source: "/etc/hosts"; imageWidth: 24; imageHeight: 24 }
            ImageBuilder { source: "assets/images/logo_TV.svg"; imageHeight: 24 }
        }

        Divider { width: 420 }
    }

    // Column 3: fields, choices, state blocks, list.
    Column {
        x: 920
        y: 24
        width: 440
        spacing: 10

        Caption { text: "Fields / Поля" }

        DefaultTextField { width: 440; label: "Логин"; hintText: "Введите логин"; maxLines: 1 }
        DefaultTextField { width: 440; label: "Email"; text: "user@example.com"; maxLines: 1; errorText: "Неверный адрес / Wrong address" }
        DefaultTextField { width: 440; label: "Password / Пароль"; text: "secret"; isPassword: true }
        DefaultTextField { width: 440; text: "Недоступно"; enabled: false; maxLines: 1 }
        DefaultTextField {
            width: 440; autoHeight: true; minLines: 2; maxLength: 200; showCounter: true
            text: "Заметка: proxy for work, несколько строк текста, которые переносятся."
        }
        SearchTextField { width: 440 }
        SearchTextField { width: 440; text: "Germany" }

        Caption { text: "Choices / Выбор" }

        Row {
            spacing: 16

            RadioButtonWidget { selected: true }
            RadioButtonWidget { selected: false; lighter: true }
            RadioButtonWidget { selected: false; lighter: false }
            CheckboxSecondaryWidget { value: true }
            CheckboxSecondaryWidget { value: false }
        }

        RadioButtonRowWidget { width: 440; title: "Германия"; selected: true }
        RadioButtonRowWidget { width: 440; title: "United States"; selected: false; radioLighter: true }

        Caption { text: "State blocks / Состояния" }

        InformationStateWidget {
            width: 440
            title: "Не удалось загрузить"
            text: "Check your connection and try again"
            buttonText: "Повторить / Retry"
            backgroundColor: Theme.background.card
        }

        GreyContainer {
            width: 440; height: 44; roundTop: true; padding: 12
            StyledText { text: "GreyContainer round top"; textStyle: Theme.text.tight14Regular }
        }
        GreyContainer {
            width: 440; height: 44; roundBottom: true; padding: 12
            StyledText { text: "Нижние углы скруглены"; textStyle: Theme.text.tight14Regular }
        }

        CustomLinearProgressIndicator { width: 440; value: 0.8 }
        CustomLinearProgressIndicator {
            width: 440; value: 0.5
            colors: [Theme.progress.normalStart, Theme.progress.normalEnd]; glowColor: Theme.progress.normalGlow
        }
        CustomLinearProgressIndicator {
            width: 440; value: 0.2
            colors: [Theme.progress.badStart, Theme.progress.badEnd]; glowColor: Theme.progress.badGlow
        }

        ShimmerWidgetList { width: 440; count: 2; itemHeight: 30 }

        PaginatedListView {
            width: 440; height: 150; itemCount: 6; isLoadingMore: true; showScrollbar: true
            itemDelegate: GreyContainer {
                property int index
                width: 440; height: 40; padding: 10
                StyledText { text: "Прокси #" + index; textStyle: Theme.text.tight14SemiBold }
            }
            separatorDelegate: Divider { color: Theme.background.page }
        }
    }
}
