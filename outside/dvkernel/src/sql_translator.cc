// The DML translator: one pass over the tokens with a stack of parenthesis frames that
// knows, per frame, the clause it is in and whether a table reference comes next.
#include "sql_translator.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "common/letters.h"
#include "kernel_errors.h"
#include "kernel_limits.h"

namespace dv::kernel {
namespace {

// Words that the translator passes on as keywords. Anything else is an identifier, a
// function name (before "(") or one of the special words handled below.
constexpr const char* kKeywords[] = {
    "SELECT", "DISTINCT", "ALL",   "FROM",      "WHERE",  "GROUP",  "BY",      "HAVING",  "ORDER",
    "ASC",    "DESC",     "UNION", "INTERSECT", "EXCEPT", "AS",     "ON",      "USING",   "JOIN",
    "INNER",  "LEFT",     "RIGHT", "FULL",      "OUTER",  "CROSS",  "NATURAL", "AND",     "OR",
    "NOT",    "IN",       "IS",    "NULL",      "LIKE",   "ESCAPE", "BETWEEN", "EXISTS",  "CASE",
    "WHEN",   "THEN",     "ELSE",  "END",       "INSERT", "INTO",   "VALUES",  "DEFAULT", "UPDATE",
    "SET",    "DELETE",   "LIMIT", "OFFSET",
};

// Words after which a table reference's alias cannot be.
bool IsKeyword(std::string_view word) {
  for (const char* keyword : kKeywords) {
    if (word == keyword) return true;
  }
  return false;
}

// Words that end a clause of the frame they stand in.
bool IsClauseWord(std::string_view word) {
  return word == "WHERE" || word == "GROUP" || word == "HAVING" || word == "ORDER" ||
         word == "LIMIT" || word == "ON" || word == "USING" || word == "SET" || word == "VALUES" ||
         word == "UNION" || word == "INTERSECT" || word == "EXCEPT" || word == "OFFSET";
}

// Tokens that make a select item a predicate when they stand outside calls and CASE.
bool IsPredicateToken(const Token& token) {
  if (token.kind == TokenKind::kSymbol) {
    const std::string& s = token.value;
    return s == "=" || s == "==" || s == "<>" || s == "!=" || s == "<" || s == ">" || s == "<=" ||
           s == ">=" || s == ".=." || s == ".=" || s == "~";
  }
  if (token.kind == TokenKind::kWord) {
    const std::string& w = token.value;
    return w == "AND" || w == "OR" || w == "NOT" || w == "IN" || w == "IS" || w == "LIKE" ||
           w == "BETWEEN" || w == "EXISTS";
  }
  return false;
}

struct KindWord {
  const char* word;
  uint8_t kind;
};

constexpr KindWord kCastTypes[] = {
    {"CHAR", kKindString},         {"STRING", kKindString},   {"TEXT", kKindText},
    {"MONEY", kKindMoney},         {"DATE", kKindDate},       {"TIME", kKindTime},
    {"TIMESTAMP", kKindTimestamp}, {"BOOLEAN", kKindBoolean}, {"SHORT", kKindShort},
    {"SMALLINT", kKindShort},      {"INTEGER", kKindInteger}, {"INT", kKindInteger},
    {"TINYINT", kKindTinyInt},     {"BIGINT", kKindBigInt},   {"REAL", kKindReal},
    {"NOSPEC", kKindNospec},       {"BLOB", kKindNospec},
};

enum class Clause { kNone, kSelectList, kInto, kFrom, kInsertColumns, kOther };

struct Frame {
  Clause clause = Clause::kNone;
  bool expect_table = false;    // the next token begins a table reference
  bool function = false;        // the arguments of a function
  bool cast = false;            // CAST (... AS type)
  bool table_subquery = false;  // a subquery in place of a table
  bool writes = false;          // the statement's target (INSERT INTO, UPDATE, DELETE FROM)
};

class Translator {
 public:
  Translator(SqlNames& names, const SqlDialect& dialect, const TranslateOptions& options,
             TranslatedStatement* out, TranslationError* error)
      : names_(names), dialect_(dialect), options_(options), out_(out), error_(error) {}

