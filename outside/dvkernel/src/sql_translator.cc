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

std::string NameOf(const Token& token) {
  return token.kind == TokenKind::kName ? token.value : std::string(token.text);
}

bool IsNameToken(const Token& token) {
  return token.kind == TokenKind::kName ||
         (token.kind == TokenKind::kWord && !IsKeyword(token.value));
}

bool IsSymbol(const std::vector<Token>& tokens, size_t i, const char* symbol) {
  return i < tokens.size() && tokens[i].kind == TokenKind::kSymbol && tokens[i].value == symbol;
}

bool IsWord(const std::vector<Token>& tokens, size_t i, const char* word) {
  return i < tokens.size() && tokens[i].kind == TokenKind::kWord && tokens[i].value == word;
}

// Appends a piece, a blank between pieces but around "(", ")", "," and ".".
void Emit(std::string* sql, std::string_view piece) {
  bool tight = piece.empty() || piece[0] == '(' || piece == ")" || piece == "," || piece == ".";
  if (!sql->empty() && sql->back() != '(' && sql->back() != '.' && !tight) sql->push_back(' ');
  sql->append(piece);
}

// The select list of the outermost SELECT as its tokens go by: where each item begins and
// ends, its name, and whether it is a star or a predicate. Calls, CASE and subqueries
// inside an item are opaque: their stars, aliases and predicates are not the item's.
class SelectListReader {
 public:
  bool open() const { return open_; }
  void Open() { open_ = true; }

  // Token `i` of the frame at the top (`top`) or deeper.
  void Observe(const std::vector<Token>& tokens, size_t i, bool top,
               std::vector<SelectItem>* items) {
    if (!open_) return;
    const Token& t = tokens[i];
    bool boundary = false;
    bool clear = opaque_ == 0 && parens_.empty();
    if (top) {
      if (t.kind == TokenKind::kSymbol && t.value == ",") {
        Finish(items);
        boundary = true;
      } else if (t.kind == TokenKind::kWord && (t.value == "FROM" || t.value == "INTO")) {
        Finish(items);
        open_ = false;
        return;
      } else if (t.kind == TokenKind::kSymbol && t.value == "*" && clear) {
        item_.star = true;
      } else if (t.kind == TokenKind::kWord && t.value == "AS" && clear && i + 1 < tokens.size() &&
                 IsNameToken(tokens[i + 1])) {
        aliased_ = true;
        item_.name = NameOf(tokens[i + 1]);
      }
    }
    if (!boundary && !aliased_ &&
        !(t.kind == TokenKind::kWord && t.value == "SELECT" && first_ == nullptr)) {
      Extend(tokens, i);
    }
    if (opaque_ == 0 && IsPredicateToken(t)) item_.boolean = true;
  }

  // A parenthesis opens; `hides` when it holds a call's arguments or a subquery.
  void OpenParenthesis(bool hides) {
    if (!open_) return;
    parens_.push_back(hides);
    if (hides) ++opaque_;
  }
  void CloseParenthesis() {
    if (!open_ || parens_.empty()) return;
    if (parens_.back()) --opaque_;
    parens_.pop_back();
  }
  void OpenCase() {
    if (open_) ++opaque_;
  }
  void CloseCase() {
    if (open_ && opaque_ > 0) --opaque_;
  }

  // Ends the item being read (one that has tokens is added to `items`).
  void Finish(std::vector<SelectItem>* items) {
    if (first_ != nullptr) {
      if (!aliased_) item_.name = UnaliasedName();
      items->push_back(item_);
    }
    item_ = SelectItem();
    opaque_ = 0;
    parens_.clear();
    first_ = last_ = nullptr;
    count_ = 0;
    aliased_ = false;
  }

 private:
  // Token `i` belongs to the item, up to its alias.
  void Extend(const std::vector<Token>& tokens, size_t i) {
    const Token& t = tokens[i];
    if (first_ == nullptr && !(t.kind == TokenKind::kWord && t.value == "DISTINCT")) first_ = &t;
    if (first_ == nullptr) return;
    // A sequence's NEXTVAL or CURRVAL is taken in one step.
    bool sequence = i + 2 < tokens.size() && IsNameToken(t) && IsSymbol(tokens, i + 1, ".") &&
                    (tokens[i + 2].value == "NEXTVAL" || tokens[i + 2].value == "CURRVAL");
    last_ = sequence ? &tokens[i + 2] : &t;
    count_ += sequence ? 3 : 1;
  }

