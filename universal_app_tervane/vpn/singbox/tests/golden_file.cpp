/*
 * Both texts are cut into lines, aligned by their longest common subsequence and printed as hunks
 * sliced from one edit script, which also holds the unchanged lines. The golden check cuts the
 * texts the same way before it decides, so texts that it calls equal have no hunks and texts that
 * it calls different have at least one. The .fail file is the state left between runs: a match
 * removes it and a mismatch rewrites it.
 */
#include "vpn/singbox/tests/golden_file.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace tervane::testing {

namespace {

constexpr int kContext = 3;

// One final newline is dropped, so "a\nb\n" and "a\nb" give the same two lines and an empty text
// gives none. A second newline at the end still counts as an empty line.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Both indices count from zero and are set for each kind. An added line carries the index of the
// next expected line and a removed one that of the next actual line, so a hunk header can be read
// from whichever edit comes first.
struct Edit {
    char kind; // ' ', '-' or '+'
    int expectedLine;
    int actualLine;
};

std::vector<Edit> editScript(const QStringList &a, const QStringList &b)
{
    const auto n = size_t(a.size());
    const auto m = size_t(b.size());
    // Longest common subsequence lengths of the suffixes.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = a[qsizetype(i)] == b[qsizetype(j)] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
    std::vector<Edit> edits;
    size_t i = 0;
    size_t j = 0;
    // On a tie the removal goes first, so a replaced line prints as '-' and then '+': for x
    // against y both lengths are 0, and 0 >= 0 takes x.
    while (i < n || j < m) {
        if (i < n && j < m && a[qsizetype(i)] == b[qsizetype(j)]) {
            edits.push_back({' ', int(i++), int(j++)});
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            edits.push_back({'-', int(i++), int(j)});
        } else {
            edits.push_back({'+', int(i), int(j++)});
        }
    }
    return edits;
}

} // namespace

QString unifiedDiff(const QString &expected, const QString &actual, const QString &expectedName,
                    const QString &actualName)
{
    const QStringList a = linesOf(expected);
    const QStringList b = linesOf(actual);
    const std::vector<Edit> edits = editScript(a, b);
    QString out = QStringLiteral("--- %1\n+++ %2\n").arg(expectedName, actualName);
    size_t k = 0;
    while (k < edits.size()) {
        if (edits[k].kind == ' ') {
            ++k;
            continue;
        }
        // A hunk: from kContext lines before this change to kContext lines after the last change
        // that is no more than 2 * kContext unchanged lines away.
        size_t start = k >= size_t(kContext) ? k - kContext : 0;
        while (start < k && edits[start].kind != ' ')
            ++start;
        size_t end = k;
        size_t lastChange = k;
        // With a last change at 10 and the next at 17, six unchanged lines lie between and the
        // hunk goes on. With the next at 18, index 17 is 7 away, the scan stops and the hunk ends
        // after 13.
        while (end < edits.size()) {
            if (edits[end].kind != ' ')
                lastChange = end;
            else if (end - lastChange > size_t(2 * kContext))
                break;
            ++end;
        }
        end = std::min(edits.size(), lastChange + 1 + kContext);
        int expectedCount = 0;
        int actualCount = 0;
        for (size_t e = start; e < end; ++e) {
            expectedCount += edits[e].kind != '+';
            actualCount += edits[e].kind != '-';
        }
        out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                   .arg(edits[start].expectedLine + 1)
                   .arg(expectedCount)
                   .arg(edits[start].actualLine + 1)
                   .arg(actualCount);
        for (size_t e = start; e < end; ++e) {
            const Edit &edit = edits[e];
            out += QLatin1Char(edit.kind)
                   + (edit.kind == '+' ? b[edit.actualLine] : a[edit.expectedLine]) + QLatin1Char('\n');
        }
        k = end;
    }
    return out;
}

QString compareWithGolden(const QString &actual, const QString &path)
{
    QFile golden(path);
    // A golden file that can't be opened counts as empty text, so the lines of a new output all
    // show as added.
    const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
    const QString failPath = path + QStringLiteral(".fail");
    if (linesOf(expected) == linesOf(actual)) {
        QFile::remove(failPath);
        return {};
    }
    QFile fail(failPath);
    if (fail.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail.write(actual.toUtf8() + (actual.endsWith(QLatin1Char('\n')) ? "" : "\n"));
    return unifiedDiff(expected, actual, path, failPath);
}

} // namespace tervane::testing