  bool Run(const std::vector<Token>& tokens) {
    if (!ClassifyStatement(tokens, &out_->kind)) {
      return Fail(kErrNotSupported, "not a statement of Dorvane SQL");
    }
    track_items_ = out_->kind == StatementKind::kSelect;
    std::string sql;
    if (!Translate(tokens, 0, &sql)) return false;
    out_->sql = std::move(sql);
    return true;
  }

 private:
  bool Fail(int number, const std::string& text) {
    error_->number = number;
    error_->text = text;
    return false;
  }

  // Appends a piece, a blank between pieces but around "(", ")", "," and ".".
  static void Emit(std::string* sql, std::string_view piece) {
    bool tight = piece.empty() || piece[0] == '(' || piece == ")" || piece == "," || piece == ".";
    if (!sql->empty() && sql->back() != '(' && sql->back() != '.' && !tight) sql->push_back(' ');
    sql->append(piece);
  }

  size_t Bind(StoredValue value, int parameter) {
    BoundValue bound;
    bound.value = std::move(value);
    bound.parameter = parameter;
    out_->values.push_back(std::move(bound));
    return out_->values.size();
  }

  static std::string NameOf(const Token& token) {
    return token.kind == TokenKind::kName ? token.value : std::string(token.text);
  }

  static bool IsNameToken(const Token& token) {
    return token.kind == TokenKind::kName ||
           (token.kind == TokenKind::kWord && !IsKeyword(token.value));
  }

  void AddTable(DvNumber number) {
    if (std::find(out_->tables.begin(), out_->tables.end(), number) == out_->tables.end()) {
      out_->tables.push_back(number);
    }
  }

  void AddSource(DvNumber number, bool query) {
    for (const SourceReference& source : out_->sources) {
      if (source.number == number && source.query == query) return;
    }
    out_->sources.push_back(SourceReference{number, query});
  }

  // A table reference at tokens[*i]; appends its engine form and leaves the alias pending.
  bool TableReference(const std::vector<Token>& tokens, size_t* i, int depth, bool writes,
                      std::string* sql, std::string* alias) {
    const Token& token = tokens[*i];
    std::string name = NameOf(token);
    std::string key = dv::ToUpper(name);
    *alias = name;
    if (key == "OBJTAB" || key == "_IV_TABLE_COLUMNS") {
      if (writes) return Fail(kErrNotSupported, "the catalogue view " + name + " is read only");
      CatalogueView view = key == "OBJTAB" ? CatalogueView::kObjects : CatalogueView::kTableColumns;
      if (std::find(out_->views.begin(), out_->views.end(), view) == out_->views.end()) {
        out_->views.push_back(view);
      }
      Emit(sql, dialect_.View(view));
      return true;
    }
    if (const TableDefinition* table = names_.FindTable(name)) {
      AddTable(table->number);
      AddSource(table->number, false);
      Emit(sql, dialect_.Table(table->number));
      return true;
    }
    DvNumber query = DV_NO_NUMBER;
    std::string text;
    if (names_.FindQuery(name, &query, &text)) {
      if (writes) return Fail(kErrNotSupported, "the query " + name + " cannot be written");
      AddSource(query, true);
      if (options_.sources_only) {
        Emit(sql, dialect_.Identifier(name));
        return true;
      }
      if (query_depth_ >= kMaxQueryNesting) {
        return Fail(kErrNotSupported, "stored queries nest too deeply: " + name);
      }
      query_texts_.push_back(std::move(text));
      std::vector<Token> inner;
      std::string lex_error;
      if (!Tokenize(query_texts_.back(), &inner, &lex_error)) {
        return Fail(kErrSqlSyntax, "in the query " + name + ": " + lex_error);
      }
      StatementKind kind;
      if (!ClassifyStatement(inner, &kind) || kind != StatementKind::kSelect) {
        return Fail(kErrSqlSyntax, "the query " + name + " is not a SELECT");
      }
      bool track = track_items_;
      track_items_ = false;
      ++query_depth_;
      std::string inner_sql;
      bool done = Translate(inner, depth + 1, &inner_sql);
      --query_depth_;
      track_items_ = track;
      if (!done) return false;
      Emit(sql, "(" + inner_sql + ")");
      return true;
    }
    return Fail(kErrSqlUnknownName, "unknown table: " + name);
  }

