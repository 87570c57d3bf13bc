#pragma once

#include <QString>

namespace tervane::testing {

// Compares a text with the golden file at `path`. On a mismatch writes the text to `<path>.fail`
// and returns a unified diff from the golden file to it; returns an empty text when they match.
[[nodiscard]] QString compareWithGolden(const QString &actual, const QString &path);

// A unified diff (three lines of context) between two texts, line by line.
[[nodiscard]] QString unifiedDiff(const QString &expected, const QString &actual, const QString &expectedName,
                                  const QString &actualName);

} // namespace tervane::testing
