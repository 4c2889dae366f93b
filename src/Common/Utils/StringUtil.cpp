/*
 * Expands composite format strings such as "{0,8:N2}" and turns numbers into text by standard or
 * custom specs. FormatCached runs AppendComposite, which parses each item and calls the append
 * function held in its Arg. For numbers, ParseStandard then decides between a letter format and
 * AppendCustom. Apart from hex, NaN and infinity, the text is written from a Decimal that is first
 * rounded to the digits the spec asks for, so integers and floating values share the same writers.
 * Bad formats throw FormatError, possibly after part of the output has been appended.
 */
#include "Common/Utils/StringUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Match3::Util::format_detail {
namespace {

constexpr int kMaxCount = 1000000;  // largest index or alignment a format item may name

[[noreturn]] void Invalid() { throw FormatError("Input string was not in a correct format."); }

// A decimal number: value = 0.d1d2d3... x 10^scale. No leading or trailing zero digits; zero has none.
struct Decimal {
  // Can stay set when the digits are empty, for negative zero or a value rounded away, so each
  // writer decides whether a zero shows its sign.
  bool negative = false;
  std::string digits;
  // 123.45 is "12345" with scale 3; 0.0012 is "12" with scale -2.
  int scale = 0;
};

// Restores the no-outer-zeros rule without changing the value: "00120" with scale 5 becomes "12"
// with scale 3. Dropping a leading zero moves the point, dropping a trailing one does not.
void Trim(Decimal& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundTo(Decimal& d, int count) {
  if (d.digits.empty() || count >= static_cast<int>(d.digits.size())) return;
  if (count < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // The first dropped digit alone decides. A count of 0 is valid too: 0.6 rounded to no decimals
  // drops its '6', and the carry below turns the empty digits into 1.
  bool up = d.digits[static_cast<size_t>(count)] >= '5';
  d.digits.resize(static_cast<size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    // The carry ran past the first digit: 9.96 kept to two digits becomes "00", then "100" with
    // scale 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  // A carry or a cut can leave zeros at the end, which the Decimal rule forbids.
  Trim(d);
}

// Keeps `frac` digits after the decimal point.
void RoundFraction(Decimal& d, int frac) {
  if (d.digits.empty()) return;
  // Digits before the point plus those wanted after it: 123.456 with two decimals keeps 3 + 2 = 5
  // digits, giving 123.46.
  long count = static_cast<long>(d.scale) + frac;
  // The value lies wholly below the rounding digit: 0.0009 with two decimals has scale -3 and
  // count -1, so it becomes zero.
  if (count < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  RoundTo(d, static_cast<int>(std::min<long>(count, 100000)));
}

Decimal FromUnsigned(uint64_t v, bool negative) {
  Decimal d;
  d.negative = negative;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  d.digits.assign(buf, r.ptr);
  // Taken before trimming, while every digit is still there: 1200 has scale 4 and then keeps just
  // "12".
  d.scale = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// Exact digits of a finite double, enough for `significant` digits plus a margin for correct rounding.
Decimal ExactDigits(double v, int significant) {
  Decimal d;
  d.negative = std::signbit(v);
  double a = std::fabs(v);
  if (a == 0) return d;
  // snprintf rounds at its own last digit; the 24 extra digits keep that rounding away from the
  // digit on which RoundTo decides.
  int precision = std::clamp(significant, 1, 800) + 24;
  std::vector<char> buf(static_cast<size_t>(precision) + 16);
  int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, a);
  std::string_view text(buf.data(), static_cast<size_t>(n));
  size_t e = text.find('e');
  d.digits.push_back(text[0]);
  d.digits.append(text.substr(2, e - 2));
  int exp10 = 0;
  // from_chars accepts a minus sign but no plus sign, so the plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
  // The printed form has one digit before the point and Decimal has none: 250 prints as 2.5e+02
  // and gets scale 3.
  d.scale = exp10 + 1;
  Trim(d);
  return d;
}

// Exact digits for a value that is to be shown with `frac` digits after the point.
Decimal ExactFixed(double v, int frac) {
  int exp2 = 0;
  std::frexp(v, &exp2);
  // Estimates the digits before the point from the binary exponent, as 0.30103 is about log10(2).
  // For 1000, exp2 is 10 and the estimate is 5, one more than needed. Guessing high costs a few
  // digits; RoundFraction then uses the real scale.
  int scale = static_cast<int>(std::ceil(exp2 * 0.30103)) + 1;
  Decimal d = ExactDigits(v, std::max(1, scale + frac));
  RoundFraction(d, frac);
  return d;
}

// Shortest digits that read back as the same value.
Decimal Shortest(double v, bool single) {
  Decimal d;
  d.negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  // A float must be converted as a float: widened to double, 0.1f would need many more digits to
  // read back as the same value.
  std::to_chars_result r =
      single ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)),
                             std::chars_format::scientific)
             : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = text.find('e');
  d.digits.push_back(text[0]);
  // A single-digit mantissa is written without a point, as in 5e-01, so there is nothing to
  // append.
  if (e > 1) d.digits.append(text.substr(2, e - 2));
  int exp10 = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
  d.scale = exp10 + 1;
  Trim(d);
  return d;
}

// Index 0 is the first significant digit, and the units digit sits at scale - 1. Positions outside
// the stored digits read as '0', which is how the writers pad on both sides.
char DigitAt(const Decimal& d, long index) {
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                  : '0';
}

void AppendInteger(std::string& out, const Decimal& d, bool group, int minDigits = 1) {
  // Extra places start at negative indexes and come out as zeros: 42 with five digits starts at
  // index -3 and gives 00042.
  int count = std::max(d.scale, minDigits);
  for (int i = 0; i < count; ++i) {
    out.push_back(DigitAt(d, d.scale - count + i));
    int left = count - 1 - i;
    // Grouping counts the digits still to come, so 1234567 gets commas with 6 and with 3 left.
    if (group && left > 0 && left % 3 == 0) out.push_back(',');
  }
}

void AppendFractionDigits(std::string& out, const Decimal& d, int frac) {
  if (frac <= 0) return;
  out.push_back('.');
  // Starts right after the point. For 0.05, with scale -1, the first index is -1 and yields the
  // zero before the 5. Digits beyond frac are cut, so rounding must come first.
  for (int i = 0; i < frac; ++i) out.push_back(DigitAt(d, static_cast<long>(d.scale) + i));
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool plusSign) {
  out.push_back(e);
  if (exponent < 0) {
    out.push_back('-');
    exponent = -exponent;
  } else if (plusSign) {
    out.push_back('+');
  }
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, exponent);
  for (long pad = minDigits - (r.ptr - buf); pad > 0; --pad) out.push_back('0');
  out.append(buf, r.ptr);
}

void AppendScientific(std::string& out, const Decimal& d, int frac, char e, int expDigits) {
  out.push_back(DigitAt(d, 0));
  if (frac > 0) {
    out.push_back('.');
    for (int i = 1; i <= frac; ++i) out.push_back(DigitAt(d, i));
  }
  // The first digit stands before the point, so the exponent is one below the scale: 1250 has
  // scale 4 and exponent 3. Zero gets exponent 0.
  AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, e, expDigits, true);
}

