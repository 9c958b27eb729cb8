/*
 * Turns JSON bytes into a flat token list and reads values back out of it. JsonDocument::Parse
 * keeps the bytes and runs a recursive-descent Parser over them, which checks the grammar and
 * appends tokens in document order, a container before its contents. A fault travels as a
 * ParseFault exception and comes out of Parse as false. Value objects are just an index into that
 * list; they step over whole subtrees by uEnd and decode text on demand, relying on the checks the
 * Parser has made. ReadJsonInteger interprets number text separately, so no precision is lost
 * through floating point.
 */
#include "sim/StrictJson.h"

#include <QChar>
#include <QVector>
#include <limits>
#include <unordered_set>

namespace Sim {

namespace {

// Thrown by Parser and caught in JsonDocument::Parse. uOffset counts from the first source byte, a
// byte order mark included.
struct ParseFault
{
    size_t uOffset;
    QString strText;
};

// Expects a code point up to 0x10FFFF that is not a surrogate, which ParseEscape has ensured for
// its caller. Example: 0xE9 takes the two-byte branch and gives C3 A9.
void AppendUtf8(std::string& str, uint32_t uCode)
{
    if (uCode < 0x80) {
        str += char(uCode);
    } else if (uCode < 0x800) {
        str += char(0xC0 | (uCode >> 6));
        str += char(0x80 | (uCode & 0x3F));
    } else if (uCode < 0x10000) {
        str += char(0xE0 | (uCode >> 12));
        str += char(0x80 | ((uCode >> 6) & 0x3F));
        str += char(0x80 | (uCode & 0x3F));
    } else {
        str += char(0xF0 | (uCode >> 18));
        str += char(0x80 | ((uCode >> 12) & 0x3F));
        str += char(0x80 | ((uCode >> 6) & 0x3F));
        str += char(0x80 | (uCode & 0x3F));
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The string text of a token whose escapes the parser has already checked.
std::string Unescape(const char* p, size_t n)
{
    std::string str;
    str.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != '\\') {
            str += p[i];
            continue;
        }
        // Needs no bounds check, because a token that passed ParseEscape cannot end in a lone
        // backslash.
        const char c = p[++i];
        switch (c) {
        case 'b':
            str += '\b';
            break;
        case 'f':
            str += '\f';
            break;
        case 'n':
            str += '\n';
            break;
        case 'r':
            str += '\r';
            break;
        case 't':
            str += '\t';
            break;
        case 'u': {
            auto fnHex4 = [&](size_t j) {
                uint32_t u = 0;
                for (size_t k = 0; k < 4; ++k)
                    u = u * 16 + uint32_t(HexDigit(p[j + k]));
                return u;
            };
            // i stands on the 'u', so the digits start at i + 1. After the step of 4 it stands on
            // the last digit, and the loop's own ++i moves past it.
            uint32_t uCode = fnHex4(i + 1);
            i += 4;
            if (uCode >= 0xD800 && uCode <= 0xDBFF) {
                // The low half's backslash and 'u' are at i + 1 and i + 2, so its digits start at
                // i + 3. Example: D83D with DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                const uint32_t uLow = fnHex4(i + 3);
                uCode = 0x10000 + ((uCode - 0xD800) << 10) + (uLow - 0xDC00);
                i += 6;
            }
            AppendUtf8(str, uCode);
            break;
        }
        default: // '"', '\\', '/'
            str += c;
            break;
        }
    }
    return str;
}

// Recursive descent over the bytes. Each Parse method for a value starts with m_i on the first
// byte of that value and leaves it just past the end. Tokens are addressed by index, since the
// vector may reallocate whenever a nested value is added.
class Parser
{
public:
    Parser(const QByteArray& json, std::vector<JsonDocument::Token_t>& vecTokens)
        : m_p(json.constData()), m_n(size_t(json.size())), m_vecTokens(vecTokens)
    {
    }

