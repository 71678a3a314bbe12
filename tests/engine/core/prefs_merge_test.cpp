// Another tab's save taken up after this tab wrote its own file: this tab's changes go onto it.
#include <gtest/gtest.h>

#include "engine/core/prefs_merge.h"
#include "engine/core/prefs_text.h"

using namespace eng;

namespace {

// Merges three JSON texts with mergeSavedStore: the state last known to both copies, this copy's
// state and the other copy's. The table test reads the result back with readPreferenceText and
// compares values, so layout does not matter there, while the other two tests compare the merged
// text itself. Damage is covered on both sides: a bad base counts as empty, and a bad theirs gives
// mine back.
struct MergeCase {
    const char* name;
    const char* base;
    const char* mine;
    const char* theirs;
    PreferenceValues expected;
};

}  // namespace

TEST(PrefsMergeTest, ThisCopysChangesGoOntoTheirs) {
    const MergeCase cases[] = {
        {"both unlocks kept", R"({"ints":{}})", R"({"ints":{"star":1}})", R"({"ints":{"red":1}})",
         {{"star", 1}, {"red", 1}}},
        {"nothing changed here takes theirs whole", R"({"ints":{"a":1}})", R"({"ints":{"a":1}})",
         R"({"ints":{"a":2,"b":3}})", {{"a", 2}, {"b", 3}}},
        {"a key changed here wins over theirs", R"({"strings":{"skin":"plain"}})",
         R"({"strings":{"skin":"star"}})", R"({"strings":{"skin":"moon"}})", {{"skin", std::string("star")}}},
        {"a removal here is kept", R"({"ints":{"a":1,"b":1}})", R"({"ints":{"b":1}})",
         R"({"ints":{"a":1,"b":1,"c":1}})", {{"b", 1}, {"c", 1}}},
        {"first start: no base", "", R"({"floats":{"volume":0.5}})", R"({"ints":{"red":1}})",
         {{"volume", 0.5f}, {"red", 1}}},
        {"a damaged base counts as empty", "not json", R"({"ints":{"star":1}})", R"({"ints":{"red":1}})",
         {{"star", 1}, {"red", 1}}},
    };
    // A change is what differs between base and mine. With base a=1, b=1 and mine b=1, a was
    // removed here, so theirs with a, b and c ends as b and c.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPreferenceText(mergeSavedStore(c.base, c.mine, c.theirs)).values, c.expected);
    }
}

TEST(PrefsMergeTest, DamagedTheirsLeavesMine) {
    std::string mine = R"({"ints":{"star":1}})";
    // Theirs breaks off inside an object, so nothing of it is used.
    EXPECT_EQ(mergeSavedStore("", mine, "{\"ints\":"), mine);
}

TEST(PrefsMergeTest, TakingTheSameSaveAgainChangesNothing) {
    std::string base = R"({"ints":{}})";
    std::string merged = mergeSavedStore(base, R"({"ints":{"star":1}})", R"({"ints":{"red":1}})");
    // Theirs is now the base as well, so star is the one change and goes onto red again. Equal
    // text needs a stable key order and layout.
    EXPECT_EQ(mergeSavedStore(R"({"ints":{"red":1}})", merged, R"({"ints":{"red":1}})"), merged);
}
