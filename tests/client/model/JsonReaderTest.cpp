/*
 * Tests the readers that turn JSON members into integers, floats, booleans, texts, nested records
 * and lists. Two small record types show how they are meant to be used: a constructor calls one
 * reader per field, and records containing records are built by the same mechanism. A value that
 * cannot be converted raises a FormatError, and while it passes outwards each enclosing record
 * adds its own part of the path. The tests therefore compare whole messages as well as values.
 */
#include "src/model/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Model {
namespace {

// Small records shaped like the server's: a nested record and a list of records.
struct Skill {
    // Members are initialised in the order of their declaration, so "damage" is read before "rate"
    // and is the one reported when both are bad.
    explicit Skill(const Json& json) : Damage(ReadInt(json, "damage")), Rate(ReadInt(json, "rate")) {}
    std::int32_t Damage;
    std::int32_t Rate;
};

// Covers each kind of reader a real record needs: a wide integer, a text that may be null, one
// nested record and a list.
struct Player {
    explicit Player(const Json& json)
        : Coins(ReadLong(json, "coins")),
          Name(ReadText(json, "name")),
          Skill(ReadRecord<Model::Skill>(json, "skill")),
          Guns(ReadRecords<Model::Skill>(json, "guns")) {}
    std::int64_t Coins;
    std::optional<std::string> Name;
    // The type has to be qualified, because inside this struct the plain name Skill refers to the
    // field. The lookup through Model works although the type sits in an unnamed namespace.
    Model::Skill Skill;
    std::vector<Model::Skill> Guns;
};

// Wraps a value as {"m": value}, so tests about a single value need not spell out a record.
Json Member(Json value) { return Json{{"m", std::move(value)}}; }

TEST(JsonReaderTest, NumbersConvertLenientlyWhateverTheCulture) {
    const auto json = Json::parse(R"({"i": 7, "s": "-12", "padded": " +42 ", "f": 3.0, "big": 4000000000,
                                     "x": 2.5, "xs": "2.5", "xe": "1e3", "fi": 4, "yes": "TRUE", "one": 1})");
    EXPECT_EQ(ReadInt(json, "i"), 7);
    EXPECT_EQ(ReadInt(json, "s"), -12);
    EXPECT_EQ(ReadInt(json, "padded"), 42);
    // A number written with a decimal point is accepted as an integer as long as it has no
    // fraction; 2.5 is refused in the next test.
    EXPECT_EQ(ReadInt(json, "f"), 3);
    // 4000000000 does not fit in 32 bits, so ReadInt would refuse it as out of range.
    EXPECT_EQ(ReadLong(json, "big"), 4'000'000'000);
    EXPECT_FLOAT_EQ(ReadFloat(json, "x"), 2.5f);
    EXPECT_FLOAT_EQ(ReadFloat(json, "xs"), 2.5f);
    EXPECT_FLOAT_EQ(ReadFloat(json, "xe"), 1000.0f);
    EXPECT_FLOAT_EQ(ReadFloat(json, "fi"), 4.0f);
    EXPECT_TRUE(ReadBool(json, "yes"));
    EXPECT_TRUE(ReadBool(json, "one"));
}

TEST(JsonReaderTest, RequiredMembersThatAreMissingOrDoNotConvertNameTheMemberAndTheExpectation) {
    struct Case {
        Json record;
        std::int32_t (*read)(const Json&, std::string_view);
        std::string message;
    };
    // The table holds one function pointer type, so the float and boolean readers are wrapped to
    // return an integer. Lambdas without captures convert to such a pointer. The result is thrown
    // away; what counts is the exception.
    const auto readFloat = [](const Json& json, std::string_view name) {
        return static_cast<std::int32_t>(ReadFloat(json, name));
    };
    const auto readBool = [](const Json& json, std::string_view name) {
        return static_cast<std::int32_t>(ReadBool(json, name));
    };
    // The messages tell three failures apart: no member, a value of the wrong form, and a number
    // that is too large. 2147483648 is one above the 32-bit maximum. A comma is not a decimal
    // separator, "nan" is not a number, and a boolean takes 1 but not 2 or "yes".
    const std::vector<Case> cases = {
        {Json::object(), ReadInt, "member \"m\" is missing; expected a 32-bit integer"},
        {Member(nullptr), ReadInt, "member \"m\" holds null; expected a 32-bit integer"},
        {Member("12,5"), ReadInt, "member \"m\" holds the text \"12,5\"; expected a 32-bit integer"},
        {Member(2.5), ReadInt, "member \"m\" holds the number 2.5; expected a 32-bit integer"},
        {Member(2147483648), ReadInt,
         "member \"m\" holds the number 2147483648, out of range; expected a 32-bit integer"},
        {Member("1,5"), readFloat, "member \"m\" holds the text \"1,5\"; expected a 32-bit float"},
        {Member(1e300), readFloat, "member \"m\" holds the number 1e+300, out of range; expected a 32-bit float"},
        {Member("nan"), readFloat, "member \"m\" holds the text \"nan\"; expected a 32-bit float"},
        {Member(2), readBool, "member \"m\" holds the number 2; expected a boolean"},
        {Member("yes"), readBool, "member \"m\" holds the text \"yes\"; expected a boolean"},
        {Member(Json::array()), ReadInt, "member \"m\" holds an array; expected a 32-bit integer"},
    };
    for (const auto& [record, read, message] : cases) {
        try {
            read(record, "m");
            ADD_FAILURE() << "no error for " << record.dump();
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), message);
            EXPECT_EQ(error.Member(), "m");
        }
    }
}

