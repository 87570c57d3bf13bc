/*
 * Checks that clearDocument() empties containers of any shape and leaves scalars unchanged, also
 * when the nesting is far deeper than a call stack allows.
 */
#include "shared/json/json.h"

#include <gtest/gtest.h>

using tervane::shared::clearDocument;
using tervane::shared::Json;

TEST(ClearDocument, EmptiesNestedObjectsAndArraysAndLeavesScalarsAlone)
{
    Json document = Json::parse(R"({"outbounds":[{"tag":"a","tls":{"enabled":true,"server_name":"example.com"}}],
                                    "route":{"rules":[[1,2],[3]]},"log":"a text longer than fifteen bytes"})");
    clearDocument(document);
    EXPECT_TRUE(document.is_object());
    EXPECT_TRUE(document.empty());

    // The loop variable is a copy, so each scalar can be compared with its own state before the
    // call.
    for (Json scalar : {Json("text"), Json(42), Json(true), Json()}) {
        const Json before = scalar;
        clearDocument(scalar);
        EXPECT_EQ(scalar, before);
    }
}

TEST(ClearDocument, HandsDocumentsDeeperThanItsLimitToTheLibrary)
{
    // Deep enough to overflow the call stack if every level were cleared recursively.
    Json document = Json::array();
    Json *innermost = &document;
    // Each round adds an object and an array, about 400,000 levels in all. The pointer moves into
    // the element just added, and its parent isn't touched again, so it stays valid.
    for (int level = 0; level < 200000; ++level) {
        innermost->push_back(Json::object({{"next", Json::array()}}));
        innermost = &innermost->back()["next"];
    }
    clearDocument(document);
    EXPECT_TRUE(document.is_array());
    EXPECT_TRUE(document.empty());
}