// General form: fixed while the point lies within `maxDigits` digits, else scientific.
void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char e) {
  if (d.negative) out.push_back('-');
  if (d.digits.empty()) {
    out.push_back('0');
    return;
  }
  int len = static_cast<int>(d.digits.size());
  // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes 1E-05.
  if (d.scale > maxDigits || d.scale < -3) {
    AppendScientific(out, d, len - 1, e, 2);
    return;
  }
  if (d.scale <= 0) {
    out.append("0.");
    out.append(static_cast<size_t>(-d.scale), '0');
    out.append(d.digits);
    return;
  }
  AppendInteger(out, d, false);
  if (len > d.scale) {
    out.push_back('.');
    out.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
  }
}

struct Standard {
  char kind = 0;       // 0 when the format string is custom
  int precision = -1;  // -1 when absent
};

// A letter followed by nothing but digits is a standard format: "N2" gives kind 'N' and precision
// 2. Anything else, such as "0.00" or "N2x", keeps kind 0 and is read as a custom format.
Standard ParseStandard(std::string_view spec) {
  Standard s;
  if (spec.empty()) {
    s.kind = 'G';
    return s;
  }
  char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
  int p = 0;
  for (size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return s;
    // Capped so that a long run of digits cannot overflow. The scan goes on instead of throwing
    // here, because a later non-digit still makes the spec a custom one.
    p = std::min(p * 10 + (spec[i] - '0'), 1000);
  }
  // A precision above 99 would let a format text ask for unbounded output.
  if (p > 99) throw FormatError("Precision specified exceeds the maximum of 99.");
  s.kind = c;
  s.precision = spec.size() > 1 ? p : -1;
  return s;
}

