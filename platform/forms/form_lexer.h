// Tokens of the form-description text (shared by reader and tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace zelk {

// A malformed form description; names the line and column where reading
// stopped.
class EReadError : public Exception {
 public:
  EReadError(int line, int column, const std::string& what);
  int Line() const { return line_; }
  int Column() const { return column_; }
  // The description of the problem without the position.
  const std::string& What() const { return what_; }

 private:
  int line_;
  int column_;
  std::string what_;
};


enum TFormTokenKind : uint8_t { ftkEnd, ftkIdent, ftkInteger, ftkFloat, ftkString, ftkSymbol };

struct TFormToken {
  TFormTokenKind Kind = ftkEnd;
  std::string_view Text;  // identifiers and numbers as written; the symbol
  std::string Value;      // strings: the decoded UTF-8 value
  int32_t SingleCode = -1;  // strings of exactly one character: its code
  int Line = 1;
  int Column = 1;

  bool Is(char symbol) const {
    return Kind == ftkSymbol && Text.size() == 1 && Text[0] == symbol;
  }
  bool IsIdent(std::string_view word) const { return Kind == ftkIdent && Text == word; }
};

// Splits a description into tokens. Identifiers may be dotted
// ("Font.Height"); numbers carry their sign; strings join quoted parts and
// #nn codes written without space between them. Raises EReadError for an
// unterminated string, a bad character code or a character that starts no
// token.
class TFormLexer {
 public:
  explicit TFormLexer(std::string_view text) : text_(text) {}
  TFormToken Next();
  // A description of a token for messages: 'xyz', end of text.
  static std::string Describe(const TFormToken& t);

 private:
  void SkipSpace();
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void Advance(size_t n = 1);
  // The token kinds; each gets the token with its position filled in.
  TFormToken ReadIdent(TFormToken t);
  TFormToken ReadNumber(TFormToken t);
  TFormToken ReadSymbol(TFormToken t);
  TFormToken ReadString();
  // Skips decimal digits, a fraction and an exponent; true with either of
  // the last two.
  bool SkipDecimal();
  // A string's value so far, and its character count and last code, which
  // tell a one-character string.
  struct TStringParts {
    std::string Value;
    int Characters = 0;
    int32_t LastCode = -1;
    void Add(int32_t code);
  };
  void ReadQuotedPart(TStringParts& parts);
  void ReadCodePart(TStringParts& parts);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, uint32_t code);

}  // namespace zelk
