// VexloCheckGs1 through its C interface on the shared case table and its
// buffer rules; the content checks and code lists directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AiTable.h"
#include "Check.h"
#include "Linters.h"
#include "VexloSymbolTools.h"
#include "support/TableFile.h"

namespace vexlo::test {
namespace {

struct Report {
    int32_t result;
    std::string text;
    std::vector<std::vector<std::string>> lines;  // fields of each line
};

Report Check(int16_t symbology, const std::string& data, int16_t tildeOption = 0) {
    std::vector<char> buffer(1 << 16, '\xA5');
    uint32_t needed = 0;
    Report report;
    report.result =
        VexloCheckGs1(symbology, data.c_str(), tildeOption, buffer.data(), uint32_t(buffer.size()), &needed);
    report.text = buffer.data();
    EXPECT_EQ(needed, report.text.size() + 1);
    for (const std::string& line : Split(report.text, '\n'))
        if (!line.empty()) report.lines.push_back(Split(line, '\t'));
    return report;
}

struct TableCase {
    int lineNumber;
    int16_t symbology;
    std::string data, verdict, problems;
};

std::vector<TableCase> CaseTable() {
    std::vector<TableCase> cases;
    for (const TableRow& row : ReadTable(VEXLO_GS1_CASES)) {
        const std::vector<std::string>& fields = row.fields;
        cases.push_back({row.lineNumber, SymbologyOfName(fields.at(0)), Unescaped(fields.at(1)), fields.at(2),
                         fields.at(3)});
    }
    return cases;
}

TEST(Gs1CheckTable, EveryCaseGetsItsVerdictAndExactlyItsProblems) {
    const std::vector<TableCase> cases = CaseTable();
    ASSERT_GT(cases.size(), 50u);
    for (const TableCase& c : cases) {
        SCOPED_TRACE("cases.tsv line " + std::to_string(c.lineNumber) + ": " + c.data);
        ASSERT_NE(c.symbology, 0);
        const Report report = Check(c.symbology, c.data);
        std::string problems, verdict = "ok";
        for (const auto& fields : report.lines) {
            ASSERT_EQ(fields.size(), 5u) << report.text;
            EXPECT_FALSE(fields[3].empty());
            problems += (problems.empty() ? "" : " ") + fields[0] + ":" + fields[1] + ":" + fields[2] + ":" +
                        fields[4];
            if (fields[2] == "error") verdict = "error";
            if (fields[2] == "warning" && verdict == "ok") verdict = "warning";
        }
        EXPECT_EQ(report.result, int32_t(report.lines.size()));
        EXPECT_EQ(verdict, c.verdict) << report.text;
        EXPECT_EQ(problems.empty() ? "-" : problems, c.problems) << report.text;
    }
}

// Every content rule the dictionary names has a case in the table that
// breaks it, but gcppos2, which every AI naming it meets by having digits only.
TEST(Gs1CheckTable, BreaksEveryRuleOfTheDictionary) {
    std::set<std::string> broken;
    for (const TableCase& c : CaseTable())
        for (const std::string& problem : Split(c.problems, ' '))
            if (problem.find(":error:") != std::string::npos)
                broken.insert(problem.substr(problem.rfind(':') + 1));
    for (auto* entry = internal::gs1check::AiTableBegin(); entry != internal::gs1check::AiTableEnd();
         ++entry) {
        for (int i = 0; i < entry->componentCount; ++i) {
            for (const char* name : entry->components[i].linters) {
                if (name == nullptr) break;
                if (std::string(name) == "gcppos2") continue;
                EXPECT_EQ(broken.count(name), 1u) << entry->ai << " " << name;
            }
        }
    }
}

// The report is written exactly when it and its zero byte fit.
TEST(Gs1CheckReport, IsWrittenOnlyWhenItFitsAndSaysTheSizeItNeeds) {
    const char* data = "(01)09506000134353(17)251301";
    uint32_t needed = 0;
    ASSERT_EQ(VexloCheckGs1(105, data, 0, nullptr, 0, &needed), 2);
    const std::string full = Check(105, data).text;
    ASSERT_EQ(needed, full.size() + 1);
    for (const uint32_t size : {0u, 1u, needed - 1, needed, needed + 1}) {
        SCOPED_TRACE(size);
        std::vector<char> buffer(needed + 8, '\xA5');
        uint32_t told = 0;
        EXPECT_EQ(VexloCheckGs1(105, data, 0, buffer.data(), size, &told), 2);
        EXPECT_EQ(told, needed);
        if (size >= needed) {
            EXPECT_EQ(std::string(buffer.data()), full);
            EXPECT_EQ(buffer[needed], '\xA5');
        } else {
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\xA5'; }));
        }
    }
    char empty[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(VexloCheckGs1(105, "(01)09506000134352", 0, empty, 1, &needed), 0);
    EXPECT_EQ(needed, 1u);
    EXPECT_EQ(empty[0], '\0');
    EXPECT_EQ(VexloCheckGs1(105, data, 0, nullptr, 1000, nullptr), 2);
}

TEST(Gs1CheckReport, RefusesNullDataAndOtherSymbologiesWritingNothing) {
    char buffer[64] = "untouched";
    uint32_t needed = 12345;
    EXPECT_EQ(VexloCheckGs1(105, nullptr, 0, buffer, sizeof buffer, &needed), -1);
    for (const int16_t symbology : {0, 100, 103, 108, -1})
        EXPECT_EQ(VexloCheckGs1(symbology, "(01)09506000134352", 0, buffer, sizeof buffer, &needed), -1);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(needed, 12345u);
}

TEST(Gs1CheckReport, QuotesControlAndHighBytesSoThatEachProblemStaysOneLine) {
    for (const auto& [data, shown] : {std::pair{"(01)09506000134352(10)A\tB\nC", "'\\x09'"},
                                      std::pair{"(01)09506000134352(10)\xE9", "byte 0xE9"}}) {
        const Report report = Check(105, data);
        ASSERT_EQ(report.lines.size(), 1u) << report.text;
        ASSERT_EQ(report.lines[0].size(), 5u) << report.text;
        EXPECT_NE(report.lines[0][3].find(shown), std::string::npos) << report.text;
    }
}

struct FreeProblems {
    void operator()(VexloGs1Problems* problems) const { VexloFreeGs1Problems(problems); }
};
using ProblemList = std::unique_ptr<VexloGs1Problems, FreeProblems>;

std::vector<VexloGs1Problem> ProblemsOf(int32_t symbology, const std::string& data, int32_t flags = 0) {
    VexloGs1Problems* list = nullptr;
    const int32_t count = VexloCheckGs1Data(symbology, data.c_str(), flags, &list);
    const ProblemList owned(list);
    EXPECT_GE(count, 0);
    EXPECT_EQ(VexloGs1ProblemCount(list), std::max(count, 0));
    std::vector<VexloGs1Problem> problems(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        problems[size_t(i)].structSize = sizeof(VexloGs1Problem);
        EXPECT_EQ(VexloGetGs1Problem(list, i, &problems[size_t(i)]), 0);
    }
    // The strings go with the list: kept here as copies.
    static std::deque<std::string> kept;  // deque: its strings stay where they are
    for (VexloGs1Problem& p : problems)
        for (const char** text : {&p.ai, &p.kind, &p.message, &p.line})
            *text = kept.emplace_back(*text).c_str();
    return problems;
}

// A byte 128-255 is named as the refusals name it: the UTF-8 character the
// user typed, counted as one position, or with VexloBytesAsLatin1 the
// Latin-1 character each byte is; a byte that is not part of valid UTF-8 as
// the byte. Positions after it count the same way.
TEST(Gs1CheckData, NamesCharactersAsTheRefusalsDo) {
    const std::string allows =
        " is not a character GS1 allows: only letters A-Z and a-z, digits and ! \" % & ' ( ) * + , - . / : ; "
        "< = > "
        "? _";
    const struct {
        std::string data;
        int32_t flags;
        int32_t position;
        const char* named;
    } cases[] = {
        {"(01)09506000134352(10)\xC3\x84"
         "BC",
         0, 23, "character U+00C4"},
        {"(01)09506000134352(10)\xC4"
         "BC",
         VexloBytesAsLatin1, 23, "character U+00C4"},
        {"(01)09506000134352(10)\xC4"
         "BC",
         0, 23, "byte 0xC4"},
        {"(01)09506000134352(10)\xE2\x82\xAC", 0, 23, "character U+20AC"},
        {"(01)09506000134352(10)\xF0\x9F\x98\x80", 0, 23, "character U+1F600"},
        // Escapes decode to the bytes named.
        {"(01)09506000134352(10)~d195~d132BC", VexloTildeEscapes, 23, "character U+00C4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const std::vector<VexloGs1Problem> problems = ProblemsOf(105, c.data, c.flags);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].position, c.position);
        EXPECT_EQ(problems[0].length, 1);
        EXPECT_STREQ(problems[0].ai, "10");
        EXPECT_EQ(problems[0].severity, VexloGs1Error);
        EXPECT_EQ(problems[0].message, c.named + allows);
        EXPECT_EQ(problems[0].line, "position " + std::to_string(c.position) + ", (10): error: " + c.named +
                                        allows + " [cset82]");
    }
    // (10) holds an unknown character and (17) an impossible month: the
    // month's position counts the character once.
    for (const auto& [data, flags] :
         {std::pair<std::string, int32_t>{"(10)\xC3\x84(17)251301", 0},
          std::pair<std::string, int32_t>{"(10)\xC4(17)251301", VexloBytesAsLatin1}}) {
        const std::vector<VexloGs1Problem> problems = ProblemsOf(105, data, flags);
        const auto month = std::find_if(problems.begin(), problems.end(), [](const VexloGs1Problem& p) {
            return std::string(p.kind) == "yymmd0";
        });
        ASSERT_NE(month, problems.end());
        EXPECT_EQ(month->position, 12) << month->line;
    }
    // Quoted values name the character too.
    const std::vector<VexloGs1Problem> repeat = ProblemsOf(105,
                                                           "(10)\xC3\x84"
                                                           "B(10)AB");
    const auto found = std::find_if(repeat.begin(), repeat.end(),
                                    [](const VexloGs1Problem& p) { return std::string(p.kind) == "repeat"; });
    ASSERT_NE(found, repeat.end());
    EXPECT_NE(std::string(found->message).find("'AB' after '\\u00C4B'"), std::string::npos) << found->message;
    EXPECT_EQ(found->position, 7);
    EXPECT_EQ(found->length, 6);
}

// Each problem covers what it is about: a digit, a value, an element string.
TEST(Gs1CheckData, LengthsCoverWhatTheProblemIsAbout) {
    const struct {
        int32_t symbology;
        const char* data;
        const char* kind;
        int32_t position, length;
    } cases[] = {
        {105, "(01)09506000134353", "csum", 18, 1},
        {105, "(01)0950600013435", "length", 5, 13},
        {105, "(21)ABC", "pairing", 1, 7},
        {105, "(99)1(01)09506000134352(10)A(10)B", "repeat", 29, 5},
        {105, "(9X)1", "unknownai", 1, 4},
        {104, "9ZZZZ", "unknownai", 1, 4},
        {105, "(17)251301", "yymmd0", 7, 4},
        {106, "95060001343520", "csum", 14, 1},
        {106, "950600013435201", "length", 15, 1},
        {107, "1234", "padding", 1, 4},
    };
    for (const auto& c : cases) {
        const std::vector<VexloGs1Problem> problems = ProblemsOf(c.symbology, c.data);
        const auto found = std::find_if(problems.begin(), problems.end(), [&](const VexloGs1Problem& p) {
            return std::string(p.kind) == c.kind;
        });
        ASSERT_NE(found, problems.end()) << c.data;
        EXPECT_EQ(found->position, c.position) << c.data;
        EXPECT_EQ(found->length, c.length) << c.data;
    }
}

// The list and the text report are the same check: every case of the table
// gives the same problems both ways, and the line the tool prints.
TEST(Gs1CheckData, TheReportIsTheListAsText) {
    for (const TableCase& c : CaseTable()) {
        SCOPED_TRACE("cases.tsv line " + std::to_string(c.lineNumber));
        const Report report = Check(c.symbology, c.data);
        const std::vector<VexloGs1Problem> problems = ProblemsOf(c.symbology, c.data);
        ASSERT_EQ(problems.size(), report.lines.size());
        for (size_t i = 0; i < problems.size(); ++i) {
            const VexloGs1Problem& p = problems[i];
            const std::string severity = p.severity == VexloGs1Error ? "error" : "warning";
            EXPECT_EQ(report.lines[i], (std::vector<std::string>{std::to_string(p.position), p.ai, severity,
                                                                 p.message, p.kind}));
            EXPECT_EQ(p.line, "position " + std::to_string(p.position) +
                                  (*p.ai != '\0' ? ", (" + std::string(p.ai) + ")" : std::string()) + ": " +
                                  severity + ": " + p.message + " [" + p.kind + "]");
            EXPECT_GE(p.length, 1);
        }
    }
}

// A caller's struct of an earlier, smaller size gets only its own fields;
// what is no list, index or symbology is refused.
TEST(Gs1CheckData, WritesOnlyTheCallersFieldsAndRefusesWhatItCannotCheck) {
    VexloGs1Problems* list = nullptr;
    ASSERT_EQ(VexloCheckGs1Data(105, "(01)09506000134353", 0, &list), 1);
    const ProblemList owned(list);
    VexloGs1Problem problem;
    std::memset(&problem, 0xA5, sizeof problem);
    problem.structSize = offsetof(VexloGs1Problem, ai);
    ASSERT_EQ(VexloGetGs1Problem(list, 0, &problem), 0);
    EXPECT_EQ(problem.position, 18);
    EXPECT_EQ(problem.length, 1);
    const auto untouched = reinterpret_cast<const unsigned char*>(&problem.ai);
    EXPECT_TRUE(std::all_of(untouched, untouched + (sizeof problem - offsetof(VexloGs1Problem, ai)),
                            [](unsigned char byte) { return byte == 0xA5; }));
    problem.structSize = sizeof problem;
    EXPECT_EQ(VexloGetGs1Problem(list, 1, &problem), -1);
    EXPECT_EQ(VexloGetGs1Problem(list, -1, &problem), -1);
    EXPECT_EQ(VexloGetGs1Problem(list, 0, nullptr), -1);
    EXPECT_EQ(VexloGetGs1Problem(nullptr, 0, &problem), -1);

    VexloGs1Problems* none = reinterpret_cast<VexloGs1Problems*>(&problem);  // set to null on refusal
    for (const int32_t symbology : {0, 100, 103, 108, -1})
        EXPECT_EQ(VexloCheckGs1Data(symbology, "(01)09506000134352", 0, &none), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(VexloCheckGs1Data(105, nullptr, 0, &none), -1);
    EXPECT_EQ(VexloCheckGs1Data(105, "(01)09506000134352", 16, &none), -1);
    EXPECT_EQ(VexloCheckGs1Data(105, "(01)09506000134352", 0, nullptr), -1);
    // The flags of VexloEncodeItem that the check takes as they are.
    EXPECT_EQ(VexloCheckGs1Data(105, "(01)09506000134352", VexloCompactSymbol | VexloStrictGs1, &none), 0);
    EXPECT_EQ(VexloGs1ProblemCount(none), 0);
    VexloFreeGs1Problems(none);
    EXPECT_EQ(VexloGs1ProblemCount(nullptr), 0);
    VexloFreeGs1Problems(nullptr);
    alignas(8) char notAList[64] = {};
    EXPECT_EQ(VexloGs1ProblemCount(reinterpret_cast<VexloGs1Problems*>(notAList)), 0);
    EXPECT_EQ(VexloGetGs1Problem(reinterpret_cast<VexloGs1Problems*>(notAList), 0, &problem), -1);
    VexloFreeGs1Problems(reinterpret_cast<VexloGs1Problems*>(notAList));  // not freed: not a list
}

TEST(Gs1CheckTilde, ChecksTheDecodedDataWithPositionsInIt) {
    EXPECT_EQ(Check(105, "(01)0950600013435~d050", 1).result, 0);
    const Report gs = Check(104, "0109506000134352~d02910ABC", 1);
    ASSERT_EQ(gs.lines.size(), 1u) << gs.text;
    EXPECT_EQ(gs.lines[0][0], "17");
    EXPECT_NE(gs.lines[0][3].find("0x1D (GS)"), std::string::npos);
    // Without the option the escape is data, and '~' is no digit.
    EXPECT_EQ(Check(106, "0950600013435~d050").lines.at(0)[0], "14");
    EXPECT_EQ(Check(105, "", 1).lines.at(0)[3], "there is no data");
}

// Short GTIN-14 and SSCC-18 data: the warning says how many zeros the
// encoder puts in front and, for digits, the element string it encodes.
TEST(Gs1CheckPadding, SaysWhatTheEncoderPutsInFront) {
    EXPECT_EQ(
        Check(106, "950600013435").lines.at(0)[3],
        "the data has 12 of the 13 characters before the check digit, so the encoder puts 1 zero in front: "
        "(01)09506000134352; check that none is missing");
    EXPECT_EQ(
        Check(107, "5").lines.at(0)[3],
        "the data has 1 of the 17 characters before the check digit, so the encoder puts 16 zeros in front: "
        "(00)000000000000000055; check that none is missing");
}

// Messages read as sentences: counts agree with their nouns, the AIs another
// needs are named as the sets they come in, and data that is probably an
// identifier with its check digit gets a question naming the input for it.
TEST(Gs1CheckMessages, ReadAsSentences) {
    const struct {
        int16_t symbology;
        const char* data;
        const char* message;
    } cases[] = {
        {105, "(01)09506000134352(10)", "the value needs at least 1 character, but has 0"},
        {105, "(01)09506000134352(3103)12", "the value needs 6 digits, but has 2"},
        {105, "(21)1",
         "(21) needs (01), (03) or (8006), which this symbol does not have: fine only if another "
         "barcode on the item carries what is missing"},
        {105, "(00)106141411234567897(37)5",
         "(37) needs (00) and (02), or (00) and (8026), which this symbol does not have: fine only if "
         "another "
         "barcode on the item carries what is missing"},
        {106, "9506000134352",
         "is this the GTIN-13 9506000134352, its check digit included? gtin14 (106) takes the 13 digits "
         "before "
         "a GTIN-14's check digit and adds one: (01)95060001343528; for a GTIN-13, use gtin (110), which "
         "makes "
         "(01)09506000134352"},
        {106, "036000291452",
         "is this the UPC-A (GTIN-12) 036000291452, its check digit included? gtin14 (106) takes the 13 "
         "digits "
         "before a GTIN-14's check digit, puts 1 zero in front, and adds one: (01)00360002914522; for a "
         "UPC-A "
         "(GTIN-12), use gtin (110), which makes (01)00036000291452"},
        {106, "96385074",
         "is this the GTIN-8 96385074, its check digit included? gtin14 (106) takes the 13 digits before a "
         "GTIN-14's check digit, puts 5 zeros in front, and adds one: (01)00000963850742; for a GTIN-8, use "
         "gtin (110), which makes (01)00000096385074"},
        {107, "106141411234567897",
         "is this the SSCC 106141411234567897, its check digit included? sscc18 (107) takes the 17 digits "
         "before an SSCC's check digit and adds one, which gives the same (00)106141411234567897 here; sscc "
         "(111) takes all 18 digits and refuses a wrong check digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const Report report = Check(c.symbology, c.data);
        ASSERT_FALSE(report.lines.empty());
        EXPECT_EQ(report.lines.back()[3], c.message);
    }
}

// GTINs and SSCCs as held: what the gtin and sscc inputs refuse is an error
// at the same place, in the same words (a byte is named by the check's
// quoting, its position in the problem's); one read with zeros put back in
// front gets a warning.
TEST(Gs1CheckIdentifiers, ReportWhatTheInputsRefuseAtItsPlace) {
    for (const TableRow& row : ReadTable(VEXLO_IDENTIFIER_CASES)) {
        SCOPED_TRACE("identifiers.tsv line " + std::to_string(row.lineNumber));
        const int32_t symbology = row.fields.at(0) == "gtin" ? VexloGtin : VexloSscc;
        const auto problems =
            internal::gs1check::CheckGs1(static_cast<int16_t>(symbology), Unescaped(row.fields.at(1)), {});
        const bool refused = row.fields.at(2) == "-";
        const bool padded = !refused && row.fields[1].find_first_not_of("0123456789") == std::string::npos &&
                            row.fields[1].size() > 8 && row.fields[1].size() < 12;
        ASSERT_EQ(problems.size(), refused || padded ? 1u : 0u);
        if (padded) {
            EXPECT_EQ(problems[0].kind, "padding");
        }
        if (!refused) continue;
        EXPECT_TRUE(problems[0].error);
        EXPECT_EQ(problems[0].ai, symbology == VexloGtin ? "01" : "00");
        EXPECT_EQ(std::to_string(problems[0].position), row.fields.at(3));
        // A byte is named by the check's quoting, its position in the problem's.
        const std::string message = row.fields.at(4);
        const size_t named = message.find(" is not a digit");
        if (named == std::string::npos) {
            EXPECT_EQ(problems[0].message, message);
        } else {
            EXPECT_EQ(problems[0].kind, "csetnumeric");
            EXPECT_EQ(problems[0].message.substr(problems[0].message.find(" is not a digit")),
                      message.substr(named));
        }
    }
    const auto padded = internal::gs1check::CheckGs1(VexloGtin, "36000291452", {});
    ASSERT_EQ(padded.size(), 1u);
    EXPECT_EQ(padded[0].message,
              "the GTIN has 11 digits, so it is read as the GTIN-12 (UPC-A) 036000291452, with 1 zero in "
              "front that "
              "a spreadsheet may have dropped: check that no other digit is missing");
}

// Data far beyond any symbol gives one line saying how long it is, with the
// tilde option too, where escapes could shorten it: 5125 bytes of escapes
// decode to 1025 and are still measured, a byte more is not decoded.
TEST(Gs1CheckLongData, ReportsOneProblemForDataFarBeyondAnySymbol) {
    struct LongCase {
        std::string data;
        int16_t tildeOption;
        const char* said;
    };
    const LongCase cases[] = {
        {"(10)" + std::string(5000, 'A'), 0, "the data has 5004 bytes, far more"},
        {"(10)" + std::string(5000, 'A'), 1, "the data has 5004 bytes, far more"},
        {[] {
             std::string escapes;
             for (int i = 0; i < 1025; ++i) escapes += "~d065";
             return escapes;
         }(),
         1, "the data has 1025 bytes, far more"},
        {std::string(5126, '~'), 1, "the data has 5126 bytes before its ~d escapes are decoded"},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.said);
        const Report report = Check(105, c.data, c.tildeOption);
        ASSERT_EQ(report.lines.size(), 1u) << report.text;
        EXPECT_EQ(report.lines[0][3].rfind(c.said, 0), 0u) << report.lines[0][3];
        EXPECT_EQ(report.lines[0][4], "datalength");
    }
    // Just below that limit every problem is still listed, each once.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "(1A)";
    EXPECT_EQ(Check(105, many).result, 201);  // 200 bad AIs and the symbol length
}

// Each rule on values the case table does not reach: the offset of the fault
// in the component, or -1 where there is none. Spaces in a value only set
// its fields apart for the reader; the linter sees it without them.
struct LinterCase {
    const char* linter;
    std::string value;
    int offset;
};

// A coupon's mandatory fields: GCP length indicator, GCP, offer code, save
// value (length, value), first purchase (length, value, code, family).
const std::string FirstFields = "2 12345678 654321 3 100 2 10 1 123 ";

const LinterCase linterCases[] = {
    {"yymmddhh", "25123123", -1},
    {"yymmddhh", "25123124", 6},
    {"yymmddhh", "25023001", 4},
    {"hhmm", "2359", -1},
    {"hhmm", "2400", 0},
    {"mmoptss", "59", -1},
    {"mmoptss", "5959", -1},
    {"mmoptss", "5960", 2},
    {"mmoptss", "60", 0},
    {"mmoptss", "595", 0},
    {"iso3166list", "276040", -1},
    {"iso3166list", "276999", 3},
    {"iso3166list", "2760", 0},
    {"gcppos2", "X1234", -1},
    {"gcppos2", "1X234", 1},
    {"gcppos1", "123", 3},
    {"hasnondigit", "123A", -1},
    {"hasnondigit", "1234", 0},
    {"yyyymmdd", "20000229", -1},
    {"yyyymmdd", "19000229", 6},
    {"yymmd0", "000229", -1},
    {"yymmd0", "250200", -1},
    {"yymmdd", "251131", 4},
    {"pieceoftotal", "0001", 0},
    {"pieceoftotal", "0100", 2},
    {"pieceoftotal", "0909", -1},
    {"iban", "GB82WEST12345698765432", -1},
    {"iban", "GB82west12345698765432", 4},
    {"iban", "XX82WEST12345698765432", 0},
    {"iban", "GBA2WEST12345698765432", 2},
    {"pcenc", "100%25", -1},
    {"pcenc", "100%2G", 3},
    {"csum", "4012345000009", -1},
    {"nozeroprefix", "10", -1},
    {"nozeroprefix", "0", 0},
    {"nozeroprefix", "01", 0},
    {"nonzero", "0001", -1},
    {"latitude", "1800000000", -1},
    {"longitude", "3600000000", -1},
    {"importeridx", "-", -1},
    {"importeridx", "z", -1},
    {"importeridx", "/", 0},
    {"importeridx", "=", 0},  // base64url pads with it, but it numbers no importer
    {"posinseqslash", "10/10", -1},
    {"posinseqslash", "9/10", -1},
    {"posinseqslash", "10/9", 0},
    {"posinseqslash", "01/2", 0},
    {"posinseqslash", "1/02", 2},
    {"posinseqslash", "1/", 0},
    {"posinseqslash", "/1", 0},
    {"posinseqslash", "1-2", 0},
    // Coupons: the mandatory fields, then optional fields, each a number first.
    {"couponcode", FirstFields, -1},
    {"couponcode", "2 12345678 654321 3 100 2 10 5 123", 22},
    {"couponcode", "2 12345678 654321 3 100 2 10 1 12", 23},
    {"couponcode", "2 12345678 654321 0 100", 15},
    {"couponcode", FirstFields + "1 2 1 7 0 456 9", -1},
    {"couponcode", FirstFields + "1 4", 27},
    {"couponcode", FirstFields + "1 2 1 7 0 456 0 123456", -1},
    {"couponcode", FirstFields + "1 2 1 7 0 456 8", 34},
    {"couponcode", FirstFields + "2 1 7 0 456 9", -1},
    {"couponcode", FirstFields + "3 261301", 29},
    {"couponcode", FirstFields + "4 260101", -1},
    {"couponcode", FirstFields + "5 3 123456789", -1},
    {"couponcode", FirstFields + "5 3 12345678", 28},
    {"couponcode", FirstFields + "6 7 4012345000009", -1},
    {"couponcode", FirstFields + "6 8 40123450000090", 27},
    {"couponcode", FirstFields + "9 5 2 1 0", -1},
    {"couponcode", FirstFields + "9 3 2 1 0", 27},
    {"couponcode", FirstFields + "9 5 2 1 2", 30},
    {"couponcode", FirstFields + "9 5 2 1 0 7", 31},
    {"couponcode", FirstFields + "4 260101 3 261231", 33},
    {"couponcode", "2 1234567A", 8},
    {"couponposoffer", "0 0 123456 654321 0 987654", -1},
    {"couponposoffer", "0 6 123456789012 654321 9 123456789012345", -1},
    {"couponposoffer", "0 7 1234567890123", 1},
    {"couponposoffer", "0 0 123456 65432", 8},
    {"couponposoffer", "0 0 123456 654321 0 98765", 15},
    {"couponposoffer", "0 0 123456 654321 0 9876543", 21},
};

TEST(Gs1CheckLinters, FindTheFaultWhereItIs) {
    for (const LinterCase& c : linterCases) {
        SCOPED_TRACE(std::string(c.linter) + " " + c.value);
        const internal::gs1check::Linter linter = internal::gs1check::FindLinter(c.linter);
        ASSERT_NE(linter, nullptr);
        std::string value = c.value;
        value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
        const auto finding = linter(value);
        if (c.offset < 0) {
            EXPECT_FALSE(finding.has_value()) << finding->message;
        } else {
            ASSERT_TRUE(finding.has_value());
            EXPECT_EQ(finding->offset, c.offset) << finding->message;
        }
    }
}

// The check calls the linter of every name the dictionary gives, so each must exist.
TEST(Gs1CheckLinters, ExistForEveryNameInTheDictionary) {
    for (auto* entry = internal::gs1check::AiTableBegin(); entry != internal::gs1check::AiTableEnd();
         ++entry) {
        for (int i = 0; i < entry->componentCount; ++i) {
            for (const char* name : entry->components[i].linters) {
                if (name == nullptr) break;
                EXPECT_NE(internal::gs1check::FindLinter(name), nullptr) << entry->ai << " " << name;
            }
        }
    }
    EXPECT_EQ(internal::gs1check::FindLinter("nosuchrule"), nullptr);
}

// The code lists as the dictionary's rules expect them today: codes added
// lately are in, withdrawn ones are out.
struct CodeCase {
    const char* linter;
    const char* code;
    bool current;
    const char* why;
};

const CodeCase codeCases[] = {
    {"iso4217", "978", true, "euro"},
    {"iso4217", "924", true, "Zimbabwe Gold (ZWG), since 2024"},
    {"iso4217", "396", true, "Arab Accounting Dinar (XAD), since 2025"},
    {"iso4217", "532", true, "Caribbean guilder (XCG) took over the number of ANG in 2025"},
    {"iso4217", "925", true, "Sierra Leone's leone (SLE), since 2022"},
    {"iso4217", "932", false, "Zimbabwe dollar (ZWL), withdrawn 2024"},
    {"iso4217", "694", false, "old Sierra Leone leone (SLL), withdrawn"},
    {"iso4217", "191", false, "Croatian kuna, withdrawn 2023"},
    {"iso4217", "931", false, "Cuban convertible peso (CUC), withdrawn"},
    {"iso4217", "975", false, "Bulgarian lev, withdrawn with the euro in 2026"},
    {"iso4217", "000", false, "no currency has 000"},
    {"iso3166", "276", true, "Germany"},
    {"iso3166", "728", true, "South Sudan"},
    {"iso3166", "531", true, "Curacao"},
    {"iso3166", "530", false, "Netherlands Antilles, withdrawn 2010"},
    {"iso3166", "280", false, "West Germany, withdrawn 1990"},
    {"iso3166", "891", false, "Serbia and Montenegro, withdrawn 2006"},
    {"iso3166alpha2", "SS", true, "South Sudan"},
    {"iso3166alpha2", "AN", false, "Netherlands Antilles, withdrawn 2010"},
    {"iso3166alpha2", "XK", false, "Kosovo's user-assigned code"},
    {"packagetype", "BX", true, "box"},
    {"packagetype", "8", true, "one-character code"},
    {"packagetype", "X11", true, "three-character code"},
    {"packagetype", "PX", true, "pallet"},
    {"packagetype", "APE", true, "one of GS1's own codes"},
    {"packagetype", "bx", false, "codes are capitals"},
    {"packagetype", "ZZZ", false, "not a code"},
    {"mediatype", "01", true, "first ICCBBA code"},
    {"mediatype", "10", true, "last ICCBBA code"},
    {"mediatype", "80", true, "local use"},
    {"mediatype", "99", true, "local use"},
    {"mediatype", "00", false, "not used"},
    {"mediatype", "11", false, "reserved for ICCBBA"},
    {"mediatype", "79", false, "reserved for ICCBBA or GS1"},
};

TEST(Gs1CheckCodeLists, HoldTheCurrentCodesOnly) {
    for (const CodeCase& c : codeCases) {
        SCOPED_TRACE(std::string(c.linter) + " " + c.code + ": " + c.why);
        const internal::gs1check::Linter linter = internal::gs1check::FindLinter(c.linter);
        ASSERT_NE(linter, nullptr);
        EXPECT_EQ(!linter(c.code).has_value(), c.current);
    }
}

TEST(Gs1CheckAiTable, HoldsEveryAiOfARangeAndNoOther) {
    using internal::gs1check::FindAi;
    for (const char* ai : {"00", "01", "3100", "3105", "3920", "3929", "8003", "91", "99"})
        EXPECT_NE(FindAi(ai), nullptr) << ai;
    for (const char* ai : {"0", "04", "3106", "3108", "23", "9", "999", "0100"})
        EXPECT_EQ(FindAi(ai), nullptr) << ai;
    const auto* gtin = FindAi("01");
    ASSERT_NE(gtin, nullptr);
    EXPECT_TRUE(gtin->predefinedLength);
    EXPECT_EQ(internal::gs1check::FixedValueLength(*gtin), 14);
    EXPECT_EQ(internal::gs1check::FixedValueLength(*FindAi("8003")), -1);
    EXPECT_EQ(internal::gs1check::MaxValueLength(*FindAi("8003")), 30);
}

TEST(Gs1CheckAiTable, KnowsTheValueLengthOfEveryAiOfPredefinedLength) {
    const struct {
        const char* ai;
        int32_t valueLength;  // -1: not of predefined length, or no AI
    } cases[] = {{"00", 18},   {"01", 14},  {"03", 14},  {"17", 6},    {"20", 2},  {"3103", 6},  {"3695", 6},
                 {"410", 13},  {"417", 13}, {"10", -1},  {"21", -1},   {"04", -1}, {"3106", -1}, {"400", -1},
                 {"8020", -1}, {"0", -1},   {"01a", -1}, {"0100", -1}, {"31", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(internal::gs1check::PredefinedValueLength(c.ai, static_cast<int32_t>(std::strlen(c.ai))),
                  c.valueLength)
            << c.ai;
}

// The 48 data characters count those of the symbol that will be made:
// VexloEncode's, with an FNC1 for every '(' after the first, or the compact
// one, which needs none after an element string of predefined length.
TEST(Gs1CheckSymbolLength, CountsTheDataCharactersOfTheSymbolMade) {
    const struct {
        const char* data;
        bool compact;
        const char* message;  // of the symbollength problem, "" for none
    } cases[] = {
        {"(01)09506000134352(17)261231(3103)001250(11)250101(10)AB", false,
         "the symbol would hold 50 data characters, but a GS1-128 symbol holds at most 48; the compact "
         "symbol, "
         "without the 4 FNC1 that no reader needs after element strings of predefined length, holds 46 and "
         "fits"},
        {"(01)09506000134352(17)261231(3103)001250(11)250101(10)AB", true, ""},
        {"(01)09506000134352(17)261231(3103)001250(11)250101(10)ABC", true, ""},
        {"(01)09506000134352(17)261231(3103)001250(11)250101(10)ABCDE", true,
         "the compact symbol would hold 49 data characters, but a GS1-128 symbol holds at most 48: split the "
         "element strings over two symbols"},
        {"(01)09506000134352(21)ABCDEFGHIJKLMNOPQRST(10)ABCDEFGHIJKLMNOPQRST", true,
         "the compact symbol would hold 61 data characters, but a GS1-128 symbol holds at most 48: split the "
         "element strings over two symbols"},
        // A value of the wrong length keeps its FNC1, and so its character:
        // without it, 48.
        {"(01)0950600013435(17)261231(3103)001250(11)250101(10)ABCDE", true,
         "the compact symbol would hold 49 data characters, but a GS1-128 symbol holds at most 48: split the "
         "element strings over two symbols"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data) + (c.compact ? " compact" : ""));
        std::string found;
        internal::gs1check::CheckSettings settings;
        settings.compact = c.compact;
        for (const auto& problem : internal::gs1check::CheckGs1(105, c.data, settings))
            if (problem.kind == "symbollength") found = problem.message;
        EXPECT_EQ(found, c.message);
    }
}

}  // namespace
}  // namespace vexlo::test
