#include "platform/forms/form_lexer.h"

namespace zelk {

EReadError::EReadError(int line, int column, const std::string& what)
    : Exception("Error reading form description at line " + std::to_string(line) + ", column " +
                std::to_string(column) + ": " + what),
      line_(line),
      column_(column),
      what_(what) {}


namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void TFormLexer::Advance(size_t n) {
  for (size_t i = 0; i < n && pos_ < text_.size(); ++i) {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }
}

void TFormLexer::SkipSpace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') Advance();
    else break;
  }
}

std::string TFormLexer::Describe(const TFormToken& t) {
  switch (t.Kind) {
    case ftkEnd: return "end of text";
    case ftkString: return "a string";
    default: {
      // Built by appending: GCC 12 warns (-Wrestrict, a false alarm) about
      // "literal" + std::string once inlined.
      std::string quoted;
      quoted.reserve(t.Text.size() + 2);
      quoted += '\'';
      quoted += t.Text;
      quoted += '\'';
      return quoted;
    }
  }
}

TFormToken TFormLexer::Next() {
  SkipSpace();
  TFormToken t;
  t.Line = line_;
  t.Column = column_;
  if (pos_ >= text_.size()) return t;
  const char c = text_[pos_];
  if (IsAlpha(c)) return ReadIdent(t);
  if (IsDigit(c) || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$')) || c == '$')
    return ReadNumber(t);
  if (c == '\'' || c == '#') return ReadString();
  return ReadSymbol(t);
}

// Letters, digits and underscores, with dots between the parts of a path.
TFormToken TFormLexer::ReadIdent(TFormToken t) {
  const size_t start = pos_;
  t.Kind = ftkIdent;
  for (;;) {
    while (IsAlpha(Peek()) || IsDigit(Peek())) Advance();
    if (Peek() == '.' && IsAlpha(Peek(1))) Advance();
    else break;
  }
  t.Text = text_.substr(start, pos_ - start);
  return t;
}

// An optional sign, then $hex digits or a decimal number with an optional
// fraction and exponent. A letter right after it is an error, not a new token.
TFormToken TFormLexer::ReadNumber(TFormToken t) {
  const size_t start = pos_;
  t.Kind = ftkInteger;
  if (Peek() == '-' || Peek() == '+') Advance();
  if (Peek() == '$') {
    Advance();
    if (!IsHex(Peek())) throw EReadError(t.Line, t.Column, "expected hexadecimal digits");
    while (IsHex(Peek())) Advance();
  } else if (SkipDecimal()) {
    t.Kind = ftkFloat;
  }
  if (IsAlpha(Peek()))
    throw EReadError(line_, column_, "expected a separator after the number but found '" +
                                         std::string(1, Peek()) + "'");
  t.Text = text_.substr(start, pos_ - start);
  return t;
}

bool TFormLexer::SkipDecimal() {
  bool floating = false;
  while (IsDigit(Peek())) Advance();
  if (Peek() == '.' && IsDigit(Peek(1))) {
    floating = true;
    Advance();
    while (IsDigit(Peek())) Advance();
  }
  if ((Peek() == 'e' || Peek() == 'E') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
    floating = true;
    Advance(2);
    while (IsDigit(Peek())) Advance();
  }
  return floating;
}

TFormToken TFormLexer::ReadSymbol(TFormToken t) {
  static constexpr std::string_view kSymbols = "=:[],()<>{}+-*/;";
  const char c = text_[pos_];
  if (kSymbols.find(c) != std::string_view::npos) {
    t.Kind = ftkSymbol;
    t.Text = text_.substr(pos_, 1);
    Advance();
    return t;
  }
  const unsigned char uc = static_cast<unsigned char>(c);
  throw EReadError(t.Line, t.Column,
                   uc >= 32 && uc < 127 ? "unexpected character '" + std::string(1, c) + "'"
                                        : "unexpected character #" + std::to_string(uc));
}

// Quoted parts and #codes written without space between them make one
// string.
TFormToken TFormLexer::ReadString() {
  TFormToken t;
  t.Kind = ftkString;
  t.Line = line_;
  t.Column = column_;
  const size_t start = pos_;
  TStringParts parts;
  for (;;) {
    if (Peek() == '\'') {
      ReadQuotedPart(parts);
    } else if (Peek() == '#') {
      ReadCodePart(parts);
    } else {
      break;
    }
  }
  t.Value = std::move(parts.Value);
  t.Text = text_.substr(start, pos_ - start);
  t.SingleCode = parts.Characters == 1 ? parts.LastCode : -1;
  return t;
}

void TFormLexer::TStringParts::Add(int32_t code) {
  LastCode = code;
  ++Characters;
}

// 'text' with '' for a quote, on one line.
void TFormLexer::ReadQuotedPart(TStringParts& parts) {
  const int qLine = line_, qColumn = column_;
  Advance();
  for (;;) {
    const char ch = Peek();
    if (pos_ >= text_.size() || ch == '\n' || ch == '\r')
      throw EReadError(qLine, qColumn, "unterminated string");
    if (ch == '\'' && Peek(1) != '\'') {
      Advance();
      return;
    }
    parts.Value += ch;
    parts.Add(static_cast<unsigned char>(ch));
    Advance(ch == '\'' ? 2 : 1);
  }
}

// #nn or #$hh: one code point, written as UTF-8.
void TFormLexer::ReadCodePart(TStringParts& parts) {
  const int hLine = line_, hColumn = column_;
  Advance();
  const bool hex = Peek() == '$';
  if (hex) Advance();
  uint64_t code = 0;
  bool any = false;
  while (hex ? IsHex(Peek()) : IsDigit(Peek())) {
    const char h = Peek();
    const int digit = IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10;
    // Digits beyond the last code point only need to stay out of range.
    if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    any = true;
    Advance();
  }
  if (!any) throw EReadError(hLine, hColumn, "expected a character code after '#'");
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    throw EReadError(hLine, hColumn, "character code out of range");
  AppendUtf8(parts.Value, static_cast<uint32_t>(code));
  parts.Add(static_cast<int32_t>(code));
}

}  // namespace zelk