  bool Translate(const std::vector<Token>& tokens, int depth, std::string* sql) {
    if (depth > kMaxSqlNesting) return Fail(kErrNotSupported, "the statement nests too deeply");
    std::vector<Frame> frames(1);
    bool outermost = depth == 0;
    bool items_open = false;  // inside the select list of the outermost SELECT
    SelectItem item;
    int opaque = 0;                     // calls and CASE inside the current select item
    std::vector<bool> opaque_parens;    // per open parenthesis of the item: opaque or not
    const Token* item_first = nullptr;  // the item's tokens, up to its alias
    const Token* item_last = nullptr;
    size_t item_tokens = 0;
    bool item_aliased = false;
    std::string pending_alias;
    bool alias_pending = false;
    bool function_next = false;  // the next "(" opens a function's arguments
    bool cast_next = false;
    bool first_word = true;
    auto finish_item = [&]() {
      if (items_open && item_first != nullptr) {
        if (!item_aliased) {
          // A column written alone (name or table.name) keeps its name as written.
          bool plain =
              item_tokens == 1 ? IsNameToken(*item_first)
              : item_tokens == 3
                  ? IsNameToken(item_first[0]) && item_first[1].kind == TokenKind::kSymbol &&
                        item_first[1].value == "." && IsNameToken(item_first[2]) &&
                        item_first[2].value != "NEXTVAL" && item_first[2].value != "CURRVAL"
                  : false;
          if (plain) {
            item.name = NameOf(*item_last);
          } else {
            const char* begin = item_first->text.data();
            item.name.assign(begin, item_last->text.data() + item_last->text.size() - begin);
          }
        }
        out_->items.push_back(item);
      }
      item = SelectItem();
      opaque = 0;
      opaque_parens.clear();
      item_first = item_last = nullptr;
      item_tokens = 0;
      item_aliased = false;
    };

    for (size_t i = 0; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.kind == TokenKind::kEnd) break;
      Frame& frame = frames.back();
      bool top = frames.size() == 1;

      if (alias_pending) {
        alias_pending = false;
        if (t.kind == TokenKind::kWord && t.value == "AS") {
          if (i + 1 >= tokens.size() || !IsNameToken(tokens[i + 1])) {
            return Fail(kErrSqlSyntax, "AS without an alias");
          }
          Emit(sql, "AS " + dialect_.Identifier(NameOf(tokens[i + 1])));
          ++i;
          continue;
        }
        if (IsNameToken(t) && !(i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::kSymbol &&
                                tokens[i + 1].value == "(")) {
          Emit(sql, "AS " + dialect_.Identifier(NameOf(t)));
          continue;
        }
        if (!pending_alias.empty()) Emit(sql, "AS " + dialect_.Identifier(pending_alias));
      }

      // Select items of the outermost SELECT: boundaries, names and predicates.
      bool boundary = false;
      if (items_open && top) {
        if (t.kind == TokenKind::kSymbol && t.value == ",") {
          finish_item();
          boundary = true;
        } else if (t.kind == TokenKind::kWord && (t.value == "FROM" || t.value == "INTO")) {
          finish_item();
          items_open = false;
          boundary = true;
        } else if (t.kind == TokenKind::kSymbol && t.value == "*" && opaque == 0 &&
                   opaque_parens.empty()) {
          item.star = true;
        } else if (t.kind == TokenKind::kWord && t.value == "AS" && opaque == 0 &&
                   opaque_parens.empty() && i + 1 < tokens.size() && IsNameToken(tokens[i + 1])) {
          item_aliased = true;
          item.name = NameOf(tokens[i + 1]);
        }
      }
      if (items_open && !boundary && !item_aliased &&
          !(t.kind == TokenKind::kWord && t.value == "SELECT" && item_first == nullptr)) {
        if (item_first == nullptr && !(t.kind == TokenKind::kWord && t.value == "DISTINCT")) {
          item_first = &t;
        }
        if (item_first != nullptr) {
          // A sequence's NEXTVAL or CURRVAL is taken in one step below.
          bool sequence = i + 2 < tokens.size() && IsNameToken(t) &&
                          tokens[i + 1].kind == TokenKind::kSymbol && tokens[i + 1].value == "." &&
                          (tokens[i + 2].value == "NEXTVAL" || tokens[i + 2].value == "CURRVAL");
          item_last = sequence ? &tokens[i + 2] : &t;
          item_tokens += sequence ? 3 : 1;
        }
      }
      if (items_open && opaque == 0 && IsPredicateToken(t)) item.boolean = true;

      if (frame.expect_table) {
        frame.expect_table = false;
        if (t.kind == TokenKind::kSymbol && t.value == "(") {
          Frame sub;
          sub.table_subquery = true;
          frames.push_back(sub);
          Emit(sql, "(");
          if (items_open) opaque_parens.push_back(true), ++opaque;
          continue;
        }
        if (t.kind != TokenKind::kName && t.kind != TokenKind::kWord) {
          return Fail(kErrSqlSyntax, "a table name expected, not " + std::string(t.text));
        }
        if (!TableReference(tokens, &i, depth, frame.writes, sql, &pending_alias)) return false;
        frame.writes = false;
        alias_pending = true;
        first_word = false;
        continue;
      }

      switch (t.kind) {
        case TokenKind::kWord: {
          const std::string& w = t.value;
          bool call = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::kSymbol &&
                      tokens[i + 1].value == "(";
          if (frame.cast && i > 0 && tokens[i - 1].kind == TokenKind::kWord &&
              tokens[i - 1].value == "AS") {
            bool known = false;
            for (const KindWord& type : kCastTypes) {
              if (w == type.word) {
                Emit(sql, dialect_.CastType(type.kind));
                known = true;
              }
            }
            if (!known) return Fail(kErrSqlUnknownName, "unknown type in CAST: " + w);
            // CHAR(n) and the like: the length is the engine's business.
            if (call) {
              size_t close = i + 1;
              while (close < tokens.size() &&
                     !(tokens[close].kind == TokenKind::kSymbol && tokens[close].value == ")")) {
                ++close;
              }
              i = close;
            }
            break;
          }
          if (w == "TRUE" || w == "FALSE") {
            Emit(sql, dialect_.Boolean(w == "TRUE"));
          } else if (w == "CURRENT_DATE") {
            Emit(sql, dialect_.Clock(ClockValue::kDate));
          } else if (w == "CURRENT_TIME") {
            Emit(sql, dialect_.Clock(ClockValue::kTime));
          } else if (w == "CURRENT_TIMESTAMP") {
            Emit(sql, dialect_.Clock(ClockValue::kTimestamp));
          } else if (IsKeyword(w)) {
            if (!Keyword(tokens, i, frames, outermost, first_word, &items_open, sql)) return false;
            if (w == "CASE" && items_open) ++opaque;
            if (w == "END" && items_open && opaque > 0) --opaque;
          } else if (call) {
            std::string engine;
            if (w == "CAST") {
              engine = "CAST";
              cast_next = true;
            } else if (!dialect_.Function(w, &engine)) {
              return Fail(kErrSqlUnknownName, "unknown function: " + std::string(t.text));
            }
            Emit(sql, engine);
            function_next = true;
          } else if (!Identifier(tokens, &i, sql)) {
            return false;
          }
          first_word = false;
          break;
        }
        case TokenKind::kName:
          if (!Identifier(tokens, &i, sql)) return false;
          first_word = false;
          break;
        case TokenKind::kString:
        case TokenKind::kBlob: {
          if (t.none) {
            Emit(sql, "NULL");  // the empty constant is NONE
            break;
          }
          StoredValue value;
          value.type = t.kind == TokenKind::kString ? StoredValue::kText : StoredValue::kBlob;
          value.bytes = t.value;
          if (out_->values.size() >= kMaxBoundValues) {
            return Fail(kErrNotSupported, "the statement holds too many values");
          }
          Emit(sql, dialect_.Placeholder(Bind(std::move(value), -1)));
          break;
        }
        case TokenKind::kNumber:
          Emit(sql, t.value);
          break;
        case TokenKind::kParameter: {
          int index = ParameterIndex(t.value);
          if (index < 0) return Fail(kErrSqlUnknownName, "unknown parameter :" + t.value);
          if (top && frame.clause == Clause::kInto) {
            out_->into.push_back(index);
            break;
          }
          if (out_->values.size() >= kMaxBoundValues) {
            return Fail(kErrNotSupported, "the statement holds too many values");
          }
          Emit(sql, dialect_.Placeholder(Bind(StoredValue(), index)));
          break;
        }
        case TokenKind::kSymbol: {
          const std::string& s = t.value;
          if (s == "(") {
            Frame next;
            next.function = function_next;
            next.cast = cast_next;
            bool subquery = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::kWord &&
                            tokens[i + 1].value == "SELECT";
            if (frame.clause == Clause::kInsertColumns && !function_next) {
              next.clause = Clause::kInsertColumns;
              frame.clause = Clause::kOther;
            }
            if (items_open) {
              bool hides = function_next || subquery;
              opaque_parens.push_back(hides);
              if (hides) ++opaque;
            }
            function_next = false;
            cast_next = false;
            if (frames.size() > static_cast<size_t>(kMaxSqlNesting)) {
              return Fail(kErrNotSupported, "the statement nests too deeply");
            }
            frames.push_back(next);
            Emit(sql, "(");
          } else if (s == ")") {
            if (frames.size() == 1) return Fail(kErrSqlSyntax, "unbalanced )");
            bool table_subquery = frames.back().table_subquery;
            frames.pop_back();
            Emit(sql, ")");
            if (items_open && !opaque_parens.empty()) {
              if (opaque_parens.back()) --opaque;
              opaque_parens.pop_back();
            }
            if (table_subquery) {
              pending_alias.clear();
              alias_pending = true;
            }
          } else if (s == ",") {
            if (top && frame.clause == Clause::kInto) break;
            if (frame.clause == Clause::kFrom) frame.expect_table = true;
            Emit(sql, ",");
          } else if (s == ".=.") {
            Emit(sql, dialect_.Operator(TextOperator::kContains));
          } else if (s == ".=") {
            Emit(sql, dialect_.Operator(TextOperator::kPrefix));
          } else if (s == "~") {
            Emit(sql, dialect_.Operator(TextOperator::kSimilar));
          } else if (s == "==") {
            Emit(sql, "=");
          } else if (s == "!=") {
            Emit(sql, "<>");
          } else if (s == ";") {
            return Fail(kErrSqlSyntax, "one statement expected");
          } else {
            Emit(sql, s);
          }
          break;
        }
        case TokenKind::kEnd:
          break;
      }
    }
    if (alias_pending && !pending_alias.empty()) {
      Emit(sql, "AS " + dialect_.Identifier(pending_alias));
    }
    if (items_open) finish_item();
    if (frames.size() != 1) return Fail(kErrSqlSyntax, "unbalanced (");
    if (frames.back().expect_table) return Fail(kErrSqlSyntax, "a table name expected at the end");
    return true;
  }

