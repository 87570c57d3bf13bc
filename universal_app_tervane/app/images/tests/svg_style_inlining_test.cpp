/*
 * Checks a text-to-text rewrite of SVG in which fill and stroke from class rules in style blocks
 * become attributes on the elements with that class. Each table row gives an input and the exact
 * output expected. The rows also fix which value wins when several rules, classes or attributes
 * compete.
 */
#include "app/images/svg_style_inlining.h"

#include <gtest/gtest.h>

namespace tervane::app {
namespace {

struct InliningCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    const char *input;
    const char *expected;
};

class SvgStyleInliningTest : public ::testing::TestWithParam<InliningCase> {};

TEST_P(SvgStyleInliningTest, Inlines)
{
    // The whole text is compared, so spacing counts too, such as the space left before "/>" after
    // an added attribute.
    EXPECT_EQ(SvgStyleInlining::inlineSvgStyles(QString::fromUtf8(GetParam().input)),
              QString::fromUtf8(GetParam().expected));
}

// With class "a b", .a{fill:red} and .b{fill:blue;stroke:green} give a red fill from the first
// class and a green stroke from the second. A later rule for the same class replaces the earlier
// one whole, so its fill is lost, but a rule with only opacity replaces nothing. An attribute
// already written wins, in any letter case. If no rule has a colour, the style blocks stay in
// place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgStyleInliningTest,
    ::testing::Values(
        InliningCase{"noRulesKeepsStyleBlocks",
                     "<svg><style>.a{opacity:.5}</style><path class=\"a\"/></svg>",
                     "<svg><style>.a{opacity:.5}</style><path class=\"a\"/></svg>"},
        InliningCase{"noStyleBlock", "<svg><path class=\"a\"/></svg>", "<svg><path class=\"a\"/></svg>"},
        InliningCase{"selfClosingKeepsItsEnd",
                     "<svg><style>.a{fill:#f00}</style><path class=\"a\"/></svg>",
                     "<svg><path class=\"a\" fill=\"#f00\" /></svg>"},
        InliningCase{"openTag",
                     "<svg><style type=\"text/css\">.a { fill : red; stroke: blue }</style><g class='a'></g></svg>",
                     "<svg><g class='a' fill=\"red\" stroke=\"blue\"></g></svg>"},
        InliningCase{"groupedSelectorOnlySecondClass",
                     "<svg><style>.a, .b{fill:red}</style><path class=\"a\"/><path class=\"b\"/></svg>",
                     "<svg><path class=\"a\"/><path class=\"b\" fill=\"red\" /></svg>"},
        InliningCase{"priorityFlagDropped",
                     "<svg><style>.a{fill:red !important}</style><path class=\"a\"/></svg>",
                     "<svg><path class=\"a\" fill=\"red\" /></svg>"},
        InliningCase{"firstClassWinsPerProperty",
                     "<svg><style>.a{fill:red}.b{fill:blue;stroke:green}</style><path class=\"a b\"/></svg>",
                     "<svg><path class=\"a b\" fill=\"red\" stroke=\"green\" /></svg>"},
        InliningCase{"writtenAttributeWins",
                     "<svg><style>.a{fill:red;stroke:blue}</style><path FILL = \"#000\" class=\"a\"/></svg>",
                     "<svg><path FILL = \"#000\" class=\"a\" stroke=\"blue\" /></svg>"},
        InliningCase{"unquotedClassNotMatched",
                     "<svg><style>.a{fill:red}</style><path class=a/></svg>",
                     "<svg><path class=a/></svg>"},
        InliningCase{"laterRuleReplacesEarlierAndLaterDeclarationWins",
                     "<svg><style>.a{fill:red}</style><style>.a{stroke:black;STROKE:white}</style><path class=\"a\"/></svg>",
                     "<svg><path class=\"a\" stroke=\"white\" /></svg>"},
        InliningCase{"ruleWithoutColoursKeepsEarlierRule",
                     "<svg><style>.a{fill:red}.a{opacity:1}</style><path class=\"a\"/></svg>",
                     "<svg><path class=\"a\" fill=\"red\" /></svg>"}),
    [](const ::testing::TestParamInfo<InliningCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tervane::app
