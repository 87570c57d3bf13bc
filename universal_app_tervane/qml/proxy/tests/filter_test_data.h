/*
 * Builds a tag with the given id from Latin-1 text for the tests.
 */
#pragma once

#include "domain/entities/tags_model.h"

namespace tervane::testing {

inline domain::TagsModel tag(qint64 id, const char *value)
{
    domain::TagsModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    return result;
}

} // namespace tervane::testing