    void Run()
    {
        // Editors on some systems start UTF-8 files with a byte order mark.
        if (m_n >= 3 && std::string(m_p, 3) == "\xEF\xBB\xBF")
            m_i = 3;
        SkipSpace();
        // The top value counts as depth 1 and may be of any kind, not just an object.
        ParseValue(1);
        SkipSpace();
        if (m_i < m_n)
            Fail("text after the end of the document");
    }

private:
    [[noreturn]] void Fail(const char* szText) { Fail(m_i, szText); }
    [[noreturn]] void Fail(size_t uOffset, const char* szText)
    {
        throw ParseFault{uOffset, QStringLiteral("invalid JSON (%1)").arg(QLatin1String(szText))};
    }

    void SkipSpace()
    {
        while (m_i < m_n &&
               (m_p[m_i] == ' ' || m_p[m_i] == '\t' || m_p[m_i] == '\n' || m_p[m_i] == '\r'))
            ++m_i;
    }

    size_t AddToken(JsonDocument::Kind_e eKind, size_t uOffset)
    {
        // uLength and uEnd stay 0 until the caller has read the whole value and fills them in.
        m_vecTokens.push_back({uint32_t(uOffset), 0, 0, eKind, false});
        return m_vecTokens.size() - 1;
    }

    void ParseValue(int iDepth)
    {
        if (m_i >= m_n)
            Fail("unexpected end of the document");
        const char c = m_p[m_i];
        if (c == '{' || c == '[') {
            // Bounds the recursion, and with it the call stack. Only containers are tested: 100
            // nested arrays pass and may hold numbers, the 101st array fails.
            if (iDepth > JsonDocument::kMaxDepth)
                Fail("nested too deeply");
            if (c == '{')
                ParseObject(iDepth);
            else
                ParseArray(iDepth);
        } else if (c == '"') {
            ParseString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            ParseNumber();
        } else if (!ParseLiteral("true", JsonDocument::KIND_TRUE) &&
                   !ParseLiteral("false", JsonDocument::KIND_FALSE) &&
                   !ParseLiteral("null", JsonDocument::KIND_NULL)) {
            Fail("a value was expected");
        }
    }

    bool ParseLiteral(const char* szWord, JsonDocument::Kind_e eKind)
    {
        const size_t n = std::char_traits<char>::length(szWord);
        // The subtraction cannot wrap, since ParseValue has checked m_i < m_n. Text glued to the
        // word, as in "truex", is left for the caller, which then misses its separator or the end
        // of the document.
        if (m_n - m_i < n || std::char_traits<char>::compare(m_p + m_i, szWord, n) != 0)
            return false;
        const size_t uToken = AddToken(eKind, m_i);
        m_i += n;
        // A value without children ends at the next token, so uEnd is its own index plus one.
        m_vecTokens[uToken].uEnd = uint32_t(m_vecTokens.size());
        return true;
    }

