/*
 * Works on the SVG as plain text with regular expressions, in two passes. The first collects the
 * fill and stroke of each class from the style blocks. The second walks the tags that have a class
 * attribute, copies the text between them unchanged and writes the collected colours into the tags
 * as attributes. The style blocks are removed last.
 */
#include "app/images/svg_style_inlining.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace tervane::app {

namespace {

// An insertion-ordered map; the rules are few, so a linear search is enough.
template<typename V>
class OrderedMap {
public:
    // A key set again takes the new value but keeps its first position.
    void set(const QString &key, V value)
    {
        for (auto &entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(key, std::move(value));
    }
    // The pointer is valid only until the next set(), which may move the entries.
    [[nodiscard]] const V *find(const QString &key) const
    {
        for (const auto &entry : _entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    [[nodiscard]] bool isEmpty() const { return _entries.empty(); }
    [[nodiscard]] auto begin() const { return _entries.begin(); }
    [[nodiscard]] auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<QString, V>> _entries;
};

using Properties = OrderedMap<QString>;

const QRegularExpression &styleBlock()
{
    // The lazy group ends at the nearest closing tag, so two blocks are not taken as one; [\s\S]
    // is used because a dot does not match line breaks.
    static const QRegularExpression re(QStringLiteral(R"(<style\b[^>]*>([\s\S]*?)<\/style>)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &classRule()
{
    static const QRegularExpression re(QStringLiteral(R"(\.([\w-]+)\s*\{([^}]*)\})"));
    return re;
}

const QRegularExpression &colourProperty()
{
    // The colon must follow the name, so stroke-width and fill-opacity do not match. In "fill:
    // #fff;" the groups hold fill and #fff.
    static const QRegularExpression re(QStringLiteral(R"((fill|stroke)\s*:\s*([^;}\s]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &classedTag()
{
    // The back-reference \1 demands the same quote at both ends; group 2 is the class list.
    static const QRegularExpression re(QStringLiteral(R"(<[^>]+\sclass=(["'])([^"']+)\1[^>]*>)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &classSeparator()
{
    static const QRegularExpression re(QStringLiteral(R"(\s+)"));
    return re;
}

const QRegularExpression &tagEnd()
{
    static const QRegularExpression re(QStringLiteral(R"(\s*\/?>$)"));
    return re;
}

OrderedMap<Properties> collectClassRules(const QString &svg)
{
    OrderedMap<Properties> rules;
    auto blocks = styleBlock().globalMatch(svg);
    while (blocks.hasNext()) {
        const QString css = blocks.next().captured(1);
        auto classRules = classRule().globalMatch(css);
        while (classRules.hasNext()) {
            const auto rule = classRules.next();
            const QString className = rule.captured(1);
            if (className.isEmpty())
                continue;
            Properties properties;
            auto declarations = colourProperty().globalMatch(rule.captured(2));
            while (declarations.hasNext()) {
                const auto declaration = declarations.next();
                // Names are stored in lower case so that FILL and fill are one key, and the later
                // declaration wins.
                properties.set(declaration.captured(1).toLower(), declaration.captured(2));
            }
            if (!properties.isEmpty())
                rules.set(className, std::move(properties));
        }
    }
    return rules;
}

QString rewriteTag(QString tag, const QString &classList, const OrderedMap<Properties> &rules)
{
    const QStringList classes = classList.split(classSeparator());
    for (const QString &className : classes) {
        const Properties *properties = rules.find(className);
        if (properties == nullptr)
            continue;
        for (const auto &[name, value] : *properties) {
            // Attributes already on the tag, written or added by an earlier class, win.
            const QRegularExpression present(QRegularExpression::escape(name) + QStringLiteral(R"(\s*=)"),
                                             QRegularExpression::CaseInsensitiveOption);
            if (present.match(tag).hasMatch())
                continue;
            const QString ending = tag.endsWith(u"/>") ? QStringLiteral(" />") : QStringLiteral(">");
            const auto end = tagEnd().match(tag);
            if (!end.hasMatch())
                continue;
            // With fill red, a tag ending in class="a"/> then ends in class="a" fill="red" />. The
            // match includes the spaces before the end, so a second attribute leaves no double
            // space. The three-argument arg() fills all places at once, so a percent sign in a
            // value is not expanded.
            tag.replace(end.capturedStart(), end.capturedLength(),
                        QStringLiteral(" %1=\"%2\"%3").arg(name, value, ending));
        }
    }
    return tag;
}

} // namespace

QString SvgStyleInlining::inlineSvgStyles(const QString &svg)
{
    const OrderedMap<Properties> rules = collectClassRules(svg);
    if (rules.isEmpty())
        return svg;

    QString rewritten;
    rewritten.reserve(svg.size() + 256);
    // Position in svg up to which the text has been copied. The matches refer to svg, which is
    // never changed, so their offsets stay right while the rewritten tags grow.
    qsizetype copied = 0;
    auto tags = classedTag().globalMatch(svg);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        rewritten += QStringView(svg).mid(copied, tag.capturedStart() - copied);
        rewritten += rewriteTag(tag.captured(0), tag.captured(2), rules);
        copied = tag.capturedEnd();
    }
    rewritten += QStringView(svg).mid(copied);
    return rewritten.remove(styleBlock());
}

} // namespace tervane::app