  // A column written alone (name or table.name) keeps its name as written; any other item
  // is named by its text.
  std::string UnaliasedName() const {
    bool plain = false;
    if (count_ == 1) {
      plain = IsNameToken(*first_);
    } else if (count_ == 3) {
      plain = IsNameToken(first_[0]) && first_[1].kind == TokenKind::kSymbol &&
              first_[1].value == "." && IsNameToken(first_[2]) && first_[2].value != "NEXTVAL" &&
              first_[2].value != "CURRVAL";
    }
    if (plain) return NameOf(*last_);
    const char* begin = first_->text.data();
    return std::string(begin, last_->text.data() + last_->text.size() - begin);
  }

  bool open_ = false;
  SelectItem item_;
  int opaque_ = 0;                // calls and CASE inside the item
  std::vector<bool> parens_;      // per open parenthesis of the item: opaque or not
  const Token* first_ = nullptr;  // the item's tokens, up to its alias
  const Token* last_ = nullptr;
  size_t count_ = 0;
  bool aliased_ = false;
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
  class StatementPass;

  bool Fail(int number, const std::string& text) {
    error_->number = number;
    error_->text = text;
    return false;
  }

  size_t Bind(StoredValue value, int parameter) {
    BoundValue bound;
    bound.value = std::move(value);
    bound.parameter = parameter;
    out_->values.push_back(std::move(bound));
    return out_->values.size();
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

  // The statement at `depth` (0: the outermost; deeper: an expanded stored query).
  bool Translate(const std::vector<Token>& tokens, int depth, std::string* sql);

  // A table reference named `token`; appends its engine form and answers the alias it
  // leaves pending.
  bool TableReference(const Token& token, int depth, bool writes, std::string* sql,
                      std::string* alias) {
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
      return ExpandQuery(name, std::move(text), depth, sql);
    }
    return Fail(kErrSqlUnknownName, "unknown table: " + name);
  }