// Does no rounding or scaling. The caller must have rounded d to the precision and, for 'P',
// already moved the point two places.
void AppendFixedStyle(std::string& out, Decimal d, char upper, int precision) {
  int frac = precision < 0 ? 2 : precision;
  if (upper == 'F' || upper == 'N') {
    if (d.negative) out.push_back('-');
    AppendInteger(out, d, upper == 'N');
    AppendFractionDigits(out, d, frac);
  } else if (upper == 'P') {
    if (d.negative) out.push_back('-');
    AppendInteger(out, d, true);
    AppendFractionDigits(out, d, frac);
    out.append(" %");
  } else {  // 'C': invariant currency sign, negative in parentheses
    if (d.negative) out.push_back('(');
    out.append("\xC2\xA4");
    AppendInteger(out, d, true);
    AppendFractionDigits(out, d, frac);
    if (d.negative) out.push_back(')');
  }
}

// Custom numeric format: '0' and '#' placeholders, '.', ',' grouping and scaling, '%' and per mille,
// exponent, quoted literals, '\' escapes and up to three ';' sections.
struct Section {
  std::string_view text;
};

// Returns the index after the element at i: an escaped pair, a whole quoted run or one character.
// An unclosed quote runs to the end. Format scans use it so that a ';' or '0' inside quotes is not
// taken for syntax.
size_t SkipLiteral(std::string_view f, size_t i) {
  char c = f[i];
  if (c == '\\') return std::min(f.size(), i + 2);
  if (c == '\'' || c == '"') {
    size_t end = f.find(c, i + 1);
    return end == std::string_view::npos ? f.size() : end + 1;
  }
  return i + 1;
}

// Counts sections by the semicolons outside literals: in "0.0;(0.0);none", wanted 1 gives "(0.0)".
// When there are too few sections, found is false and the result is empty.
std::string_view PickSection(std::string_view f, int wanted, bool& found) {
  size_t start = 0;
  int index = 0;
  for (size_t i = 0; i < f.size();) {
    if (f[i] == ';') {
      if (index == wanted) {
        found = true;
        return f.substr(start, i - start);
      }
      ++index;
      start = ++i;
      continue;
    }
    i = SkipLiteral(f, i);
  }
  found = index == wanted;
  return found ? f.substr(start) : std::string_view();
}