  // A keyword at tokens[i]: emitted, and the clause of its frame follows it.
  bool Keyword(const std::vector<Token>& tokens, size_t i, std::vector<Frame>& frames,
               bool outermost, bool first_word, bool* items_open, std::string* sql) {
    Frame& frame = frames.back();
    const std::string& w = tokens[i].value;
    bool top = frames.size() == 1;
    if (w == "SELECT") {
      frame.clause = Clause::kSelectList;
      if (outermost && top && track_items_ && !items_seen_) {
        *items_open = true;
        items_seen_ = true;
      }
    } else if (w == "FROM") {
      frame.clause = Clause::kFrom;
      frame.expect_table = true;
      frame.writes = first_word || (i > 0 && tokens[i - 1].kind == TokenKind::kWord &&
                                    tokens[i - 1].value == "DELETE");
    } else if (w == "INTO") {
      if (out_->kind == StatementKind::kSelect && top && frame.clause == Clause::kSelectList) {
        if (!outermost) return Fail(kErrSqlSyntax, "INTO inside a subquery");
        frame.clause = Clause::kInto;
        return true;  // SELECT ... INTO :a, :b is the kernel's: not passed on
      }
      frame.expect_table = true;
      frame.writes = true;
      frame.clause = Clause::kInsertColumns;
    } else if (w == "UPDATE" && first_word) {
      frame.expect_table = true;
      frame.writes = true;
    } else if (w == "JOIN") {
      frame.expect_table = true;
    } else if (IsClauseWord(w)) {
      frame.clause = Clause::kOther;
    }
    Emit(sql, w);
    return true;
  }

