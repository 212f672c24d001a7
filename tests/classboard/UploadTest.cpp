// What a student's machine posts, checked before it is kept: real runs pass, and each
// way a body can be wrong is refused with its reason.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "classboard/board/Upload.h"

namespace {

using Json = nlohmann::json;

Json Fixture(const char* name) {
    std::ifstream file(std::string(WATKI_CLASSBOARD_FIXTURES) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
}

std::string Envelope(const Json& run, const Json& name = "pc-1") {
    return Json{{"name", name}, {"run", run}}.dump();
}

TEST(Upload, TakesRealRunsOfBothKindsWithTheirIdentityAndGuess) {
    const auto comparebench = CheckUpload(Envelope(Fixture("comparebench-run.json")));
    ASSERT_TRUE(std::holds_alternative<CheckedRun>(comparebench))
        << std::get<UploadRefusal>(comparebench).Message;
    const CheckedRun& run = std::get<CheckedRun>(comparebench);
    EXPECT_EQ(run.Kind, "comparebench");
    EXPECT_EQ(run.Guess, 2.5);
    EXPECT_EQ(run.Digest.size(), 64u);
    // Spaced otherwise and its keys in another order, it is the same run.
    const Json pretty = Fixture("comparebench-run.json");
    const auto again = CheckUpload("{\"run\": " + pretty.dump(4) + ",\n \"name\": \"pc-2\"}");
    ASSERT_TRUE(std::holds_alternative<CheckedRun>(again));
    EXPECT_EQ(std::get<CheckedRun>(again).Digest, run.Digest);

    const auto experiment = CheckUpload(Envelope(Fixture("lockdemo-experiment.json")));
    ASSERT_TRUE(std::holds_alternative<CheckedRun>(experiment))
        << std::get<UploadRefusal>(experiment).Message;
    EXPECT_EQ(std::get<CheckedRun>(experiment).Kind, "lockdemo");
    EXPECT_FALSE(std::get<CheckedRun>(experiment).Guess);
}

struct RefusedCase {
    const char* What;
    std::function<std::string()> Body;
    const char* Reason;
};

class UploadRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(UploadRefuses, WithItsReason) {
    const auto checked = CheckUpload(GetParam().Body());
    ASSERT_TRUE(std::holds_alternative<UploadRefusal>(checked)) << GetParam().What;
    const UploadRefusal& refusal = std::get<UploadRefusal>(checked);
    EXPECT_EQ(refusal.Status, 400);
    EXPECT_NE(refusal.Message.find(GetParam().Reason), std::string::npos) << refusal.Message;
}

Json Edited(const char* fixture, const std::function<void(Json&)>& edit) {
    Json run = Fixture(fixture);
    edit(run);
    return run;
}

Json& Way(Json& run, int index) {
    return run["experiment"]["ways"][index];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadRefuses,
    testing::Values(
        RefusedCase{"the speedup raised",
                    [] {
                        return Envelope(Edited("comparebench-run.json", [](Json& run) {
                            run["speedup"] = run["speedup"].get<double>() + 1;
                        }));
                    },
                    "comparebench odrzucony"},
        RefusedCase{"a second key besides name and run",
                    [] {
                        Json body = Json::parse(Envelope(Fixture("comparebench-run.json")));
                        body["extra"] = 1;
                        return body.dump();
                    },
                    "oczekiwano"},
        RefusedCase{"changes that do not add up to the passes",
                    [] {
                        return Envelope(Edited("lockdemo-experiment.json", [](Json& run) {
                            Way(run, 0)["changesPerWriter"][0] =
                                Way(run, 0)["changesPerWriter"][0].get<std::uint64_t>() + 1;
                        }));
                    },
                    "passes"},
        RefusedCase{"a final value that misses the lost changes' sum",
                    [] {
                        return Envelope(Edited("lockdemo-experiment.json", [](Json& run) {
                            Way(run, 2)["finalValue"] = Way(run, 2)["finalValue"].get<double>() + 7;
                        }));
                    },
                    "wartość końcowa"},
        RefusedCase{"a fairness the counts do not give",
                    [] {
                        return Envelope(Edited("lockdemo-experiment.json",
                                               [](Json& run) { Way(run, 3)["fairness"] = 1.0; }));
                    },
                    "fairness"},
        RefusedCase{"the ways out of order",
                    [] {
                        return Envelope(Edited("lockdemo-experiment.json", [](Json& run) {
                            std::swap(Way(run, 0), Way(run, 1));
                        }));
                    },
                    "sposób"},
        RefusedCase{"a name of 41 characters",
                    [] { return Envelope(Fixture("comparebench-run.json"), std::string(41, 'a')); },
                    "od 1 do 40"},
        RefusedCase{
            "a name with a NUL",
            [] { return Envelope(Fixture("comparebench-run.json"), std::string("pc\0x", 4)); },
            "sterujących"},
        RefusedCase{"a name with a line break",
                    [] { return Envelope(Fixture("comparebench-run.json"), "pc-1\nAdmin"); },
                    "sterujących"},
        RefusedCase{"a name that is not text",
                    [] { return Envelope(Fixture("comparebench-run.json"), 5); }, "tekstem"},
        RefusedCase{"nesting past the limit",
                    [] {
                        return "{\"name\":\"x\",\"run\":" + std::string(17, '[') +
                               std::string(17, ']') + "}";
                    },
                    "zagnieżdżenie"},
        RefusedCase{"a run that is not an object",
                    [] { return std::string("{\"name\":\"x\",\"run\":[1]}"); }, "obiektem"}),
    [](const testing::TestParamInfo<RefusedCase>& param) {
        std::string name;
        for (const char c : std::string(param.param.What)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(Upload, CountsANameInCharactersNotBytes) {
    // 40 two-byte letters: 80 bytes, 40 characters.
    std::string name;
    for (int i = 0; i < 40; ++i) {
        name += "ż";
    }
    EXPECT_TRUE(std::holds_alternative<CheckedRun>(
        CheckUpload(Envelope(Fixture("comparebench-run.json"), name))));
}

}  // namespace