struct CustomShape {
  int intPlaces = 0;
  int intZeros = 0;  // placeholders from the first '0' before the point up to the point
  int fracPlaces = 0;
  int fracZeros = 0;  // placeholders after the point up to the last '0'
  bool point = false;
  bool group = false;
  int scaleDown = 0;  // thousands dividers
  int percent = 0;
  int perMille = 0;
  bool exponent = false;
  size_t expAt = 0;  // index of the exponent letter
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

// The letter counts as an exponent when at least one '0' follows, after an optional sign: "E+00"
// does, "E5" stays literal text. On success, end is the index after the zeros.
bool ExponentAt(std::string_view f, size_t i, size_t& end) {
  if (f[i] != 'E' && f[i] != 'e') return false;
  size_t j = i + 1;
  if (j < f.size() && (f[j] == '+' || f[j] == '-')) ++j;
  if (j >= f.size() || f[j] != '0') return false;
  while (j < f.size() && f[j] == '0') ++j;
  end = j;
  return true;
}

// First of two passes over a section: it counts placeholders and scaling marks so that the value
// can be rounded before anything is written. AppendCustom walks the same text again and must split
// it in the same way, or the counts no longer fit.
CustomShape Analyse(std::string_view f) {
  CustomShape s;
  int firstZero = -1;
  int pendingCommas = 0;
  for (size_t i = 0; i < f.size();) {
    char c = f[i];
    size_t end = 0;
    if (c == '0' || c == '#') {
      // A comma between integer placeholders asks for grouping, as in "#,##0". Commas right before
      // the point or at the end divide by a thousand each, so "0,," shows millions.
      if (pendingCommas > 0 && !s.point && s.intPlaces > 0) s.group = true;
      pendingCommas = 0;
      if (s.point) {
        ++s.fracPlaces;
        if (c == '0') s.fracZeros = s.fracPlaces;
      } else {
        if (c == '0' && firstZero < 0) firstZero = s.intPlaces;
        ++s.intPlaces;
      }
      ++i;
    } else if (c == '.') {
      if (!s.point) {
        s.point = true;
        s.scaleDown += pendingCommas;
        pendingCommas = 0;
      }
      ++i;
    } else if (c == ',') {
      // Commas before the first integer placeholder or after the point have no effect.
      if (!s.point && s.intPlaces > 0) ++pendingCommas;
      ++i;
    } else if (c == '%') {
      ++s.percent;
      ++i;
    } else if (f.substr(i, kPerMille.size()) == kPerMille) {
      ++s.perMille;
      i += kPerMille.size();
    } else if (!s.exponent && ExponentAt(f, i, end)) {
      s.exponent = true;
      s.expAt = i;
      i = end;
    } else {
      i = SkipLiteral(f, i);
    }
  }
  if (!s.point) s.scaleDown += pendingCommas;
  // From the first '0' on, later '#' places count as zeros as well: "#0##" has four places and
  // needs at least three digits.
  s.intZeros = firstZero < 0 ? 0 : s.intPlaces - firstZero;
  return s;
}

// The section a value's sign or zero picks; a missing or empty negative or zero section falls back to the
// first.
std::string_view SectionFor(std::string_view format, int wanted, bool& own) {
  bool found = false;
  own = false;
  if (wanted > 0) {
    std::string_view section = PickSection(format, wanted, found);
    if (found && !section.empty()) {
      // Tells the caller that a negative section expresses the sign itself, so no '-' is put in
      // front of it.
      own = true;
      return section;
    }
  }
  return PickSection(format, 0, found);
}

// Scales and rounds a value to a section's shape; returns the exponent when the section has one.
int RoundToShape(Decimal& d, const CustomShape& s) {
  if (d.digits.empty()) return 0;
  // Scaling moves the point instead of doing arithmetic, so no digits are lost. 1234567 with
  // "0,,.0" goes from scale 7 to 1 and rounds to 1.2.
  d.scale += 2 * s.percent + 3 * s.perMille - 3 * s.scaleDown;
  if (!s.exponent) {
    RoundFraction(d, s.fracPlaces);
    return 0;
  }
  // The point sits after the integer placeholders; with none, every digit follows it.
  RoundTo(d, s.intPlaces + s.fracPlaces);
  if (d.digits.empty()) return 0;
  // Read after rounding, as a carry can raise the scale. 12345 with "0.00E+0" keeps "123" and gets
  // exponent 5 - 1 = 4; 9.999 with "0.0E+0" becomes 1.0E+1.
  int exponent = d.scale - s.intPlaces;
  d.scale = s.intPlaces;
  return exponent;
}

void AppendCustom(std::string& out, Decimal d, std::string_view format) {
  // Negative zero counts as zero here, so it picks the zero section and shows no sign.
  bool negative = d.negative && !d.digits.empty();
  bool signInFormat = false;
  std::string_view section = SectionFor(format, negative ? 1 : d.digits.empty() ? 2 : 0, signInFormat);
  if (!negative) signInFormat = false;
  CustomShape s = Analyse(section);
  bool nonZero = !d.digits.empty();
  int exponent = RoundToShape(d, s);
  if (nonZero && d.digits.empty()) {
    // A value that rounds to zero is shown by the zero section, else by the first one without a sign.
    bool own = false;
    std::string_view zero = SectionFor(format, 2, own);
    // Both views point into the same format, so equal start and size mean the same section. A
    // different one has its own placeholders and must be analysed again; d is already zero and
    // needs no second rounding.
    if (zero.data() != section.data() || zero.size() != section.size()) {
      section = zero;
      s = Analyse(section);
    }
    negative = signInFormat = false;
    exponent = 0;
  }
  if (negative && !signInFormat) out.push_back('-');

  // Integer digits to show, right-aligned to the integer placeholders.
  std::string intDigits;
  // Stays empty for values below 1, so "#.##" shows 0.5 as ".5"; the padding below adds zeros when
  // the section asks for them.
  for (int i = 0; i < d.scale; ++i) intDigits.push_back(DigitAt(d, i));
  if (static_cast<int>(intDigits.size()) < s.intZeros)
    intDigits.insert(0, static_cast<size_t>(s.intZeros) - intDigits.size(), '0');
  int fracShown = s.fracZeros;
  // Walks back from the last place to the last nonzero digit, never below the required zeros: 1.25
  // with "0.0##" shows two decimals.
  for (int i = s.fracPlaces; i > s.fracZeros; --i) {
    if (DigitAt(d, static_cast<long>(d.scale) + i - 1) != '0') {
      fracShown = i;
      break;
    }
  }

  // Commas follow the digit positions in the number, not the place where the comma stands in the
  // format.
  auto emitIntDigit = [&](size_t index) {
    out.push_back(intDigits[index]);
    size_t left = intDigits.size() - 1 - index;
    if (s.group && left > 0 && left % 3 == 0) out.push_back(',');
  };

  int intSeen = 0;
  int fracSeen = 0;
  bool afterPoint = false;
  // Digits that outnumber the placeholders go out before the first one: 1234 with "0-0" has two
  // extra and gives "123-4".
  size_t extra = intDigits.size() > static_cast<size_t>(s.intPlaces)
                     ? intDigits.size() - static_cast<size_t>(s.intPlaces)
                     : 0;
  for (size_t i = 0; i < section.size();) {
    char c = section[i];
    size_t end = 0;
    if (c == '0' || c == '#') {
      if (afterPoint) {
        if (fracSeen < fracShown) out.push_back(DigitAt(d, static_cast<long>(d.scale) + fracSeen));
        ++fracSeen;
      } else {
        if (intSeen == 0)
          for (size_t k = 0; k < extra; ++k) emitIntDigit(k);
        // Placeholder intSeen stands for the digit (intPlaces - 1 - intSeen) places left of the point.
        long fromRight = s.intPlaces - 1 - intSeen;
        long index = static_cast<long>(intDigits.size()) - 1 - fromRight;
        // A negative index means the number is shorter than the placeholders, so this one writes
        // nothing.
        if (index >= 0) emitIntDigit(static_cast<size_t>(index));
        ++intSeen;
      }
      ++i;
    } else if (c == '.') {
      if (!afterPoint) {
        afterPoint = true;
        // With no integer placeholder, the point is where the integer digits go: 12.5 with ".00"
        // gives "12.50".
        if (s.intPlaces == 0)
          for (size_t k = 0; k < intDigits.size(); ++k) emitIntDigit(k);
        // The point is left out when no decimals follow: 3 with "0.##" gives "3".
        if (fracShown > 0) out.push_back('.');
      }
      ++i;
    } else if (c == ',') {
      ++i;
    } else if (s.exponent && i == s.expAt && ExponentAt(section, i, end)) {
      // The zeros after the sign set the least number of exponent digits. A '-' or no sign in the
      // format still shows a negative exponent's minus, but no plus.
      size_t j = i + 1;
      bool plus = section[j] == '+';
      if (section[j] == '+' || section[j] == '-') ++j;
      AppendExponent(out, exponent, c, static_cast<int>(end - j), plus);
      i = end;
    } else if (c == '\\') {
      if (i + 1 < section.size()) out.push_back(section[i + 1]);
      i += 2;
    } else if (c == '\'' || c == '"') {
      size_t close = section.find(c, i + 1);
      size_t stop = close == std::string_view::npos ? section.size() : close;
      out.append(section.substr(i + 1, stop - i - 1));
      i = stop + 1;
    } else {
      // Percent and per mille signs also land here and are copied as they stand; their scaling was
      // done in RoundToShape.
      out.push_back(c);
      ++i;
    }
  }
}

void AppendHex(std::string& out, uint64_t bitsValue, int bits, bool upper, int precision) {
  // Cuts a sign-extended value back to its own width, so an 8-bit -1 gives FF. A shift by 64 would
  // be undefined, hence the test.
  if (bits < 64) bitsValue &= (uint64_t{1} << bits) - 1;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, bitsValue, 16);
  for (long pad = precision - (r.ptr - buf); pad > 0; --pad) out.push_back('0');
  for (char* p = buf; p != r.ptr; ++p) out.push_back(upper && *p >= 'a' ? static_cast<char>(*p - 32) : *p);
}

