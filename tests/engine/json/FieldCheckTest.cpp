/*
 * Checks a validator that tests one named field at a time and writes its message into a string
 * owned by the caller. The first failure is kept and later ones are dropped, so a caller can run a
 * whole list of checks and look at the outcome once. Two tests pin that behaviour and the source
 * prefix, and a table then pins the exact wording and edge values of the rules.
 */
#include "engine/json/FieldCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using engine::FieldCheck;

TEST(FieldCheck, KeepsOnlyTheFirstFailure)
{
    std::string error = "untouched";
    FieldCheck check(error);
    // A check that passes must not write to the string, not even to clear it.
    check.Positive("a", 1.0f);
    EXPECT_TRUE(check.Ok());
    EXPECT_EQ(error, "untouched");
    check.NotNegative("b", -1.0f);
    // This fails too, but 'b' has already been recorded, so the message must still be about 'b'.
    check.Finite("c", std::nanf(""));
    EXPECT_FALSE(check.Ok());
    EXPECT_EQ(error, "'b': must be 0 or more");
}

TEST(FieldCheck, NamesTheSourceBeforeTheField)
{
    std::string error;
    FieldCheck check(error, "merge.json");
    EXPECT_FALSE(check.Fail("board.nodeSize", "every component must be more than 0"));
    // Fail returns false even when its message is dropped, so its result can be used without
    // asking which failure came first.
    EXPECT_FALSE(check.Fail("later", "ignored"));
    EXPECT_EQ(error, "merge.json: 'board.nodeSize': every component must be more than 0");
}

struct Case
{
    const char* name;
    // Takes the checker as an argument, so each row can be run against a new one.
    std::function<void(FieldCheck&)> run;
    const char* error; // empty: passes
};

TEST(FieldCheck, ReportsEachRuleInItsOwnWords)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Edge values sit on both sides of the rules: 0 fails Positive but passes NotNegative, and
    // -10000 passes a Range of 10000 that -10001 fails. NaN gets the finite-number message from
    // Within, while infinity gets Positive's own message.
    const Case cases[] = {
        {"finite", [&](FieldCheck& c) { c.Finite("f", inf); }, "'f': must be a finite number"},
        {"positive zero", [](FieldCheck& c) { c.Positive("f", 0.0f); }, "'f': must be greater than 0"},
        {"positive inf", [&](FieldCheck& c) { c.Positive("f", inf); }, "'f': must be greater than 0"},
        {"not negative zero", [](FieldCheck& c) { c.NotNegative("f", 0.0f); }, ""},
        {"range", [](FieldCheck& c) { c.Range("f", -10001.0f, 10000.0f); },
         "'f': must be a number from -10000 to 10000"},
        {"range edge", [](FieldCheck& c) { c.Range("f", -10000.0f, 10000.0f); }, ""},
        {"bounded positive", [](FieldCheck& c) { c.Positive("f", 11.0f, 10.0f); },
         "'f': must be greater than 0 and at most 10"},
        {"bounded not negative", [](FieldCheck& c) { c.NotNegative("f", -0.5f, 10.0f); }, "'f': must be from 0 to 10"},
        {"within", [](FieldCheck& c) { c.Within("f", 3.0f, -2.5f, 2.5f); }, "'f': must lie in [-2.5, 2.5]"},
        {"within nan", [](FieldCheck& c) { c.Within("f", std::nanf(""), -2.5f, 2.5f); },
         "'f': must be a finite number"},
        {"at least", [](FieldCheck& c) { c.AtLeast("f", 0, 1); }, "'f': must be at least 1"},
        {"count", [](FieldCheck& c) { c.Count("f", {1.0f}, 2); }, "'f': must hold 2 numbers"},
        {"vector",
         [&](FieldCheck& c) {
             // One bad component is enough to fail, and the message names the field without saying
             // which component it was.
             c.Vector("f", {1.0f, inf, 0.0f});
         },
         "'f': must be a finite number"},
        {"positive vector",
         [](FieldCheck& c) {
             c.PositiveVector("f", {1.0f, 0.0f, 1.0f});
         },
         "'f': must be greater than 0"},
        {"finite numbers",
         [&](FieldCheck& c) {
             c.FiniteNumbers("f", {inf, 0.0f, 0.0f});
         },
         "'f': must hold finite numbers"},
        {"size",
         [](FieldCheck& c) {
             c.Size("f", {1.0f, 0.0f, 1.0f});
         },
         "'f': must be greater than 0 on every axis"},
        {"size short", [](FieldCheck& c) { c.Size("f", {1.0f}); }, "'f': must hold 3 numbers"},
        {"colour", [](FieldCheck& c) { c.Colour("f", "12345"); }, "'f': must be RRGGBB or RRGGBBAA"},
        {"colour ok", [](FieldCheck& c) { c.Colour("f", "FF8800"); }, ""},
        {"one of",
         [](FieldCheck& c) {
             // The message quotes both the rejected value and the accepted ones, in the order
             // given here.
             c.OneOf("f", "cat", {"dog", "cow"});
         },
         "'f': unknown kind \"cat\" (one of \"dog\", \"cow\")"},
    };
    for (const Case& test : cases) {
        // Each row needs its own string and checker, since a failure from one row would block the
        // messages of those after it.
        std::string error;
        FieldCheck check(error);
        test.run(check);
        EXPECT_EQ(check.Ok(), *test.error == '\0') << test.name;
        EXPECT_EQ(error, test.error) << test.name;
    }
}

} // namespace