  // The stored query `name` of `text` in place of a table: its SELECT in parentheses.
  bool ExpandQuery(const std::string& name, std::string text, int depth, std::string* sql) {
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

  // An identifier at tokens[*i]: a column or an alias, or a sequence before .NEXTVAL or
  // .CURRVAL (whose tokens it takes too).
  bool Identifier(const std::vector<Token>& tokens, size_t* i, std::string* sql) {
    const Token& t = tokens[*i];
    std::string name = NameOf(t);
    bool dotted = *i + 2 < tokens.size() && IsSymbol(tokens, *i + 1, ".") &&
                  tokens[*i + 2].kind == TokenKind::kWord;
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

// One pass over the tokens of one statement, in the manner of a hand-written parser: a
// stack of parenthesis frames that knows, per frame, the clause it is in and whether a
// table reference comes next, the select list being read, and what the previous tokens
// left pending (an alias, a call's or a CAST's parenthesis).
class Translator::StatementPass {
 public:
  StatementPass(Translator& translator, const std::vector<Token>& tokens, int depth,
                std::string* sql)
      : tr_(translator), tokens_(tokens), depth_(depth), sql_(sql), frames_(1) {}

  bool Run() {
    for (i_ = 0; i_ < tokens_.size(); ++i_) {
      const Token& t = tokens_[i_];
      if (t.kind == TokenKind::kEnd) break;
      bool taken = false;
      if (alias_pending_ && !Alias(t, &taken)) return false;
      if (taken) continue;
      items_.Observe(tokens_, i_, frames_.size() == 1, &tr_.out_->items);
      if (frames_.back().expect_table) {
        if (!TableStart(t)) return false;
        continue;
      }
      if (!Step(t)) return false;
    }
    return Finish();
  }

 private:
  // The alias that may follow a table reference or a table subquery; `*taken` when `t`
  // (and its successor after AS) was it.
  bool Alias(const Token& t, bool* taken) {
    alias_pending_ = false;
    if (t.kind == TokenKind::kWord && t.value == "AS") {
      if (i_ + 1 >= tokens_.size() || !IsNameToken(tokens_[i_ + 1])) {
        return tr_.Fail(kErrSqlSyntax, "AS without an alias");
      }
      EmitAlias(NameOf(tokens_[i_ + 1]));
      ++i_;
      *taken = true;
      return true;
    }
    if (IsNameToken(t) && !IsSymbol(tokens_, i_ + 1, "(")) {
      EmitAlias(NameOf(t));
      *taken = true;
      return true;
    }
    if (!pending_alias_.empty()) EmitAlias(pending_alias_);
    return true;
  }

  void EmitAlias(const std::string& alias) { Emit(sql_, "AS " + tr_.dialect_.Identifier(alias)); }

  // The token after FROM, JOIN, INTO, UPDATE or a FROM list's ",": a table, a catalogue
  // view, a stored query, or a subquery in parentheses.
  bool TableStart(const Token& t) {
    Frame& frame = frames_.back();
    frame.expect_table = false;
    if (t.kind == TokenKind::kSymbol && t.value == "(") {
      Frame sub;
      sub.table_subquery = true;
      frames_.push_back(sub);
      Emit(sql_, "(");
      items_.OpenParenthesis(true);
      return true;
    }
    if (t.kind != TokenKind::kName && t.kind != TokenKind::kWord) {
      return tr_.Fail(kErrSqlSyntax, "a table name expected, not " + std::string(t.text));
    }
    if (!tr_.TableReference(t, depth_, frame.writes, sql_, &pending_alias_)) return false;
    frame.writes = false;
    alias_pending_ = true;
    first_word_ = false;
    return true;
  }

  bool Step(const Token& t) {
    switch (t.kind) {
      case TokenKind::kWord:
        return Word(t);
      case TokenKind::kName:
        if (!tr_.Identifier(tokens_, &i_, sql_)) return false;
        first_word_ = false;
        return true;
      case TokenKind::kString:
      case TokenKind::kBlob:
        return Literal(t);
      case TokenKind::kNumber:
        Emit(sql_, t.value);
        return true;
      case TokenKind::kParameter:
        return Parameter(t);
      case TokenKind::kSymbol:
        return Symbol(t);
      case TokenKind::kEnd:
        return true;
    }
    return true;
  }

  bool Word(const Token& t) {
    const std::string& w = t.value;
    bool call = IsSymbol(tokens_, i_ + 1, "(");
    if (frames_.back().cast && i_ > 0 && IsWord(tokens_, i_ - 1, "AS")) return CastType(w, call);
    const SqlDialect& dialect = tr_.dialect_;
    if (w == "TRUE" || w == "FALSE") {
      Emit(sql_, dialect.Boolean(w == "TRUE"));
    } else if (w == "CURRENT_DATE") {
      Emit(sql_, dialect.Clock(ClockValue::kDate));
    } else if (w == "CURRENT_TIME") {
      Emit(sql_, dialect.Clock(ClockValue::kTime));
    } else if (w == "CURRENT_TIMESTAMP") {
      Emit(sql_, dialect.Clock(ClockValue::kTimestamp));
    } else if (IsKeyword(w)) {
      if (!Keyword(w)) return false;
      if (w == "CASE") items_.OpenCase();
      if (w == "END") items_.CloseCase();
    } else if (call) {
      std::string engine;
      if (w == "CAST") {
        engine = "CAST";
        cast_next_ = true;
      } else if (!dialect.Function(w, &engine)) {
        return tr_.Fail(kErrSqlUnknownName, "unknown function: " + std::string(t.text));
      }
      Emit(sql_, engine);
      function_next_ = true;
    } else if (!tr_.Identifier(tokens_, &i_, sql_)) {
      return false;
    }
    first_word_ = false;
    return true;
  }

  // The type of CAST (... AS type); CHAR(n) and the like: the length is the engine's
  // business, so its parenthesis is skipped.
  bool CastType(const std::string& w, bool call) {
    bool known = false;
    for (const KindWord& type : kCastTypes) {
      if (w == type.word) {
        Emit(sql_, tr_.dialect_.CastType(type.kind));
        known = true;
      }
    }
    if (!known) return tr_.Fail(kErrSqlUnknownName, "unknown type in CAST: " + w);
    if (call) {
      size_t close = i_ + 1;
      while (close < tokens_.size() && !IsSymbol(tokens_, close, ")")) ++close;
      i_ = close;
    }
    return true;
  }

  // A keyword: emitted, and the clause of its frame follows it.
  bool Keyword(const std::string& w) {
    Frame& frame = frames_.back();
    bool top = frames_.size() == 1;
    bool outermost = depth_ == 0;
    if (w == "SELECT") {
      frame.clause = Clause::kSelectList;
      if (outermost && top && tr_.track_items_ && !tr_.items_seen_) {
        items_.Open();
        tr_.items_seen_ = true;
      }
    } else if (w == "FROM") {
      frame.clause = Clause::kFrom;
      frame.expect_table = true;
      frame.writes = first_word_ || (i_ > 0 && IsWord(tokens_, i_ - 1, "DELETE"));
    } else if (w == "INTO") {
      if (tr_.out_->kind == StatementKind::kSelect && top && frame.clause == Clause::kSelectList) {
        if (!outermost) return tr_.Fail(kErrSqlSyntax, "INTO inside a subquery");
        frame.clause = Clause::kInto;
        return true;  // SELECT ... INTO :a, :b is the kernel's: not passed on
      }
      frame.expect_table = true;
      frame.writes = true;
      frame.clause = Clause::kInsertColumns;
    } else if (w == "UPDATE" && first_word_) {
      frame.expect_table = true;
      frame.writes = true;
    } else if (w == "JOIN") {
      frame.expect_table = true;
    } else if (IsClauseWord(w)) {
      frame.clause = Clause::kOther;
    }
    Emit(sql_, w);
    return true;
  }

  // A text or Blob constant: a bound value (the empty constant is NONE).
  bool Literal(const Token& t) {
    if (t.none) {
      Emit(sql_, "NULL");
      return true;
    }
    StoredValue value;
    value.type = t.kind == TokenKind::kString ? StoredValue::kText : StoredValue::kBlob;
    value.bytes = t.value;
    if (tr_.out_->values.size() >= kMaxBoundValues) {
      return tr_.Fail(kErrNotSupported, "the statement holds too many values");
    }
    Emit(sql_, tr_.dialect_.Placeholder(tr_.Bind(std::move(value), -1)));
    return true;
  }

  // A host parameter: a target of SELECT ... INTO, or a bound value.
  bool Parameter(const Token& t) {
    int index = tr_.ParameterIndex(t.value);
    if (index < 0) return tr_.Fail(kErrSqlUnknownName, "unknown parameter :" + t.value);
    if (frames_.size() == 1 && frames_.back().clause == Clause::kInto) {
      tr_.out_->into.push_back(index);
      return true;
    }
    if (tr_.out_->values.size() >= kMaxBoundValues) {
      return tr_.Fail(kErrNotSupported, "the statement holds too many values");
    }
    Emit(sql_, tr_.dialect_.Placeholder(tr_.Bind(StoredValue(), index)));
    return true;
  }

  bool Symbol(const Token& t) {
    const std::string& s = t.value;
    Frame& frame = frames_.back();
    if (s == "(") return OpenParenthesis();
    if (s == ")") return CloseParenthesis();
    if (s == ",") {
      if (frames_.size() == 1 && frame.clause == Clause::kInto) return true;
      if (frame.clause == Clause::kFrom) frame.expect_table = true;
      Emit(sql_, ",");
    } else if (s == ".=.") {
      Emit(sql_, tr_.dialect_.Operator(TextOperator::kContains));
    } else if (s == ".=") {
      Emit(sql_, tr_.dialect_.Operator(TextOperator::kPrefix));
    } else if (s == "~") {
      Emit(sql_, tr_.dialect_.Operator(TextOperator::kSimilar));
    } else if (s == "==") {
      Emit(sql_, "=");
    } else if (s == "!=") {
      Emit(sql_, "<>");
    } else if (s == ";") {
      return tr_.Fail(kErrSqlSyntax, "one statement expected");
    } else {
      Emit(sql_, s);
    }
    return true;
  }

  bool OpenParenthesis() {
    Frame& frame = frames_.back();
    Frame next;
    next.function = function_next_;
    next.cast = cast_next_;
    if (frame.clause == Clause::kInsertColumns && !function_next_) {
      next.clause = Clause::kInsertColumns;
      frame.clause = Clause::kOther;
    }
    items_.OpenParenthesis(function_next_ || IsWord(tokens_, i_ + 1, "SELECT"));
    function_next_ = false;
    cast_next_ = false;
    if (frames_.size() > static_cast<size_t>(kMaxSqlNesting)) {
      return tr_.Fail(kErrNotSupported, "the statement nests too deeply");
    }
    frames_.push_back(next);
    Emit(sql_, "(");
    return true;
  }

  bool CloseParenthesis() {
    if (frames_.size() == 1) return tr_.Fail(kErrSqlSyntax, "unbalanced )");
    bool table_subquery = frames_.back().table_subquery;
    frames_.pop_back();
    Emit(sql_, ")");
    items_.CloseParenthesis();
    if (table_subquery) {
      pending_alias_.clear();
      alias_pending_ = true;
    }
    return true;
  }

  bool Finish() {
    if (alias_pending_ && !pending_alias_.empty()) EmitAlias(pending_alias_);
    if (items_.open()) items_.Finish(&tr_.out_->items);
    if (frames_.size() != 1) return tr_.Fail(kErrSqlSyntax, "unbalanced (");
    if (frames_.back().expect_table) {
      return tr_.Fail(kErrSqlSyntax, "a table name expected at the end");
    }
    return true;
  }

  Translator& tr_;
  const std::vector<Token>& tokens_;
  const int depth_;
  std::string* sql_;
  size_t i_ = 0;  // the token being read
  std::vector<Frame> frames_;
  SelectListReader items_;
  std::string pending_alias_;  // the name a table reference gives itself
  bool alias_pending_ = false;
  bool function_next_ = false;  // the next "(" opens a function's arguments
  bool cast_next_ = false;      // ... of CAST
  bool first_word_ = true;
};

bool Translator::Translate(const std::vector<Token>& tokens, int depth, std::string* sql) {
  if (depth > kMaxSqlNesting) return Fail(kErrNotSupported, "the statement nests too deeply");
  return StatementPass(*this, tokens, depth, sql).Run();
}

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
