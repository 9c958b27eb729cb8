#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Sim {

// JSON read as strictly as a hand-written site file needs: numbers keep their text so that
// integers of any size are read exactly, a key given twice in one object is an error, strings
// are checked UTF-8 without lone surrogates, nesting is bounded. Values are kept as a flat list
// of small tokens over the source bytes, so memory stays a small multiple of the input.
class JsonDocument
{
public:
    enum Kind_e : uint8_t
    {
        KIND_NULL,
        KIND_FALSE,
        KIND_TRUE,
        KIND_NUMBER,
        KIND_STRING,
        KIND_ARRAY,
        KIND_OBJECT,
    };

    static constexpr int kMaxDepth = 100;

    class Value
    {
    public:
        Kind_e Kind() const;
        bool IsObject() const { return Kind() == KIND_OBJECT; }
        bool IsArray() const { return Kind() == KIND_ARRAY; }
        bool IsString() const { return Kind() == KIND_STRING; }
        bool IsNumber() const { return Kind() == KIND_NUMBER; }
        bool IsBool() const { return Kind() == KIND_TRUE || Kind() == KIND_FALSE; }
        bool ToBool() const { return Kind() == KIND_TRUE; }
        // UTF-8 with escapes resolved; may hold NUL bytes.
        std::string ToString() const;
        // The number as written in the file.
        QByteArray NumberText() const;
        std::vector<Value> Items() const;
        std::vector<std::pair<std::string, Value>> Members() const;

    private:
        friend class JsonDocument;
        Value(const JsonDocument* pDoc, uint32_t uIndex) : m_pDoc(pDoc), m_uIndex(uIndex) {}

        const JsonDocument* m_pDoc;
        uint32_t m_uIndex;
    };

    // False with *pError (the problem, for a message) and *pOffset (the byte it was found at) on
    // any fault.
    bool Parse(const QByteArray& json, QString* pError, int* pOffset);
    // Valid after a successful Parse while the document and its source live.
    Value Root() const { return Value(this, 0); }

    struct Token_t
    {
        uint32_t uOffset; // strings: after the opening quote
        uint32_t uLength; // text bytes of a number or string; members of an array or object
        uint32_t uEnd;    // index of the first token after this value and all it holds
        Kind_e eKind;
        bool bEscaped; // a string holding escapes
    };

private:
    QByteArray m_json;
    std::vector<Token_t> m_vecTokens;
};

enum JsonInteger_e
{
    JSON_INTEGER,
    JSON_NOT_INTEGER,
    JSON_OUT_OF_RANGE, // an integer beyond int64
};

// Exact: "1e3" and "2.0" are integers, "9007199254740993" stays itself.
JsonInteger_e ReadJsonInteger(const QByteArray& text, int64_t& iOut);

// For messages: control, format and separator characters, quotes and backslashes escaped.
QString EscapedForMessage(const std::string& strUtf8);

} // namespace Sim
