/*
 * Holds sample JSON for proxies, orders and countries. Each public method runs its lambda once,
 * keeps the result in a function-local static and returns a const reference, so callers share one
 * document. For proxies and orders, a helper first writes the keys that both entries have, and the
 * method then adds lists and keys that just one entry carries, so readers meet a key both present
 * and absent. Country codes are lower case in all three documents, and those used by proxies and
 * orders occur in the country table.
 */
#include "data/mock/proxy_mock_data.h"

#include "build_settings.h"

namespace tervane::data {

using shared::Json;

namespace {
struct SampleCountry {
    // Used twice, as "code" and as the flag's file name; proxies and orders refer to a country by
    // the same text.
    const char *code;
    // Rows from Albania on are sorted by this name. The 18 rows before it keep an order of their
    // own, so a new country normally goes into its place after them.
    const char *nameEn;
    // The names go into the JSON as they stand, and JSON text is UTF-8, so these literals must be
    // compiled as UTF-8.
    const char *nameRu;
    const char *nameLocal;
};

// The countries most asked for first, then the others by English name.
constexpr SampleCountry sampleCountries[] = {
        {"ru", "Russia", "Россия", "Россия"},
        {"de", "Germany", "Германия", "Deutschland"},
        {"us", "United States", "США", "United States"},
        {"nl", "Netherlands", "Нидерланды", "Nederland"},
        {"gb", "United Kingdom", "Великобритания", "United Kingdom"},
        {"ca", "Canada", "Канада", "Canada"},
        {"es", "Spain", "Испания", "España"},
        {"it", "Italy", "Италия", "Italia"},
        {"id", "Indonesia", "Индонезия", "Indonesia"},
        {"fr", "France", "Франция", "France"},
        {"ch", "Switzerland", "Швейцария", "Schweiz"},
        {"pt", "Portugal", "Португалия", "Portugal"},
        {"ua", "Ukraine", "Украина", "Україна"},
        {"kz", "Kazakhstan", "Казахстан", "Қазақстан"},
        {"cn", "China", "Китай", "中国"},
        {"pl", "Poland", "Польша", "Polska"},
        {"in", "India", "Индия", "भारत"},
        {"jp", "Japan", "Япония", "日本"},
        {"al", "Albania", "Албания", "Shqipëria"},
        {"dz", "Algeria", "Алжир", "الجزائر"},
        {"ar", "Argentina", "Аргентина", "Argentina"},
        {"am", "Armenia", "Армения", "Հայաստան"},
        {"au", "Australia", "Австралия", "Australia"},
        {"at", "Austria", "Австрия", "Österreich"},
        {"az", "Azerbaijan", "Азербайджан", "Azərbaycan"},
        {"bh", "Bahrain", "Бахрейн", "البحرين"},
        {"bd", "Bangladesh", "Бангладеш", "বাংলাদেশ"},
        {"by", "Belarus", "Беларусь", "Беларусь"},
        {"be", "Belgium", "Бельгия", "België"},
        {"bo", "Bolivia", "Боливия", "Bolivia"},
        {"ba", "Bosnia and Herzegovina", "Босния и Герцеговина", "Bosna i Hercegovina"},
        {"br", "Brazil", "Бразилия", "Brasil"},
        {"bg", "Bulgaria", "Болгария", "България"},
        {"kh", "Cambodia", "Камбоджа", "កម្ពុជា"},
        {"cl", "Chile", "Чили", "Chile"},
        {"co", "Colombia", "Колумбия", "Colombia"},
        {"cr", "Costa Rica", "Коста-Рика", "Costa Rica"},
        {"hr", "Croatia", "Хорватия", "Hrvatska"},
        {"cy", "Cyprus", "Кипр", "Κύπρος"},
        {"cz", "Czechia", "Чехия", "Česko"},
        {"dk", "Denmark", "Дания", "Danmark"},
        {"ec", "Ecuador", "Эквадор", "Ecuador"},
        {"eg", "Egypt", "Египет", "مصر"},
        {"ee", "Estonia", "Эстония", "Eesti"},
        {"fi", "Finland", "Финляндия", "Suomi"},
        {"ge", "Georgia", "Грузия", "საქართველო"},
        {"gr", "Greece", "Греция", "Ελλάδα"},
        {"hk", "Hong Kong", "Гонконг", "香港"},
        {"hu", "Hungary", "Венгрия", "Magyarország"},
        {"is", "Iceland", "Исландия", "Ísland"},
        {"ir", "Iran", "Иран", "ایران"},
        {"iq", "Iraq", "Ирак", "العراق"},
        {"ie", "Ireland", "Ирландия", "Éire"},
        {"il", "Israel", "Израиль", "ישראל"},
        {"jo", "Jordan", "Иордания", "الأردن"},
        {"ke", "Kenya", "Кения", "Kenya"},
        {"kw", "Kuwait", "Кувейт", "الكويت"},
        {"kg", "Kyrgyzstan", "Киргизия", "Кыргызстан"},
        {"lv", "Latvia", "Латвия", "Latvija"},
        {"lb", "Lebanon", "Ливан", "لبنان"},
        {"lt", "Lithuania", "Литва", "Lietuva"},
        {"lu", "Luxembourg", "Люксембург", "Lëtzebuerg"},
        {"my", "Malaysia", "Малайзия", "Malaysia"},
        {"mt", "Malta", "Мальта", "Malta"},
        {"mx", "Mexico", "Мексика", "México"},
        {"md", "Moldova", "Молдавия", "Moldova"},
        {"mn", "Mongolia", "Монголия", "Монгол Улс"},
        {"me", "Montenegro", "Черногория", "Crna Gora"},
        {"ma", "Morocco", "Марокко", "المغرب"},
        {"np", "Nepal", "Непал", "नेपाल"},
        {"nz", "New Zealand", "Новая Зеландия", "New Zealand"},
        {"ng", "Nigeria", "Нигерия", "Nigeria"},
        {"mk", "North Macedonia", "Северная Македония", "Северна Македонија"},
        {"no", "Norway", "Норвегия", "Norge"},
        {"om", "Oman", "Оман", "عُمان"},
        {"pk", "Pakistan", "Пакистан", "پاکستان"},
        {"pa", "Panama", "Панама", "Panamá"},
        {"pe", "Peru", "Перу", "Perú"},
        {"ph", "Philippines", "Филиппины", "Pilipinas"},
        {"qa", "Qatar", "Катар", "قطر"},
        {"ro", "Romania", "Румыния", "România"},
        {"sa", "Saudi Arabia", "Саудовская Аравия", "السعودية"},
        {"rs", "Serbia", "Сербия", "Србија"},
        {"sg", "Singapore", "Сингапур", "Singapore"},
        {"sk", "Slovakia", "Словакия", "Slovensko"},
        {"si", "Slovenia", "Словения", "Slovenija"},
        {"za", "South Africa", "ЮАР", "South Africa"},
        {"kr", "South Korea", "Южная Корея", "대한민국"},
        {"lk", "Sri Lanka", "Шри-Ланка", "ශ්‍රී ලංකාව"},
        {"se", "Sweden", "Швеция", "Sverige"},
        {"tw", "Taiwan", "Тайвань", "臺灣"},
        {"tj", "Tajikistan", "Таджикистан", "Тоҷикистон"},
        {"th", "Thailand", "Таиланд", "ประเทศไทย"},
        {"tn", "Tunisia", "Тунис", "تونس"},
        {"tr", "Turkey", "Турция", "Türkiye"},
        {"ae", "United Arab Emirates", "ОАЭ", "الإمارات"},
        {"uy", "Uruguay", "Уругвай", "Uruguay"},
        {"uz", "Uzbekistan", "Узбекистан", "Oʻzbekiston"},
        {"vn", "Vietnam", "Вьетнам", "Việt Nam"},
};

Json tag(qint64 id, const char *value, const char *color)
{
    Json json = Json::object();
    json["id"] = id;
    json["value"] = value;
    json["color"] = color;
    return json;
}

// Fills what both proxies share; "tags" and "access_ips" are not set here and must be added by the
// caller. Several neighbouring parameters have the same type (ip and internalIp, portHttp and
// portSocks5, start and end), so swapped arguments still compile.
Json sampleProxy(qint64 id, const char *country, const char *city, int ipType, const char *ip, const char *internalIp,
                 int portHttp, int portSocks5, qint64 orderId, const char *start, const char *end)
{
    Json proxy = Json::object();
    proxy["id"] = id;
    proxy["country_id"] = country;
    proxy["city"] = city;
    proxy["ip_type"] = ipType;
    proxy["ip_version"] = 4;
    proxy["ip"] = ip;
    proxy["internal_ip"] = internalIp;
    proxy["port_http"] = portHttp;
    proxy["port_socks5"] = portSocks5;
    proxy["username"] = build::mockProxyUsername;
    proxy["password"] = build::mockProxyPassword;
    proxy["order_id"] = orderId;
    // Written as the number 1, while "vless_enabled" is a boolean, so a reader has to take both
    // forms.
    proxy["auto_renewal"] = 1;
    proxy["date_start"] = start;
    proxy["date_end"] = end;
    // nullptr becomes JSON null: the key is present without a value, which is not the same as
    // leaving it out.
    proxy["suspended_till"] = nullptr;
    return proxy;
}

// created and earliestEnd are copied as text, so they are not checked here and do not move with
// the clock.
Json sampleOrder(qint64 id, int ipType, const char *country, const char *created, const char *earliestEnd)
{
    Json order = Json::object();
    order["id"] = id;
    order["create_date"] = created;
    order["ip_type"] = ipType;
    order["ip_version"] = 4;
    order["country_id"] = country;
    // A fixed figure, not counted from successProxyModel(), which holds two proxies.
    order["proxy_count"] = 20;
    order["earliest_date_end"] = earliestEnd;
    return order;
}
} // namespace

const Json &ProxyMockData::successProxyModel()
{
    static const Json proxies = [] {
        // The order id 9845120377 is above the unsigned 32-bit limit of 4294967295, so orderId has
        // to be a qint64.
        Json first = sampleProxy(1, "de", "Berlin", 1, "95.217.44.18", "10.12.0.4", 3128, 1080, 9845120377,
                                 "2025-09-01T10:00:00.000Z", "2025-12-01T10:00:00.000Z");
        // Json::array() keeps even a single tag inside a list, the same form as for several.
        first["tags"] = Json::array({tag(1, "Основной", "blue")});
        Json address = Json::object();
        address["id"] = 1;
        address["name"] = "";
        // The last part is a star, so this value is a pattern and does not parse as one IP
        // address.
        address["value"] = "11.11.33.*";
        first["access_ips"] = Json::array({address});
        first["vless_enabled"] = true;
        first["shadowsocks_enabled"] = true;

        // Order 7454372 is the first entry of successOrdersModel() and has the same country and
        // ip_type, so change these values in both places. The two "enabled" keys are left out for
        // this proxy.
        Json second = sampleProxy(3, "us", "New York", 2, "45.83.91.207", "10.40.3.17", 8081, 1081, 7454372,
                                  "2025-11-15T12:30:00.000Z", "2025-12-15T12:30:00.000Z");
        second["tags"] = Json::array({tag(4, "Тесты", "green")});
        // An empty list, so the key is present although the proxy has no entries.
        second["access_ips"] = Json::array();
        return Json::array({first, second});
    }();
    return proxies;
}

const Json &ProxyMockData::successOrdersModel()
{
    static const Json orders = [] {
        Json first = sampleOrder(7454372, 2, "us", "2025-11-24T09:15:13.676Z", "2025-12-24T09:15:13.676Z");
        Json second = sampleOrder(7454301, 1, "ru", "2025-10-02T16:40:55.210Z", "2026-01-02T16:40:55.210Z");
        // Set on this order alone; the first one has no "received" key at all.
        second["received"] = true;
        return Json::array({first, second});
    }();
    return orders;
}

const Json &ProxyMockData::successCountriesModel()
{
    static const Json page = [] {
        Json data = Json::array();
        // Table order becomes list order, and a row added to sampleCountries appears here without
        // further change.
        for (const auto &country : sampleCountries) {
            Json json = Json::object();
            json["code"] = country.code;
            json["name_en"] = country.nameEn;
            json["name_ru"] = country.nameRu;
            json["name_local"] = country.nameLocal;
            // std::string comes first because two C strings cannot be joined with +. The code "ru"
            // gives the file name ru.svg.
            json["flag_url"] = std::string("https://img.tervane.com/flags/") + country.code + ".svg";
            data.push_back(std::move(json));
        }
        Json json = Json::object();
        // The whole table is on this one page, so there is no second page to announce.
        json["has_next"] = false;
        json["page"] = 1;
        json["data"] = std::move(data);
        return json;
    }();
    return page;
}

} // namespace tervane::data