    void ParseArray(int iDepth)
    {
        const size_t uToken = AddToken(JsonDocument::KIND_ARRAY, m_i);
        ++m_i;
        uint32_t uCount = 0;
        SkipSpace();
        // The empty array is settled here, before the loop. After a comma the loop insists on a
        // value, so "[1,]" fails.
        if (m_i < m_n && m_p[m_i] == ']') {
            ++m_i;
        } else {
            for (;;) {
                SkipSpace();
                ParseValue(iDepth + 1);
                ++uCount;
                SkipSpace();
                if (m_i < m_n && m_p[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_n && m_p[m_i] == ']') {
                    ++m_i;
                    break;
                }
                Fail("',' or ']' was expected");
            }
        }
        // Written through the index after the children are in. For [1,[2,3]] the outer token 0
        // gets length 2 and end 5; the inner token 2 gets length 2 and end 5 as well.
        m_vecTokens[uToken].uLength = uCount;
        m_vecTokens[uToken].uEnd = uint32_t(m_vecTokens.size());
    }

    void ParseObject(int iDepth)
    {
        const size_t uToken = AddToken(JsonDocument::KIND_OBJECT, m_i);
        ++m_i;
        uint32_t uCount = 0;
        // One set per object, so the same key may appear again in a nested or neighbouring object.
        std::unordered_set<std::string> setKeys;
        SkipSpace();
        if (m_i < m_n && m_p[m_i] == '}') {
            ++m_i;
        } else {
            for (;;) {
                SkipSpace();
                if (m_i >= m_n || m_p[m_i] != '"')
                    Fail("a key in double quotes was expected");
                const size_t uKeyStart = m_i;
                const size_t uKey = ParseString();
                // This reference may only be used before ParseValue below, which adds tokens and
                // can move the vector.
                const JsonDocument::Token_t& stuKey = m_vecTokens[uKey];
                std::string strKey = stuKey.bEscaped
                                         ? Unescape(m_p + stuKey.uOffset, stuKey.uLength)
                                         : std::string(m_p + stuKey.uOffset, stuKey.uLength);
                // Readers disagree on which of the two counts, so neither does.
                if (!setKeys.insert(strKey).second)
                    throw ParseFault{uKeyStart,
                                     QStringLiteral("the key '%1' is given twice in one object")
                                         .arg(EscapedForMessage(strKey))};
                SkipSpace();
                if (m_i >= m_n || m_p[m_i] != ':')
                    Fail("':' was expected");
                ++m_i;
                SkipSpace();
                ParseValue(iDepth + 1);
                ++uCount;
                SkipSpace();
                if (m_i < m_n && m_p[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_n && m_p[m_i] == '}') {
                    ++m_i;
                    break;
                }
                Fail("',' or '}' was expected");
            }
        }
        // Counts pairs, not tokens: {"a":1} makes three tokens, with length 1 and end 3 on the
        // object.
        m_vecTokens[uToken].uLength = uCount;
        m_vecTokens[uToken].uEnd = uint32_t(m_vecTokens.size());
    }

    uint32_t Hex4(size_t i)
    {
        // Callers make sure that i is not beyond m_n, or this unsigned subtraction would wrap.
        if (m_n - i < 4)
            Fail(i, "\\u needs four hex digits");
        uint32_t u = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int iDigit = HexDigit(m_p[i + k]);
            if (iDigit < 0)
                Fail(i + k, "\\u needs four hex digits");
            u = u * 16 + uint32_t(iDigit);
        }
        return u;
    }

    // Checks a string, records its raw bytes without the quotes and returns the token's index,
    // which ParseObject needs for the key. Escapes are only validated here; Unescape resolves them
    // later.
    size_t ParseString()
    {
        ++m_i;
        const size_t uToken = AddToken(JsonDocument::KIND_STRING, m_i);
        bool bEscaped = false;
        for (;;) {
            if (m_i >= m_n)
                Fail("a string is not closed");
            // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
            // fall under the control character test.
            const unsigned char c = static_cast<unsigned char>(m_p[m_i]);
            if (c == '"')
                break;
            if (c < 0x20)
                Fail("a control character in a string must be escaped");
            if (c == '\\') {
                bEscaped = true;
                ParseEscape();
            } else if (c >= 0x80) {
                SkipUtf8();
            } else {
                ++m_i;
            }
        }
        JsonDocument::Token_t& stuToken = m_vecTokens[uToken];
        // The length is that of the source text: a\tb counts 4 bytes here and becomes 3 when
        // unescaped.
        stuToken.uLength = uint32_t(m_i - stuToken.uOffset);
        stuToken.bEscaped = bEscaped;
        stuToken.uEnd = uint32_t(m_vecTokens.size());
        ++m_i;
        return uToken;
    }

    void ParseEscape()
    {
        const size_t uStart = m_i;
        if (m_i + 1 >= m_n)
            Fail("a string is not closed");
        const char c = m_p[m_i + 1];
        if (c != 'u') {
            // The length of 8 leaves out the literal's closing NUL, so a NUL byte after the
            // backslash is refused as well.
            if (!std::char_traits<char>::find("\"\\/bfnrt", 8, c))
                Fail("unknown escape sequence");
            m_i += 2;
            return;
        }
        const uint32_t uCode = Hex4(m_i + 2);
        m_i += 6;
        // A low surrogate is valid only as the second half of a pair, and the branch below
        // consumes that half together with its high one. Reaching one here means it stands alone.
        if (uCode >= 0xDC00 && uCode <= 0xDFFF)
            Fail(uStart, "a lone surrogate in a \\u escape");
        if (uCode >= 0xD800 && uCode <= 0xDBFF) {
            if (m_n - m_i < 2 || m_p[m_i] != '\\' || m_p[m_i + 1] != 'u')
                Fail(uStart, "a lone surrogate in a \\u escape");
            const uint32_t uLow = Hex4(m_i + 2);
            if (uLow < 0xDC00 || uLow > 0xDFFF)
                Fail(uStart, "a lone surrogate in a \\u escape");
            m_i += 6;
        }
    }

    // Steps over one multi-byte character. Only the first continuation byte can have a narrower
    // range than 80..BF: the limits for E0 and F0 shut out overlong forms, the one for ED
    // surrogates, and the one for F4 code points above 0x10FFFF. ED A0 80, for example, would be
    // the surrogate D800 and is refused.
    void SkipUtf8()
    {
        const auto fnByte = [&](size_t k) -> unsigned {
            // Past the end this gives 0, which lies outside every accepted range, so a character
            // cut off by the end of input fails like any other bad one.
            return m_i + k < m_n ? static_cast<unsigned char>(m_p[m_i + k]) : 0u;
        };
        const unsigned c = fnByte(0);
        unsigned uLow = 0x80;
        unsigned uHigh = 0xBF;
        size_t n = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            uLow = c == 0xE0 ? 0xA0 : 0x80;
            uHigh = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            uLow = c == 0xF0 ? 0x90 : 0x80;
            uHigh = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            Fail("the text is not valid UTF-8");
        }
        for (size_t k = 1; k <= n; ++k) {
            const unsigned b = fnByte(k);
            if (b < (k == 1 ? uLow : 0x80) || b > (k == 1 ? uHigh : 0xBF))
                Fail("the text is not valid UTF-8");
        }
        m_i += n + 1;
    }