// Takes the value twice: sign and magnitude for the decimal forms, the raw bits for hex.
void AppendIntegerValue(std::string& out, uint64_t magnitude, bool negative, uint64_t twosComplement,
                        int bits, std::string_view spec) {
  Standard st = ParseStandard(spec);
  Decimal d = FromUnsigned(magnitude, negative);
  if (st.kind == 0) {
    AppendCustom(out, std::move(d), spec);
    return;
  }
  char upper = static_cast<char>(st.kind >= 'a' ? st.kind - 32 : st.kind);
  switch (upper) {
    case 'G':
      // Too few digits allowed for the whole number: 12345 with "G3" rounds to three digits and,
      // as its scale 5 exceeds 3, comes out as 1.23E+04. A precision of 0 acts as if absent.
      if (st.precision > 0 && st.precision < d.scale) {
        RoundTo(d, st.precision);
        AppendGeneral(out, d, st.precision, st.kind == 'g' ? 'e' : 'E');
        return;
      }
      // A precision is a most, not a least, number of digits.
      if (negative) out.push_back('-');
      AppendInteger(out, d, false);
      return;
    case 'D':
      if (negative) out.push_back('-');
      AppendInteger(out, d, false, std::max(1, st.precision));
      return;
    case 'X':
      AppendHex(out, twosComplement, bits, st.kind == 'X', st.precision);
      return;
    case 'E':
      // One more than the decimals, for the digit before the point.
      RoundTo(d, (st.precision < 0 ? 6 : st.precision) + 1);
      if (d.negative) out.push_back('-');
      AppendScientific(out, d, st.precision < 0 ? 6 : st.precision, st.kind, 3);
      return;
    case 'F':
    case 'N':
    case 'C':
      AppendFixedStyle(out, d, upper, st.precision);
      return;
    case 'P':
      if (!d.digits.empty()) d.scale += 2;
      AppendFixedStyle(out, d, upper, st.precision);
      return;
    default:
      throw FormatError("Format specifier was invalid.");
  }
}