  // An identifier at tokens[*i]: a column or an alias, or a sequence before .NEXTVAL or
  // .CURRVAL.
  bool Identifier(const std::vector<Token>& tokens, size_t* i, std::string* sql) {
    const Token& t = tokens[*i];
    std::string name = NameOf(t);
    bool dotted = *i + 2 < tokens.size() && tokens[*i + 1].kind == TokenKind::kSymbol &&
                  tokens[*i + 1].value == "." && tokens[*i + 2].kind == TokenKind::kWord;
    if (dotted && (tokens[*i + 2].value == "NEXTVAL" || tokens[*i + 2].value == "CURRVAL")) {
      DvNumber sequence;
      if (!names_.FindSequence(name, &sequence)) {
        return Fail(kErrSqlUnknownName, "unknown sequence: " + name);
      }
      bool next = tokens[*i + 2].value == "NEXTVAL";
      if (std::find(out_->sequences.begin(), out_->sequences.end(), sequence) ==
          out_->sequences.end()) {
        out_->sequences.push_back(sequence);
      }
      if (next) out_->next_value = true;
      Emit(sql, next ? dialect_.NextValue(sequence) : dialect_.CurrentValue(sequence));
      *i += 2;
      return true;
    }
    Emit(sql, dialect_.Identifier(name));
    return true;
  }