    void ParseNumber()
    {
        const size_t uStart = m_i;
        const auto fnDigits = [&] {
            const size_t uFrom = m_i;
            while (m_i < m_n && m_p[m_i] >= '0' && m_p[m_i] <= '9')
                ++m_i;
            return m_i - uFrom;
        };
        if (m_p[m_i] == '-')
            ++m_i;
        // A leading 0 must stand alone before any fraction or exponent: "0", "-0" and "0.5" pass,
        // "01" fails.
        if (m_i < m_n && m_p[m_i] == '0') {
            ++m_i;
            if (m_i < m_n && m_p[m_i] >= '0' && m_p[m_i] <= '9')
                Fail(uStart, "a number must not start with 0");
        } else if (fnDigits() == 0) {
            Fail(uStart, "a number was expected");
        }
        if (m_i < m_n && m_p[m_i] == '.') {
            ++m_i;
            if (fnDigits() == 0)
                Fail("a digit was expected after '.'");
        }
        if (m_i < m_n && (m_p[m_i] == 'e' || m_p[m_i] == 'E')) {
            ++m_i;
            if (m_i < m_n && (m_p[m_i] == '+' || m_p[m_i] == '-'))
                ++m_i;
            if (fnDigits() == 0)
                Fail("a digit was expected in the exponent");
        }
        // Added only once the whole number has passed the grammar. Its value is not computed, so
        // its size does not matter here.
        const size_t uToken = AddToken(JsonDocument::KIND_NUMBER, uStart);
        m_vecTokens[uToken].uLength = uint32_t(m_i - uStart);
        m_vecTokens[uToken].uEnd = uint32_t(m_vecTokens.size());
    }