// Width of a UTF-8 text in UTF-16 code units, the unit alignment is measured in.
size_t TextLength(std::string_view text) {
  size_t units = 0;
  // Each lead byte counts one unit and a four-byte lead a second one, for its surrogate pair;
  // continuation bytes add nothing.
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;
    if (c >= 0xF0) ++units;
  }
  return units;
}

}  // namespace

void AppendSigned(std::string& out, int64_t value, int bits, std::string_view spec) {
  // Negated in unsigned arithmetic, because the lowest int64 has no positive counterpart and
  // negating it would overflow.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  AppendIntegerValue(out, magnitude, value < 0, static_cast<uint64_t>(value), bits, spec);
}

void AppendUnsigned(std::string& out, uint64_t value, int bits, std::string_view spec) {
  AppendIntegerValue(out, value, false, value, bits, spec);
}

void AppendFloating(std::string& out, double value, bool single, std::string_view spec) {
  // Handled before the spec is parsed, so these values ignore even an invalid specifier, and the
  // digit routines receive finite input.
  if (std::isnan(value)) {
    out.append("NaN");
    return;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-Infinity" : "Infinity");
    return;
  }
  Standard st = ParseStandard(spec);
  int defaultDigits = single ? 7 : 15;
  if (st.kind == 0) {
    Decimal d = ExactDigits(value, defaultDigits);
    // Custom formats see at most 7 or 15 significant digits, so 0.1f does not show the long tail
    // it has as a double.
    RoundTo(d, defaultDigits);
    AppendCustom(out, std::move(d), spec);
    return;
  }
  char upper = static_cast<char>(st.kind >= 'a' ? st.kind - 32 : st.kind);
  char e = st.kind >= 'a' ? 'e' : 'E';
  switch (upper) {
    case 'R':
      // The digit limit here just decides when to go scientific; the shortest digits are written
      // in full even if they are more.
      AppendGeneral(out, Shortest(value, single), defaultDigits, 'E');
      return;
    case 'G':
      if (st.precision <= 0) {
        AppendGeneral(out, Shortest(value, single), defaultDigits, e);
      } else {
        Decimal d = ExactDigits(value, st.precision);
        RoundTo(d, st.precision);
        AppendGeneral(out, d, st.precision, e);
      }
      return;
    case 'E': {
      int frac = st.precision < 0 ? 6 : st.precision;
      Decimal d = ExactDigits(value, frac + 1);
      RoundTo(d, frac + 1);
      if (d.negative) out.push_back('-');
      AppendScientific(out, d, frac, st.kind, 3);
      return;
    }
    case 'F':
    case 'N':
    case 'C':
    case 'P': {
      int frac = st.precision < 0 ? 2 : st.precision;
      // Percent rounds two places further down before the point moves: 0.12345 with "P1" becomes
      // 0.123 and then 12.3 %.
      Decimal d = ExactFixed(value, upper == 'P' ? frac + 2 : frac);
      if (upper == 'P' && !d.digits.empty()) d.scale += 2;
      AppendFixedStyle(out, d, upper, st.precision);
      return;
    }
    default:
      throw FormatError("Format specifier was invalid.");
  }
}