  int ParameterIndex(const std::string& name) const {
    if (options_.parameters == nullptr) return -1;
    const std::vector<std::string>& names = *options_.parameters;
    for (size_t k = 0; k < names.size(); ++k) {
      if (names[k] == name) return static_cast<int>(k);
    }
    return -1;
  }

  SqlNames& names_;
  const SqlDialect& dialect_;
  const TranslateOptions& options_;
  TranslatedStatement* out_;
  TranslationError* error_;
  std::deque<std::string> query_texts_;  // texts of expanded queries (tokens point into them)
  int query_depth_ = 0;
  bool track_items_ = false;
  bool items_seen_ = false;
};

}  // namespace

bool ClassifyStatement(const std::vector<Token>& tokens, StatementKind* kind) {
  auto word = [&](size_t i) -> std::string {
    return i < tokens.size() && tokens[i].kind == TokenKind::kWord ? tokens[i].value
                                                                   : std::string();
  };
  std::string first = word(0);
  std::string second = word(1);
  if (tokens.empty() || tokens[0].kind == TokenKind::kEnd) {
    *kind = StatementKind::kEmpty;
    return true;
  }
  struct Entry {
    const char* first;
    const char* second;  // "" matches anything
    StatementKind kind;
  };
  static const Entry kEntries[] = {
      {"SELECT", "", StatementKind::kSelect},
      {"INSERT", "", StatementKind::kInsert},
      {"UPDATE", "", StatementKind::kUpdate},
      {"DELETE", "", StatementKind::kDelete},
      {"CREATE", "TABLE", StatementKind::kCreateTable},
      {"CREATE", "SEQUENCE", StatementKind::kCreateSequence},
      {"DROP", "TABLE", StatementKind::kDropTable},
      {"DROP", "SEQUENCE", StatementKind::kDropSequence},
      {"ALTER", "TABLE", StatementKind::kAlterTable},
      {"START", "TRANSACTION", StatementKind::kStart},
      {"BEGIN", "", StatementKind::kStart},
      {"COMMIT", "", StatementKind::kCommit},
      {"ROLLBACK", "", StatementKind::kRollback},
  };
  for (const Entry& entry : kEntries) {
    if (first == entry.first && (entry.second[0] == '\0' || second == entry.second)) {
      *kind = entry.kind;
      return true;
    }
  }
  return false;
}

std::vector<std::vector<Token>> SplitStatements(const std::vector<Token>& tokens) {
  std::vector<std::vector<Token>> statements;
  std::vector<Token> current;
  for (const Token& token : tokens) {
    bool end = token.kind == TokenKind::kEnd;
    if (end || (token.kind == TokenKind::kSymbol && token.value == ";")) {
      if (!current.empty()) {
        Token stop;
        stop.kind = TokenKind::kEnd;
        stop.offset = token.offset;
        current.push_back(stop);
        statements.push_back(std::move(current));
        current.clear();
      }
      if (end) break;
      continue;
    }
    current.push_back(token);
  }
  return statements;
}

bool TranslateDml(const std::vector<Token>& tokens, SqlNames& names, const SqlDialect& dialect,
                  const TranslateOptions& options, TranslatedStatement* out,
                  TranslationError* error) {
  *out = TranslatedStatement();
  return Translator(names, dialect, options, out, error).Run(tokens);
}

}  // namespace dv::kernel