    const char* m_p;
    size_t m_n;
    // Next byte to read; stays at or below m_n, which the unsigned subtractions rely on.
    size_t m_i = 0;
    std::vector<JsonDocument::Token_t>& m_vecTokens;
};

} // namespace

bool JsonDocument::Parse(const QByteArray& json, QString* pError, int* pOffset)
{
    // The tokens hold offsets into these bytes, so the Parser must run on the member. Values
    // obtained from an earlier Parse no longer fit after this.
    m_json = json;
    m_vecTokens.clear();
    try {
        Parser(m_json, m_vecTokens).Run();
    } catch (const ParseFault& fault) {
        // Drops the tokens gathered before the fault. Root() must not be read then, as token 0 no
        // longer exists.
        m_vecTokens.clear();
        if (pError)
            *pError = fault.strText;
        if (pOffset)
            *pOffset = int(fault.uOffset);
        return false;
    }
    return true;
}

JsonDocument::Kind_e JsonDocument::Value::Kind() const
{
    return m_pDoc->m_vecTokens[m_uIndex].eKind;
}

// A value of another kind gives an empty string, just as "" does, so callers that care must ask
// IsString first.
std::string JsonDocument::Value::ToString() const
{
    const Token_t& stuToken = m_pDoc->m_vecTokens[m_uIndex];
    if (stuToken.eKind != KIND_STRING)
        return std::string();
    const char* p = m_pDoc->m_json.constData() + stuToken.uOffset;
    return stuToken.bEscaped ? Unescape(p, stuToken.uLength) : std::string(p, stuToken.uLength);
}

// Empty for anything but a number; check IsNumber before passing the text to ReadJsonInteger.
QByteArray JsonDocument::Value::NumberText() const
{
    const Token_t& stuToken = m_pDoc->m_vecTokens[m_uIndex];
    if (stuToken.eKind != KIND_NUMBER)
        return QByteArray();
    return m_pDoc->m_json.mid(int(stuToken.uOffset), int(stuToken.uLength));
}

std::vector<JsonDocument::Value> JsonDocument::Value::Items() const
{
    std::vector<Value> vecItems;
    const Token_t& stuToken = m_pDoc->m_vecTokens[m_uIndex];
    if (stuToken.eKind != KIND_ARRAY)
        return vecItems;
    vecItems.reserve(stuToken.uLength);
    // Jumping to uEnd skips everything an item holds. In [1,[2,3]] u goes 1, 2, 5 and yields two
    // items.
    for (uint32_t u = m_uIndex + 1; u < stuToken.uEnd; u = m_pDoc->m_vecTokens[u].uEnd)
        vecItems.push_back(Value(m_pDoc, u));
    return vecItems;
}

std::vector<std::pair<std::string, JsonDocument::Value>> JsonDocument::Value::Members() const
{
    std::vector<std::pair<std::string, Value>> vecMembers;
    const Token_t& stuToken = m_pDoc->m_vecTokens[m_uIndex];
    if (stuToken.eKind != KIND_OBJECT)
        return vecMembers;
    vecMembers.reserve(stuToken.uLength);
    for (uint32_t u = m_uIndex + 1; u < stuToken.uEnd;) {
        // Keys and values alternate, and a key has no children, so its uEnd is the index of its
        // value. Members come out in file order.
        const uint32_t uValue = m_pDoc->m_vecTokens[u].uEnd;
        vecMembers.emplace_back(Value(m_pDoc, u).ToString(), Value(m_pDoc, uValue));
        u = m_pDoc->m_vecTokens[uValue].uEnd;
    }
    return vecMembers;
}

// Expects text in the form ParseNumber accepts. iOut is written only when JSON_INTEGER is
// returned. Example: "1.50e1" collects the digits 150 with exponent -2 + 1 = -1; dropping the
// trailing zero gives 15 with exponent 0, so the result is 15.
JsonInteger_e ReadJsonInteger(const QByteArray& text, int64_t& iOut)
{
    // Digits without leading zeros times 10^iExponent, decided from the text alone.
    int i = 0;
    const int n = text.size();
    const bool bNegative = n > 0 && text.at(0) == '-';
    if (bNegative)
        ++i;
    std::string strDigits;
    int64_t iExponent = 0;
    for (; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
        if (!strDigits.empty() || text.at(i) != '0')
            strDigits += text.at(i);
    }
    if (i < n && text.at(i) == '.') {
        // The exponent drops for each fraction digit, skipped zeros included: 0.05 becomes digit 5
        // with exponent -2.
        for (++i; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
            if (!strDigits.empty() || text.at(i) != '0')
                strDigits += text.at(i);
            --iExponent;
        }
    }
    if (i < n && (text.at(i) == 'e' || text.at(i) == 'E')) {
        ++i;
        const bool bMinus = i < n && text.at(i) == '-';
        if (i < n && (text.at(i) == '-' || text.at(i) == '+'))
            ++i;
        int64_t iWritten = 0;
        // The cap keeps the multiplication from overflowing. It does not change the outcome, since
        // 2^40 is far beyond what the digits of a text with an int length could offset.
        for (; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i)
            iWritten = std::min<int64_t>(iWritten * 10 + (text.at(i) - '0'), int64_t(1) << 40);
        iExponent += bMinus ? -iWritten : iWritten;
    }
    if (i != n)
        return JSON_NOT_INTEGER;
    // Zero is settled first, whatever its sign or exponent, as in "-0" or "0e999"; the loop below
    // needs at least one digit.
    if (strDigits.empty()) {
        iOut = 0;
        return JSON_INTEGER;
    }
    // Stops at the first digit at the latest, because leading zeros were never stored.
    while (strDigits.back() == '0') {
        strDigits.pop_back();
        ++iExponent;
    }
    // The last digit left is not zero, so a negative exponent means a real fraction, as in 2.5.
    if (iExponent < 0)
        return JSON_NOT_INTEGER;
    // The sum is the number of decimal digits written out. Twenty or more exceed int64, and up to
    // 19 cannot overflow the uint64 arithmetic below.
    if (int64_t(strDigits.size()) + iExponent > 19)
        return JSON_OUT_OF_RANGE;
    uint64_t uValue = 0;
    for (char c : strDigits)
        uValue = uValue * 10 + uint64_t(c - '0');
    for (int64_t k = 0; k < iExponent; ++k)
        uValue *= 10;
    // 19 digits fit in uint64; int64 holds one more below zero than above.
    const uint64_t uMax = uint64_t(std::numeric_limits<int64_t>::max()) + (bNegative ? 1 : 0);
    if (uValue > uMax)
        return JSON_OUT_OF_RANGE;
    // Negated as unsigned, because the lowest int64 has no positive counterpart: 2^63 stays 2^63
    // and converts to the minimum.
    iOut = bNegative ? int64_t(0 - uValue) : int64_t(uValue);
    return JSON_INTEGER;
}

QString EscapedForMessage(const std::string& strUtf8)
{
    QString strOut;
    // Works on whole code points, so a character outside the 16-bit range is judged once and not
    // as two surrogates.
    const QVector<uint> vecCodes = QString::fromUtf8(strUtf8.data(), int(strUtf8.size())).toUcs4();
    for (uint uCode : vecCodes) {
        switch (uCode) {
        case '\\':
            strOut += QStringLiteral("\\\\");
            continue;
        case '\'':
            strOut += QStringLiteral("\\'");
            continue;
        case '\n':
            strOut += QStringLiteral("\\n");
            continue;
        case '\r':
            strOut += QStringLiteral("\\r");
            continue;
        case '\t':
            strOut += QStringLiteral("\\t");
            continue;
        default:
            break;
        }
        // Escapes what would be invisible or could reorder or break the message line, such as
        // zero-width marks and direction overrides.
        const QChar::Category eCategory = QChar::category(uCode);
        if (eCategory == QChar::Other_Control || eCategory == QChar::Other_Format ||
            eCategory == QChar::Other_Surrogate || eCategory == QChar::Separator_Line ||
            eCategory == QChar::Separator_Paragraph) {
            strOut += uCode > 0xFFFF ? QStringLiteral("\\u{%1}").arg(uCode, 0, 16)
                                     : QStringLiteral("\\u%1").arg(uCode, 4, 16, QLatin1Char('0'));
        } else {
            strOut += QString::fromUcs4(&uCode, 1);
        }
    }
    return strOut;
}

} // namespace Sim