void AppendBool(std::string& out, bool value) { out.append(value ? "True" : "False"); }

// Each turn of the outer loop copies literal text up to an item, parses its index, width and spec,
// then appends the argument and pads it. Doubled braces stand for one brace; a lone '}' outside an
// item is an error.
void AppendComposite(std::string& out, std::string_view format, const Arg* args, size_t count) {
  const size_t len = format.size();
  size_t pos = 0;
  std::string spec;
  while (true) {
    while (pos < len) {
      char ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}') {
          ++pos;
        } else {
          Invalid();
        }
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          ++pos;
        } else {
          // Steps back onto the brace, so that reaching len below means the end of the text and
          // nothing else.
          --pos;
          break;
        }
      }
      out.push_back(ch);
    }
    if (pos == len) break;
    ++pos;  // the opening brace
    if (pos == len || format[pos] < '0' || format[pos] > '9') Invalid();
    size_t index = 0;
    char ch = 0;
    do {
      index = index * 10 + static_cast<size_t>(format[pos] - '0');
      if (++pos == len) Invalid();
      ch = format[pos];
    } while (ch >= '0' && ch <= '9' && index < kMaxCount);
    if (index >= count) {
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
          "list.");
    }
    while (pos < len && (ch = format[pos]) == ' ') ++pos;
    bool left = false;
    size_t width = 0;
    if (ch == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos == len) Invalid();
      ch = format[pos];
      if (ch == '-') {
        left = true;
        if (++pos == len) Invalid();
        ch = format[pos];
      }
      if (ch < '0' || ch > '9') Invalid();
      // Stops once the width reaches kMaxCount, which bounds the arithmetic. A further digit is
      // then rejected at the closing-brace check.
      do {
        width = width * 10 + static_cast<size_t>(ch - '0');
        if (++pos == len) Invalid();
        ch = format[pos];
      } while (ch >= '0' && ch <= '9' && width < kMaxCount);
    }
    while (pos < len && (ch = format[pos]) == ' ') ++pos;
    // The buffer is reused between items, so it must be emptied or an item without ':' would
    // inherit the previous spec.
    spec.clear();
    if (ch == ':') {
      ++pos;
      while (true) {
        if (pos == len) Invalid();
        ch = format[pos++];
        // Braces inside a spec must be doubled: "{0:{{0}}}" passes "{0}" as the spec.
        if (ch == '{') {
          if (pos < len && format[pos] == '{') {
            ++pos;
          } else {
            Invalid();
          }
        } else if (ch == '}') {
          if (pos < len && format[pos] == '}') {
            ++pos;
          } else {
            --pos;
            break;
          }
        }
        spec.push_back(ch);
      }
    }
    if (pos == len || format[pos] != '}') Invalid();
    ++pos;
    // Marks where this item's text begins, so that its width is measured and padded without
    // touching earlier output. "{0,5}" with 42 gets three spaces in front, "{0,-5}" three behind.
    size_t start = out.size();
    args[index].append(out, args[index].value, spec);
    size_t written = TextLength(std::string_view(out).substr(start));
    if (written < width) {
      if (left) {
        out.append(width - written, ' ');
      } else {
        out.insert(start, width - written, ' ');
      }
    }
  }
}

std::string FormatCached(std::string_view format, const Arg* args, size_t count) {
  thread_local std::string builder = [] {
    std::string s;
    s.reserve(StringUtil::StringBuilderCapacity);
    return s;
  }();
  thread_local bool inUse = false;
  // An argument's append function may format again on this thread; clearing the shared builder
  // then would destroy the outer call's text, so the nested call uses its own string.
  if (inUse) {
    std::string own;
    AppendComposite(own, format, args, count);
    return own;
  }
  struct Guard {
    bool& flag;
    // Runs on exceptions too; otherwise one bad format would leave the flag set and the thread
    // would never use the shared builder again.
    ~Guard() { flag = false; }
  } guard{inUse};
  inUse = true;
  builder.clear();
  AppendComposite(builder, format, args, count);
  // Returned as a copy, since a thread_local is not moved from, so the builder keeps its capacity
  // for the next call.
  return builder;
}

}  // namespace Match3::Util::format_detail
