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
  const size_t start = pos_;
  const char c = text_[pos_];

  if (IsAlpha(c)) {
    t.Kind = ftkIdent;
    for (;;) {
      while (IsAlpha(Peek()) || IsDigit(Peek())) Advance();
      if (Peek() == '.' && IsAlpha(Peek(1))) Advance();
      else break;
    }
    t.Text = text_.substr(start, pos_ - start);
    return t;
  }

  if (IsDigit(c) || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$')) || c == '$') {
    t.Kind = ftkInteger;
    if (c == '-' || c == '+') Advance();
    if (Peek() == '$') {
      Advance();
      if (!IsHex(Peek())) throw EReadError(t.Line, t.Column, "expected hexadecimal digits");
      while (IsHex(Peek())) Advance();
    } else {
      while (IsDigit(Peek())) Advance();
      if (Peek() == '.' && IsDigit(Peek(1))) {
        t.Kind = ftkFloat;
        Advance();
        while (IsDigit(Peek())) Advance();
      }
      if ((Peek() == 'e' || Peek() == 'E') &&
          (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
        t.Kind = ftkFloat;
        Advance(2);
        while (IsDigit(Peek())) Advance();
      }
    }
    if (IsAlpha(Peek()))
      throw EReadError(line_, column_, "expected a separator after the number but found '" +
                                           std::string(1, Peek()) + "'");
    t.Text = text_.substr(start, pos_ - start);
    return t;
  }

  if (c == '\'' || c == '#') return ReadString();

  static constexpr std::string_view kSymbols = "=:[],()<>{}+-*/;";
  if (kSymbols.find(c) != std::string_view::npos) {
    t.Kind = ftkSymbol;
    Advance();
    t.Text = text_.substr(start, 1);
    return t;
  }
  const unsigned char uc = static_cast<unsigned char>(c);
  throw EReadError(t.Line, t.Column,
                   uc >= 32 && uc < 127 ? "unexpected character '" + std::string(1, c) + "'"
                                        : "unexpected character #" + std::to_string(uc));
}

TFormToken TFormLexer::ReadString() {
  TFormToken t;
  t.Kind = ftkString;
  t.Line = line_;
  t.Column = column_;
  const size_t start = pos_;
  int characters = 0;   // parts' characters, to recognise a one-character string
  int32_t lastCode = -1;
  for (;;) {
    if (Peek() == '\'') {
      const int qLine = line_, qColumn = column_;
      Advance();
      for (;;) {
        const char ch = Peek();
        if (pos_ >= text_.size() || ch == '\n' || ch == '\r')
          throw EReadError(qLine, qColumn, "unterminated string");
        if (ch == '\'') {
          if (Peek(1) == '\'') {
            t.Value += '\'';
            lastCode = '\'';
            ++characters;
            Advance(2);
            continue;
          }
          Advance();
          break;
        }
        t.Value += ch;
        lastCode = static_cast<unsigned char>(ch);
        ++characters;
        Advance();
      }
    } else if (Peek() == '#') {
      const int hLine = line_, hColumn = column_;
      Advance();
      uint64_t code = 0;
      bool any = false;
      if (Peek() == '$') {
        Advance();
        while (IsHex(Peek())) {
          const char h = Peek();
          const int digit = IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10;
          if (code <= 0x10FFFF) code = code * 16 + static_cast<uint64_t>(digit);
          any = true;
          Advance();
        }
      } else {
        while (IsDigit(Peek())) {
          if (code <= 0x10FFFF) code = code * 10 + static_cast<uint64_t>(Peek() - '0');
          any = true;
          Advance();
        }
      }
      if (!any) throw EReadError(hLine, hColumn, "expected a character code after '#'");
      if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw EReadError(hLine, hColumn, "character code out of range");
      AppendUtf8(t.Value, static_cast<uint32_t>(code));
      lastCode = static_cast<int32_t>(code);
      ++characters;
    } else {
      break;
    }
  }
  t.Text = text_.substr(start, pos_ - start);
  t.SingleCode = characters == 1 ? lastCode : -1;
  return t;
}

}  // namespace zelk