TEST(JsonReaderTest, TextsTakeNullAndNumbersButAMissingOneFailsUnlessReadByDirectConversion) {
    const auto json = Json::parse(R"({"s": "usdt", "n": null, "i": 42, "f": 0.25, "b": true})");
    EXPECT_EQ(ReadText(json, "s"), "usdt");
    EXPECT_EQ(ReadText(json, "n"), std::nullopt);
    // A number becomes its JSON text, so an identifier sent as 42 instead of "42" still reads. A
    // boolean gets no such treatment.
    EXPECT_EQ(ReadText(json, "i"), "42");
    EXPECT_EQ(ReadText(json, "f"), "0.25");
    EXPECT_THROW(ReadText(json, "b"), FormatError);
    EXPECT_THROW(ReadText(json, "absent"), FormatError);
    // The difference between the two readers is the absent member: here it gives nothing, where
    // ReadText throws. A null gives nothing with ReadText too.
    EXPECT_EQ(ReadTextOrNull(json, "absent"), std::nullopt);
    EXPECT_EQ(ReadTextOrNull(json, "s"), "usdt");
}

TEST(JsonReaderTest, NestedRecordsAndListsAreBuiltInOrder) {
    const auto json = Json::parse(R"({"coins": "900", "name": null, "skill": {"damage": 3, "rate": 4},
                                     "guns": [{"damage": 1, "rate": 2}, {"damage": 5, "rate": 6}]})");
    const Player player(json);
    EXPECT_EQ(player.Coins, 900);
    EXPECT_EQ(player.Name, std::nullopt);
    EXPECT_EQ(player.Skill.Rate, 4);
    ASSERT_EQ(player.Guns.size(), 2u);
    EXPECT_EQ(player.Guns[1].Damage, 5);
    // An empty array is a valid list with no elements, not a failure.
    EXPECT_TRUE(ReadRecords<Skill>(Member(Json::array()), "m").empty());
}

TEST(JsonReaderTest, AFailureInsideANestedRecordNamesThePathToTheMember) {
    const auto good = Json::parse(R"({"coins": 1, "name": "a", "skill": {"damage": 3, "rate": 4},
                                     "guns": [{"damage": 1, "rate": 2}]})");
    // Changes one place in a good record, reads it and returns the message. The record is read as
    // the member "data" of an outer object, which is why the expected paths begin with "data.".
    const auto failure = [&](const char* pointer, Json value) {
        Json json = good;
        // A discarded value is the signal to remove the member, since null is needed as a real
        // test value. This branch looks the name up after dropping the leading slash, so it
        // handles top-level members that exist in the record, not deeper paths.
        if (value.is_discarded()) {
            json.erase(json.find(std::string(pointer + 1)));
        } else {
            json[Json::json_pointer(pointer)] = std::move(value);
        }
        try {
            ReadRecord<Player>(Json{{"data", json}}, "data");
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const Json absent(Json::value_t::discarded);
    EXPECT_EQ(failure("/skill/rate", "fast"),
              "member \"data.skill.rate\" holds the text \"fast\"; expected a 32-bit integer");
    // A missing record and one of the wrong type both fail at the record's own path; its fields
    // are not looked at.
    EXPECT_EQ(failure("/skill", absent), "member \"data.skill\" is missing; expected a JSON object");
    EXPECT_EQ(failure("/skill", Json::array()), "member \"data.skill\" holds an array; expected a JSON object");
    EXPECT_EQ(failure("/guns", absent), "member \"data.guns\" is missing; expected a JSON array of objects");
    EXPECT_EQ(failure("/guns/0", 5), "member \"data.guns[0]\" holds the number 5; expected a JSON object");
    // The list index and the field name are joined into one path, so the faulty element can be
    // found in a long list.
    EXPECT_EQ(failure("/guns/0/damage", nullptr),
              "member \"data.guns[0].damage\" holds null; expected a 32-bit integer");
}

TEST(JsonReaderTest, OptionalListsAreEmptyWhenAbsentOrNotAnArrayButTheirElementsMustBeRecords) {
    EXPECT_TRUE(ReadRecordsOrEmpty<Skill>(Json::object(), "m").empty());
    // A text in place of the list is treated like a missing list. ReadRecords would fail on both.
    EXPECT_TRUE(ReadRecordsOrEmpty<Skill>(Member("none"), "m").empty());
    EXPECT_EQ(ReadRecordsOrEmpty<Skill>(Member(Json::parse(R"([{"damage": 1, "rate": 2}])")), "m").size(), 1u);
    // The leniency ends at the list itself: an element that is null throws and is not skipped.
    EXPECT_THROW(ReadRecordsOrEmpty<Skill>(Member(Json::parse("[null]")), "m"), FormatError);
}

}  // namespace
}  // namespace Torvane::Model
