/*
 * Checks the driver's script language at each level: selectors, single command lines, argument
 * splitting and whole scripts. Valid input is compared field by field with the parsed result, and
 * malformed input with the exact error text. No scene is needed, since parsing alone is under
 * test.
 */
#include "app/driver/DriverCommand.h"
#include "app/driver/DriverSyntaxError.h"

#include <gtest/gtest.h>

namespace Torvane::App::Driver {
namespace {

TEST(DriverCommandTest, SelectorStepsCarryNamesIndexesAndFilters) {
    const auto selector =
        ParseSelector("UIDocument/BoxContainer[0]/@type=Button@class=primary/@text=Get Energy/@text~=^Lv\\d+$[2]");

    // The part before the first slash names the scene object and is not a step, so five parts give
    // four steps.
    EXPECT_EQ(selector.objectName, "UIDocument");
    ASSERT_EQ(selector.steps.size(), 4u);
    EXPECT_EQ(selector.steps[0].name, "BoxContainer");
    EXPECT_EQ(selector.steps[0].childIndex, 0);
    // A step that begins with a filter has an empty name; one step may carry several filters, here
    // a type and a class.
    EXPECT_EQ(selector.steps[1].name, "");
    EXPECT_EQ(selector.steps[1].type, "Button");
    EXPECT_EQ(selector.steps[1].styleClass, "primary");
    EXPECT_EQ(selector.steps[2].text, "Get Energy");
    EXPECT_EQ(selector.steps[3].textPattern, "^Lv\\d+$");
    // The trailing [2] is taken as the child index, not as part of the pattern, although brackets
    // are also regular-expression syntax.
    EXPECT_EQ(selector.steps[3].childIndex, 2);
}

TEST(DriverCommandTest, TextFilterKeepsEscapedSlashesAndAtSigns) {
    const auto selector = ParseSelector("UIDocument/@text=1\\/2 @ noon");
    // The escaped slash does not start a new step, so there is one step and not two. The @ after a
    // space stays text because it starts no filter.
    ASSERT_EQ(selector.steps.size(), 1u);
    EXPECT_EQ(selector.steps[0].text, "1/2 @ noon");
}

TEST(DriverCommandTest, WaitForReadsConditionAllAndTimeoutInAnyOrder) {
    // The timeout comes before "all" and the condition last, which shows that the order is free.
    // The 7 is passed in as the line number and must come back in the command.
    const auto command = ParseLine("wait-for \"UIDocument/@class=row\" timeout=3.5 all text~=^[0-9]+$", 7);

    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, DriverCommand::Kind::WaitFor);
    EXPECT_EQ(command->line, 7);
    EXPECT_DOUBLE_EQ(command->timeout, 3.5);
    EXPECT_TRUE(command->condition.all);
    EXPECT_EQ(command->condition.kind, Condition::Kind::TextMatches);
    EXPECT_EQ(command->condition.value, "^[0-9]+$");
}

TEST(DriverCommandTest, QuotedArgumentsKeepSpacesAndEscapes) {
    EXPECT_EQ(SplitArguments(R"(type UIDocument/Name "say \"hi\" \\ bye")"),
              (std::vector<std::string>{"type", "UIDocument/Name", R"(say "hi" \ bye)"}));
}

TEST(DriverCommandTest, BlankLinesAndCommentsAreSkipped) {
    EXPECT_FALSE(ParseLine("", 1));
    EXPECT_FALSE(ParseLine("   # tap UIDocument/PlayButton", 2));
}

TEST(DriverCommandTest, MalformedLinesNameTheLineAndWhatWasExpected) {
    // Each pair holds a line and its whole message. The last two cases show the repeat limit
    // applying to patterns in selectors and in conditions alike, with the @ inside the first
    // pattern kept as text.
    const std::pair<const char*, const char*> cases[] = {
        {"fly away",
         "line 4: unknown command 'fly'; the commands are clipboard, deep-link, drag, dump, expect, language, log, "
         "quit, "
         "requests, scene, screenshot, select, tap, tap-at, type, wait, wait-for, wait-idle, wait-scene"},
        {"deep-link", "line 4: expected deep-link URL"},
        {"language de es", "line 4: expected language LOCALE"},
        {"wait", "line 4: expected wait SECONDS"},
        {"wait soon", "line 4: SECONDS must be a number, not 'soon'"},
        {"expect UIDocument/PlayButton",
         "line 4: expect needs a condition: exists, gone, visible, hidden, text=, "
         "text~= or class="},
        {"wait-for UIDocument/PlayButton shiny", "line 4: unexpected 'shiny'"},
        {"tap @type=Button",
         "line 4: selector '@type=Button' must start with the name of a scene object, such as "
         "UIDocument"},
        {"tap UIDocument/Row[x]",
         "line 4: selector 'UIDocument/Row[x]': an index needs a whole number 0 or more, "
         "not 'x'"},
        {"tap UIDocument/@colour=red",
         "line 4: selector 'UIDocument/@colour=red': unknown filter '@colour'; the "
         "filters are @type=, @class=, @text= and @text~="},
        {"type UIDocument/Name \"open", "line 4: a quote is not closed"},
        {"tap UIDocument/@text~=a@b{0,2147483647}",
         "line 4: selector 'UIDocument/@text~=a@b{0,2147483647}': 'a@b{0,2147483647}' repeats something more than "
         "1000 times"},
        {"wait-for UIDocument/A text~=x{99999}", "line 4: 'x{99999}' repeats something more than 1000 times"},
    };
    for (const auto& [line, message] : cases) {
        try {
            ParseLine(line, 4);
            ADD_FAILURE() << line << " was accepted";
        } catch (const DriverSyntaxError& error) {
            // Converted to std::string so that the contents are compared; two C strings would be
            // compared by address.
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(DriverCommandTest, ScriptStopsAtItsFirstMalformedLine) {
    // A valid first line does not save the script: the unknown command "bogus" makes the whole
    // parse throw.
    EXPECT_THROW(ParseScript("wait 1\n\nwait-for UIDocument/A\nbogus\n"), DriverSyntaxError);
    // The comment line yields no command, so three lines give two.
    EXPECT_EQ(ParseScript("wait 1\n# note\ntap-at 10 20\n").size(), 2u);
}

}  // namespace
}  // namespace Torvane::App::Driver
