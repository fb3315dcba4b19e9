#include "Linters.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "AiTable.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal::gs1check {
namespace {

using Result = std::optional<Finding>;

Result Found(int32_t offset, std::string message) { return Finding{offset, std::move(message)}; }

int32_t Number(std::string_view digits) {
    int32_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Checks month and day of a date whose month begins at `monthOffset`; day 00
// stands for the last day of the month where `dayZero` allows it.
Result CheckMonthDay(std::string_view date, int32_t year, int32_t monthOffset, bool dayZero,
                     const char* form) {
    const int32_t month = Number(date.substr(monthOffset, 2));
    const int32_t day = Number(date.substr(monthOffset + 2, 2));
    const std::string shown = Quoted(date.substr(0, monthOffset + 4)) + " (" + form + ")";
    if (month < 1 || month > 12)
        return Found(monthOffset, "the date " + shown + " has month " + Quoted(date.substr(monthOffset, 2)) +
                                      "; months run from 01 to 12");
    static constexpr int32_t DaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t days = month == 2 && !IsLeapYear(year) ? 28 : DaysInMonth[month - 1];
    if (day == 0 && dayZero) return std::nullopt;
    if (day < 1 || day > days)
        return Found(monthOffset + 2,
                     "the date " + shown + " has day " + Quoted(date.substr(monthOffset + 2, 2)) +
                         ", which month " + Quoted(date.substr(monthOffset, 2)) +
                         (day == 29 && month == 2 ? " has only in leap years" : " does not have"));
    return std::nullopt;
}

// Two-digit years: every multiple of 4 counts as a leap year, as it does in
// the century GS1 places two-digit years in.
Result Yymmd0(std::string_view v) {
    return CheckMonthDay(v, 2000 + Number(v.substr(0, 2)), 2, true, "YYMMDD");
}
Result Yymmdd(std::string_view v) {
    return CheckMonthDay(v, 2000 + Number(v.substr(0, 2)), 2, false, "YYMMDD");
}
Result Yyyymmdd(std::string_view v) { return CheckMonthDay(v, Number(v.substr(0, 4)), 4, false, "YYYYMMDD"); }

Result Below(std::string_view v, int32_t offset, int32_t limit, const char* what, const char* range) {
    if (Number(v.substr(offset, 2)) < limit) return std::nullopt;
    return Found(offset, std::string(what) + " " + Quoted(v.substr(offset, 2)) + " does not exist; " + what +
                             "s run from " + range);
}
Result Hour(std::string_view v, int32_t offset) { return Below(v, offset, 24, "hour", "00 to 23"); }
Result Minute(std::string_view v, int32_t offset) { return Below(v, offset, 60, "minute", "00 to 59"); }
Result Second(std::string_view v, int32_t offset) { return Below(v, offset, 60, "second", "00 to 59"); }

Result Hh(std::string_view v) { return Hour(v, 0); }
Result Mi(std::string_view v) { return Minute(v, 0); }
Result Ss(std::string_view v) { return Second(v, 0); }
Result Hhmi(std::string_view v) {
    if (Result r = Hour(v, 0)) return r;
    return Minute(v, 2);
}
Result Yymmddhh(std::string_view v) {
    if (Result r = Yymmdd(v)) return r;
    return Hour(v, 6);
}
// Minutes, then seconds if given.
Result Mmoptss(std::string_view v) {
    if (v.size() != 2 && v.size() != 4)
        return Found(0, "give minutes (MM) or minutes and seconds (MMSS), not " + Counted(v.size(), "digit"));
    if (Result r = Minute(v, 0)) return r;
    return v.size() == 4 ? Second(v, 2) : std::nullopt;
}

Result OneOf(std::string_view v, std::string_view allowed, const char* meaning) {
    if (v.size() == 1 && allowed.find(v[0]) != std::string_view::npos) return std::nullopt;
    return Found(0, Quoted(v) + " is not allowed here: it must be " + meaning);
}
Result Zero(std::string_view v) { return OneOf(v, "0", "0"); }
Result Yesno(std::string_view v) { return OneOf(v, "01", "0 (no) or 1 (yes)"); }
Result Winding(std::string_view v) { return OneOf(v, "019", "0 (face out), 1 (face in) or 9 (not known)"); }
Result Iso5218(std::string_view v) {
    return OneOf(v, "0129", "0 (not known), 1 (male), 2 (female) or 9 (not applicable)");
}
Result Hyphen(std::string_view v) { return OneOf(v, "-", "'-'"); }

Result Nonzero(std::string_view v) {
    if (v.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    return Found(0, Quoted(v) + " is all zeros, which is not allowed here");
}
Result Nozeroprefix(std::string_view v) {
    if (v[0] != '0') return std::nullopt;
    return Found(0, v.size() == 1 ? "the value must not be 0"
                                  : Quoted(v) + " begins with 0, which is not allowed here");
}
Result Hasnondigit(std::string_view v) {
    if (!std::all_of(v.begin(), v.end(), IsDigit)) return std::nullopt;
    return Found(0, Quoted(v) + " has only digits, but it must hold at least one other character");
}

// Piece number NN of a total NN.
Result Pieceoftotal(std::string_view v) {
    const int32_t piece = Number(v.substr(0, 2)), total = Number(v.substr(2, 2));
    if (piece == 0) return Found(0, "piece number 00 does not exist; pieces count from 01");
    if (total == 0) return Found(2, "a total of 00 pieces is not possible");
    if (piece > total)
        return Found(0, "piece " + Quoted(v.substr(0, 2)) + " of a total of " + Quoted(v.substr(2, 2)) +
                            " pieces is more than the total");
    return std::nullopt;
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
Result Pcenc(std::string_view v) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '%') continue;
        if (i + 2 >= v.size() || !IsHexDigit(v[i + 1]) || !IsHexDigit(v[i + 2]))
            return Found(int32_t(i), "'%' must be followed by two hexadecimal digits (percent-encoding)");
        i += 2;
    }
    return std::nullopt;
}

Result Csum(std::string_view v) {
    const int32_t given = v.back() - '0';
    const int32_t computed = CheckDigit(v.substr(0, v.size() - 1));
    if (given == computed) return std::nullopt;
    return Found(int32_t(v.size() - 1), "the check digit is " + std::to_string(given) +
                                            ", but the digits before it give " + std::to_string(computed) +
                                            ": a digit is wrong or two are swapped");
}

// Check-character pair over GS1 character set 82: the values of the
// characters, weighted with the primes from the right, summed modulo 1021,
// written as two characters of GS1 character set 32.
Result Csumalpha(std::string_view v) {
    static constexpr std::string_view Cset32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr int32_t Primes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                         41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
    if (v.size() < 3) return Found(0, "the value is too short to hold its two check characters");
    const size_t count = v.size() - 2;
    if (count > std::size(Primes)) return Found(0, "the value is too long for its two check characters");
    int32_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += int32_t(Cset82.find(v[i])) * Primes[count - 1 - i];
    sum %= 1021;
    const std::string computed{Cset32[sum >> 5], Cset32[sum & 31]};
    if (v.substr(count) == computed) return std::nullopt;
    return Found(int32_t(count), "the check characters are " + Quoted(v.substr(count)) +
                                     ", but the characters before them give " + Quoted(computed) +
                                     ": a character is wrong or two are swapped");
}

// A GS1 Company Prefix has at least 4 digits; which prefixes exist only a
// prefix list can say.
constexpr size_t ShortestCompanyPrefix = 4;
Result CompanyPrefixAt(std::string_view v, size_t start) {
    const std::string_view prefix = v.substr(std::min(start, v.size()), ShortestCompanyPrefix);
    const auto bad = std::find_if_not(prefix.begin(), prefix.end(), IsDigit);
    if (prefix.size() == ShortestCompanyPrefix && bad == prefix.end()) return std::nullopt;
    return Found(int32_t(start + (bad - prefix.begin())),
                 "the value must begin with a GS1 Company Prefix, which has at least " +
                     std::to_string(ShortestCompanyPrefix) + " digits");
}
Result Gcppos1(std::string_view v) { return CompanyPrefixAt(v, 0); }
Result Gcppos2(std::string_view v) { return CompanyPrefixAt(v, 1); }

Result Iso3166(std::string_view v) {
    if (IsCountryNumericCode(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not an ISO 3166 country code");
}
Result Iso3166999(std::string_view v) {
    if (v == "999" || IsCountryNumericCode(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not an ISO 3166 country code, nor 999 for \"not known\"");
}
Result Iso3166list(std::string_view v) {
    if (v.size() % 3 != 0) return Found(0, "a list of country codes must have three digits for each country");
    for (size_t i = 0; i < v.size(); i += 3)
        if (Result r = Iso3166(v.substr(i, 3))) return Found(int32_t(i), r->message);
    return std::nullopt;
}
Result Iso3166alpha2(std::string_view v) {
    if (IsCountryAlpha2Code(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not a two-letter ISO 3166 country code");
}
Result Iso4217(std::string_view v) {
    if (IsCurrencyNumericCode(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not an ISO 4217 currency code");
}

// Latitude and longitude in ten-thousand-millionths of a degree, offset by 90
// and 180 degrees so that they are never negative.
Result Latitude(std::string_view v) {
    if (v <= "1800000000") return std::nullopt;
    return Found(0, "the latitude " + Quoted(v) + " is more than 1800000000 (90 degrees north)");
}
Result Longitude(std::string_view v) {
    if (v <= "3600000000") return std::nullopt;
    return Found(0, "the longitude " + Quoted(v) + " is more than 3600000000 (180 degrees east)");
}

// International Bank Account Number: country code, two check digits and an
// account number of digits and capital letters, checked modulo 97.
Result Iban(std::string_view v) {
    if (v.size() < 5) return Found(0, "an IBAN has at least 5 characters");
    if (!IsCountryAlpha2Code(v.substr(0, 2)))
        return Found(
            0, "an IBAN begins with a two-letter country code, and " + Quoted(v.substr(0, 2)) + " is none");
    if (!IsDigit(v[2]) || !IsDigit(v[3]))
        return Found(2, "an IBAN has two check digits after its country code");
    int32_t remainder = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const char c = v[(i + 4) % v.size()];
        if (IsDigit(c)) {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else if (c >= 'A' && c <= 'Z') {
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        } else {
            return Found(
                int32_t((i + 4) % v.size()),
                Quoted(std::string_view(&c, 1)) + " cannot be in an IBAN: only digits and capital letters");
        }
    }
    if (remainder == 1) return std::nullopt;
    return Found(2, "the IBAN's check digits " + Quoted(v.substr(2, 2)) +
                        " do not match the account: a character is wrong or two are swapped");
}

Result Packagetype(std::string_view v) {
    if (IsPackageTypeCode(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not a package type code (UN/ECE Recommendation 21 or GS1's own)");
}
Result Mediatype(std::string_view v) {
    if (IsMediaTypeCode(v)) return std::nullopt;
    return Found(0, Quoted(v) + " is not an AIDC media type: the codes are 01 to 10 and 80 to 99");
}

// One character of base64url's alphabet (not its padding), numbering an importer.
Result Importeridx(std::string_view v) {
    if (v.size() == 1 && v[0] != '=' && Cset64.find(v[0]) != std::string_view::npos) return std::nullopt;
    return Found(0, Quoted(v) + " is not an importer index: it is one letter, digit, - or _");
}

// "POSITION/END": two numbers without leading zeros, the first at most the second.
Result Posinseqslash(std::string_view v) {
    const size_t slash = v.find('/');
    const std::string_view position = v.substr(0, slash);
    const std::string_view end = slash == std::string_view::npos ? "" : v.substr(slash + 1);
    const auto allDigits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
    };
    if (!allDigits(position) || !allDigits(end))
        return Found(0, Quoted(v) + " is not a position in a sequence, written as two numbers such as 2/3");
    if (position[0] == '0') return Found(0, "the position must not be 0 or begin with 0");
    if (end[0] == '0')
        return Found(int32_t(slash + 1), "the end of the sequence must not be 0 or begin with 0");
    if (position.size() > end.size() || (position.size() == end.size() && position > end))
        return Found(
            0, "the position " + Quoted(position) + " is beyond the end of the sequence, " + Quoted(end));
    return std::nullopt;
}

// Coupon values are a sequence of digit fields, some of them preceded by a
// one-digit length indicator; the reader stops at the first fault.
struct CouponReader {
    std::string_view v;
    size_t at = 0;
    Result fault;

    bool Ok() const { return !fault; }
    bool Next(char c) const { return Ok() && at < v.size() && v[at] == c; }
    // A one-digit field that must be one of `allowed`; -1 after a fault.
    int32_t Digit(std::string_view allowed, const char* what) {
        if (!Ok()) return -1;
        if (at == v.size()) {
            fault = Found(int32_t(at == 0 ? 0 : at - 1), "the coupon ends before its " + std::string(what));
            return -1;
        }
        if (allowed.find(v[at]) == std::string_view::npos) {
            fault =
                Found(int32_t(at), "the coupon's " + std::string(what) + " is " + Quoted(v.substr(at, 1)) +
                                       ", but it must be one of " + std::string(allowed));
            return -1;
        }
        return v[at++] - '0';
    }
    // `count` digits; the start of the field, or npos after a fault.
    size_t Digits(int32_t count, const char* what) {
        if (!Ok()) return std::string_view::npos;
        if (v.size() - at < size_t(count)) {
            fault = Found(
                int32_t(at == v.size() && at > 0 ? at - 1 : at),
                "the coupon ends inside its " + std::string(what) + ", which has " + Counted(count, "digit"));
            return std::string_view::npos;
        }
        at += size_t(count);
        return at - size_t(count);
    }
    // A length indicator among `allowed`, then the field of that length
    // plus `extra` digits.
    size_t LengthAndField(std::string_view allowed, int32_t extra, const char* what) {
        const int32_t length = Digit(allowed, (std::string("length indicator of its ") + what).c_str());
        return Digits(length + extra, what);
    }
    Result End() {
        if (Ok() && at != v.size())
            fault = Found(int32_t(at),
                          "the coupon has more after its last field: its optional fields come in the "
                          "order given by their numbers, each once");
        return fault;
    }
};

constexpr std::string_view AnyDigit = "0123456789";

Result DigitsOnly(std::string_view v) {
    const auto bad = std::find_if_not(v.begin(), v.end(), IsDigit);
    if (bad == v.end()) return std::nullopt;
    return Found(int32_t(bad - v.begin()), "a coupon code has digits only");
}

// One purchase requirement: its value, the kind of requirement and the family code.
void PurchaseRequirement(CouponReader& c, const char* which) {
    c.LengthAndField("12345", 0, (std::string(which) + " purchase requirement").c_str());
    c.Digit("012349", (std::string(which) + " purchase requirement code").c_str());
    c.Digits(3, (std::string(which) + " purchase family code").c_str());
}

// The company prefix of a further purchase: length indicator 9 for none.
void OptionalCompanyPrefix(CouponReader& c, const char* which) {
    const std::string what = std::string(which) + " company prefix";
    const int32_t length = c.Digit("01234569", ("length indicator of its " + what).c_str());
    if (length != 9) c.Digits(length + 6, what.c_str());
}

// North American coupon code (8110): company prefix, offer code, save value
// and first purchase requirement, then the optional fields 1-6 and 9.
Result Couponcode(std::string_view v) {
    if (Result r = DigitsOnly(v)) return r;
    CouponReader c{v, 0, std::nullopt};
    c.LengthAndField("0123456", 6, "company prefix");
    c.Digits(6, "offer code");
    c.LengthAndField("12345", 0, "save value");
    PurchaseRequirement(c, "first");
    if (c.Next('1')) {
        ++c.at;
        c.Digit("0123", "additional purchase rules code");
        PurchaseRequirement(c, "second");
        OptionalCompanyPrefix(c, "second");
    }
    if (c.Next('2')) {
        ++c.at;
        PurchaseRequirement(c, "third");
        OptionalCompanyPrefix(c, "third");
    }
    size_t expiry = std::string_view::npos;
    if (c.Next('3')) {
        ++c.at;
        expiry = c.Digits(6, "expiration date");
        if (expiry != std::string_view::npos)
            if (Result r = Yymmdd(v.substr(expiry, 6)))
                c.fault = Found(int32_t(expiry) + r->offset, r->message);
    }
    if (c.Next('4')) {
        ++c.at;
        const size_t start = c.Digits(6, "start date");
        if (start != std::string_view::npos) {
            if (Result r = Yymmdd(v.substr(start, 6)))
                c.fault = Found(int32_t(start) + r->offset, r->message);
            else if (expiry != std::string_view::npos && v.substr(start, 6) > v.substr(expiry, 6))
                c.fault =
                    Found(int32_t(start), "the coupon's start date " + Quoted(v.substr(start, 6)) +
                                              " is after its expiration date " + Quoted(v.substr(expiry, 6)));
        }
    }
    if (c.Next('5')) {
        ++c.at;
        c.LengthAndField(AnyDigit, 6, "serial number");
    }
    if (c.Next('6')) {
        ++c.at;
        c.LengthAndField("1234567", 6, "retailer company prefix or GLN");
    }
    if (c.Next('9')) {
        ++c.at;
        c.Digit("01256", "save value code");
        c.Digit("012", "save value applies to item");
        c.Digit(AnyDigit, "store coupon flag");
        c.Digit("01", "don't multiply flag");
    }
    return c.End();
}

// Coupon with a positive offer file (8112): format, funder, offer code and serial number.
Result Couponposoffer(std::string_view v) {
    if (Result r = DigitsOnly(v)) return r;
    CouponReader c{v, 0, std::nullopt};
    c.Digit("01", "format code");
    c.LengthAndField("0123456", 6, "funder");
    c.Digits(6, "offer code");
    c.LengthAndField(AnyDigit, 6, "serial number");
    return c.End();
}

struct NamedLinter {
    std::string_view name;
    Linter linter;
};

// Sorted by name. "hhmm" and "yymmddhh" are the names earlier dictionaries use.
constexpr NamedLinter Linters[] = {
    {"couponcode", Couponcode},
    {"couponposoffer", Couponposoffer},
    {"csum", Csum},
    {"csumalpha", Csumalpha},
    {"gcppos1", Gcppos1},
    {"gcppos2", Gcppos2},
    {"hasnondigit", Hasnondigit},
    {"hh", Hh},
    {"hhmi", Hhmi},
    {"hhmm", Hhmi},
    {"hyphen", Hyphen},
    {"iban", Iban},
    {"importeridx", Importeridx},
    {"iso3166", Iso3166},
    {"iso3166999", Iso3166999},
    {"iso3166alpha2", Iso3166alpha2},
    {"iso3166list", Iso3166list},
    {"iso4217", Iso4217},
    {"iso5218", Iso5218},
    {"latitude", Latitude},
    {"longitude", Longitude},
    {"mediatype", Mediatype},
    {"mi", Mi},
    {"mmoptss", Mmoptss},
    {"nonzero", Nonzero},
    {"nozeroprefix", Nozeroprefix},
    {"packagetype", Packagetype},
    {"pcenc", Pcenc},
    {"pieceoftotal", Pieceoftotal},
    {"posinseqslash", Posinseqslash},
    {"ss", Ss},
    {"winding", Winding},
    {"yesno", Yesno},
    {"yymmd0", Yymmd0},
    {"yymmdd", Yymmdd},
    {"yymmddhh", Yymmddhh},
    {"yyyymmdd", Yyyymmdd},
    {"zero", Zero},
};

constexpr bool SortedByName() {
    for (size_t i = 1; i < std::size(Linters); ++i)
        if (!(Linters[i - 1].name < Linters[i].name)) return false;
    return true;
}
static_assert(SortedByName(), "FindLinter's binary search needs the linters sorted by name");

}  // namespace

Linter FindLinter(std::string_view name) {
    const auto* found =
        std::lower_bound(std::begin(Linters), std::end(Linters), name,
                         [](const NamedLinter& l, std::string_view key) { return l.name < key; });
    return found != std::end(Linters) && found->name == name ? found->linter : nullptr;
}

int32_t CheckDigit(std::string_view digits) {
    return Mod10CheckDigit(reinterpret_cast<const Byte*>(digits.data()), int32_t(digits.size()));
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string Counted(int64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace vexlo::internal::gs1check
