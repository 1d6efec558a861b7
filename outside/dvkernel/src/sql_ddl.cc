// Data definition statements by recursive descent over the tokens. Names are kept as
// written; the catalogue compares them without regard to case.
#include "sql_ddl.h"

#include <cerrno>
#include <cstdlib>

#include "common/letters.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

struct TypeWord {
  const char* word;
  uint8_t kind;
  bool sized;  // takes (n)
};

constexpr TypeWord kTypes[] = {
    {"CHAR", kKindString, true},          {"STRING", kKindString, true},
    {"CSSTRING", kKindCSString, true},    {"CSISTRING", kKindCSIString, true},
    {"TEXT", kKindText, false},           {"MONEY", kKindMoney, false},
    {"DATE", kKindDate, false},           {"TIME", kKindTime, false},
    {"TIMESTAMP", kKindTimestamp, false}, {"BOOLEAN", kKindBoolean, false},
    {"SHORT", kKindShort, false},         {"SMALLINT", kKindShort, false},
    {"INTEGER", kKindInteger, false},     {"INT", kKindInteger, false},
    {"TINYINT", kKindTinyInt, false},     {"BIGINT", kKindBigInt, false},
    {"REAL", kKindReal, false},           {"FLOAT", kKindReal, false},
    {"NOSPEC", kKindNospec, false},       {"BLOB", kKindNospec, false},
};

bool IsIntegerKind(uint8_t kind) {
  return kind == kKindShort || kind == kKindInteger || kind == kKindTinyInt || kind == kKindBigInt;
}

class DdlParser {
 public:
  DdlParser(const std::vector<Token>& tokens, SqlNames& names, DdlStatement* out,
            TranslationError* error)
      : tokens_(tokens), names_(names), out_(out), error_(error) {}

  bool Run() {
    if (!ClassifyStatement(tokens_, &out_->kind)) return Fail(kErrNotSupported, "not DDL");
    switch (out_->kind) {
      case StatementKind::kCreateTable:
        at_ = 2;
        return CreateTable();
      case StatementKind::kCreateSequence:
        at_ = 2;
        return CreateSequence();
      case StatementKind::kDropTable:
      case StatementKind::kDropSequence:
        at_ = 2;
        return Name(&out_->name) && End();
      case StatementKind::kAlterTable:
        at_ = 2;
        return AlterTable();
      default:
        return Fail(kErrNotSupported, "not a data definition statement");
    }
  }

 private:
  bool Fail(int number, const std::string& text) {
    error_->number = number;
    error_->text = text;
    return false;
  }

  const Token& Peek(size_t ahead = 0) const {
    size_t i = at_ + ahead;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
  }

  bool IsWord(const char* word, size_t ahead = 0) const {
    return Peek(ahead).kind == TokenKind::kWord && Peek(ahead).value == word;
  }

  bool IsSymbol(const char* symbol, size_t ahead = 0) const {
    return Peek(ahead).kind == TokenKind::kSymbol && Peek(ahead).value == symbol;
  }

  bool AcceptWord(const char* word) {
    if (!IsWord(word)) return false;
    ++at_;
    return true;
  }

  bool AcceptSymbol(const char* symbol) {
    if (!IsSymbol(symbol)) return false;
    ++at_;
    return true;
  }

  bool ExpectWord(const char* word) {
    if (AcceptWord(word)) return true;
    return Fail(kErrSqlSyntax, std::string(word) + " expected near " + Near());
  }

  bool ExpectSymbol(const char* symbol) {
    if (AcceptSymbol(symbol)) return true;
    return Fail(kErrSqlSyntax, std::string("'") + symbol + "' expected near " + Near());
  }

  std::string Near() const {
    const Token& token = Peek();
    return token.kind == TokenKind::kEnd ? std::string("the end")
                                         : "'" + std::string(token.text) + "'";
  }

  bool End() {
    if (Peek().kind == TokenKind::kEnd) return true;
    return Fail(kErrSqlSyntax, "unexpected " + Near());
  }

  // A name: a backquoted name or a bare word.
  bool Name(std::string* name) {
    const Token& token = Peek();
    if (token.kind == TokenKind::kName) {
      *name = token.value;
    } else if (token.kind == TokenKind::kWord) {
      *name = std::string(token.text);
    } else {
      return Fail(kErrSqlSyntax, "a name expected near " + Near());
    }
    ++at_;
    if (!IsValidObjectName(*name)) return Fail(kErrInvalidName, "not a valid name: " + *name);
    return true;
  }

  bool NameList(std::vector<std::string>* names) {
    if (!ExpectSymbol("(")) return false;
    do {
      std::string name;
      if (!Name(&name)) return false;
      names->push_back(name);
    } while (AcceptSymbol(","));
    return ExpectSymbol(")");
  }

  bool Integer(int64_t* value) {
    bool negative = false;
    if (AcceptSymbol("-")) {
      negative = true;
    } else {
      AcceptSymbol("+");
    }
    const Token& token = Peek();
    if (token.kind != TokenKind::kNumber ||
        token.value.find_first_not_of("0123456789") != std::string::npos) {
      return Fail(kErrSqlSyntax, "an integer expected near " + Near());
    }
    errno = 0;
    long long parsed = std::strtoll(token.value.c_str(), nullptr, 10);
    if (errno == ERANGE) return Fail(kErrOutOfRange, "the number is too large: " + token.value);
    *value = negative ? -parsed : parsed;
    ++at_;
    return true;
  }

  bool Type(ColumnDefinition* column) {
    const Token& token = Peek();
    if (token.kind != TokenKind::kWord)
      return Fail(kErrSqlSyntax, "a type expected near " + Near());
    for (const TypeWord& type : kTypes) {
      if (token.value != type.word) continue;
      ++at_;
      column->kind = type.kind;
      column->length = 0;
      if (type.sized) {
        if (AcceptSymbol("(")) {
          int64_t length;
          if (!Integer(&length)) return false;
          if (length < 1 || length > kMaxStringLength) {
            return Fail(kErrOutOfRange, "a length of 1 to 65535 expected");
          }
          column->length = static_cast<uint32_t>(length);
          if (!ExpectSymbol(")")) return false;
        } else if (column->kind == kKindString && std::string(type.word) == "CHAR") {
          column->kind = kKindChar;  // CHAR alone: one character
          column->length = 1;
        } else {
          column->length = kDefaultStringLength;
        }
      }
      return true;
    }
    return Fail(kErrSqlUnknownName, "unknown type: " + std::string(token.text));
  }

  // A default value; its text is the source from its first to its last token.
  bool Default(const ColumnDefinition& column, DefaultValue* value) {
    size_t first = at_;
    int parens = 0;
    while (AcceptSymbol("(")) ++parens;
    const Token& token = Peek();
    *value = DefaultValue();
    if (token.kind == TokenKind::kString) {
      value->kind = token.none ? DefaultValue::kNull : DefaultValue::kText;
      value->literal = token.value;
      ++at_;
    } else if (token.kind == TokenKind::kBlob) {
      value->kind = token.none ? DefaultValue::kNull : DefaultValue::kBlob;
      value->literal = token.value;
      ++at_;
    } else if (token.kind == TokenKind::kNumber || IsSymbol("-") || IsSymbol("+")) {
      std::string text;
      if (IsSymbol("-")) text = "-";
      if (IsSymbol("-") || IsSymbol("+")) ++at_;
      if (Peek().kind != TokenKind::kNumber) return Fail(kErrSqlSyntax, "a number expected");
      text += Peek().value;
      ++at_;
      value->kind = DefaultValue::kNumber;
      value->literal = text;
    } else if (IsWord("TRUE") || IsWord("FALSE")) {
      value->kind = DefaultValue::kBoolean;
      value->literal = IsWord("TRUE") ? "1" : "0";
      ++at_;
    } else if (IsWord("NULL")) {
      value->kind = DefaultValue::kNull;
      ++at_;
    } else if (IsWord("CURRENT_DATE") || IsWord("CURRENT_TIME") || IsWord("CURRENT_TIMESTAMP")) {
      value->kind = IsWord("CURRENT_DATE")   ? DefaultValue::kCurrentDate
                    : IsWord("CURRENT_TIME") ? DefaultValue::kCurrentTime
                                             : DefaultValue::kCurrentTimestamp;
      ++at_;
    } else if ((token.kind == TokenKind::kName || token.kind == TokenKind::kWord) &&
               IsSymbol(".", 1) && (IsWord("NEXTVAL", 2))) {
      std::string name = token.kind == TokenKind::kName ? token.value : std::string(token.text);
      if (!names_.FindSequence(name, &value->sequence)) {
        return Fail(kErrSqlUnknownName, "unknown sequence: " + name);
      }
      value->kind = DefaultValue::kNextValue;
      at_ += 3;
    } else {
      return Fail(kErrNotSupported,
                  "a default must be a constant, CURRENT_DATE, CURRENT_TIME, "
                  "CURRENT_TIMESTAMP or sequence.NEXTVAL, not " +
                      Near());
    }
    for (; parens > 0; --parens) {
      if (!ExpectSymbol(")")) return false;
    }
    const Token& last = tokens_[at_ - 1];
    const char* begin = tokens_[first].text.data();
    value->text.assign(begin, last.text.data() + last.text.size() - begin);
    return CheckDefault(column, *value);
  }

  bool CheckDefault(const ColumnDefinition& column, const DefaultValue& value) {
    auto refuse = [&]() {
      return Fail(kErrSqlWrongType,
                  "the default " + value.text + " does not fit the column " + column.name);
    };
    switch (value.kind) {
      case DefaultValue::kNextValue:
        return IsIntegerKind(column.kind) || column.kind == kKindReal ? true : refuse();
      case DefaultValue::kCurrentDate:
        return column.kind == kKindDate || IsStringKind(column.kind) || column.kind == kKindText
                   ? true
                   : refuse();
      case DefaultValue::kCurrentTime:
        return column.kind == kKindTime || IsStringKind(column.kind) || column.kind == kKindText
                   ? true
                   : refuse();
      case DefaultValue::kCurrentTimestamp:
        return column.kind == kKindTimestamp || IsStringKind(column.kind) ||
                       column.kind == kKindText
                   ? true
                   : refuse();
      case DefaultValue::kNumber:
      case DefaultValue::kBoolean: {
        StoredValue stored;
        bool real = value.literal.find_first_of(".eE") != std::string::npos;
        if (real) {
          stored.type = StoredValue::kReal;
          stored.real = std::strtod(value.literal.c_str(), nullptr);
        } else {
          stored.type = StoredValue::kInteger;
          stored.integer = std::strtoll(value.literal.c_str(), nullptr, 10);
        }
        if (column.kind == kKindMoney || column.kind == kKindReal || IsStringKind(column.kind) ||
            column.kind == kKindText) {
          return true;
        }
        return !real && FitsColumn(column.kind, column.length, stored) ? true : refuse();
      }
      case DefaultValue::kText: {
        StoredValue stored;
        stored.type = StoredValue::kText;
        stored.bytes = value.literal;
        if (IsIntegerKind(column.kind) || column.kind == kKindBoolean ||
            column.kind == kKindMoney || column.kind == kKindReal) {
          return refuse();
        }
        return FitsColumn(column.kind, column.length, stored) ? true : refuse();
      }
      case DefaultValue::kBlob:
        return column.kind == kKindNospec || column.kind == kKindBinary ? true : refuse();
      default:
        return true;
    }
  }

  bool Action(ReferenceAction* action) {
    if (AcceptWord("CASCADE")) {
      *action = ReferenceAction::kCascade;
    } else if (AcceptWord("RESTRICT")) {
      *action = ReferenceAction::kRestrict;
    } else if (AcceptWord("SET")) {
      if (AcceptWord("NULL")) {
        *action = ReferenceAction::kSetNull;
      } else if (AcceptWord("DEFAULT")) {
        *action = ReferenceAction::kSetDefault;
      } else {
        return Fail(kErrSqlSyntax, "SET NULL or SET DEFAULT expected");
      }
    } else if (AcceptWord("NO")) {
      if (!ExpectWord("ACTION")) return false;
      *action = ReferenceAction::kNoAction;
    } else {
      return Fail(kErrSqlSyntax, "a referential action expected near " + Near());
    }
    return true;
  }

  // REFERENCES table [(columns)] [ON UPDATE action] [ON DELETE action].
  bool References(ForeignKeyDefinition* key) {
    std::string parent;
    if (!Name(&parent)) return false;
    if (IsSymbol("(") && !NameList(&key->parent_columns)) return false;
    if (!out_->name.empty() && dv::EqualNoCase(parent, out_->name) &&
        out_->kind == StatementKind::kCreateTable) {
      key->parent = kSelfReference;
    } else if (const TableDefinition* table = names_.FindTable(parent)) {
      key->parent = table->number;
      if (key->parent_columns.empty()) {
        for (const IndexDefinition& index : table->indexes) {
          if (index.type == IndexType::kPrimary) key->parent_columns = index.columns;
        }
      }
      for (const std::string& column : key->parent_columns) {
        if (table->FindColumn(column) < 0) {
          return Fail(kErrSqlUnknownName, "the table " + parent + " has no column " + column);
        }
      }
    } else {
      return Fail(kErrSqlUnknownName, "unknown table: " + parent);
    }
    while (AcceptWord("ON")) {
      if (AcceptWord("UPDATE")) {
        if (!Action(&key->on_update)) return false;
      } else if (AcceptWord("DELETE")) {
        if (!Action(&key->on_delete)) return false;
      } else {
        return Fail(kErrSqlSyntax, "ON UPDATE or ON DELETE expected");
      }
    }
    return true;
  }

  // A table constraint after its optional CONSTRAINT name; false when none stands here.
  bool TableConstraint(TableDefinition* table, bool* parsed) {
    *parsed = false;
    size_t mark = at_;
    std::string name;
    if (AcceptWord("CONSTRAINT") && !Name(&name)) return false;
    IndexDefinition index;
    index.name = name;
    if (AcceptWord("PRIMARY")) {
      if (!ExpectWord("KEY")) return false;
      index.type = IndexType::kPrimary;
    } else if (AcceptWord("UNIQUE")) {
      index.type = IndexType::kUnique;
    } else if (AcceptWord("INDEX")) {
      index.type = IndexType::kIndex;
    } else if (AcceptWord("FOREIGN")) {
      if (!ExpectWord("KEY")) return false;
      ForeignKeyDefinition key;
      key.name = name;
      if (!NameList(&key.columns) || !ExpectWord("REFERENCES") || !References(&key)) return false;
      if (key.parent_columns.size() != key.columns.size() && key.parent != kSelfReference) {
        return Fail(kErrSqlSyntax, "the foreign key and the parent key differ in their columns");
      }
      table->foreign_keys.push_back(std::move(key));
      *parsed = true;
      return true;
    } else if (IsWord("CHECK")) {
      return Fail(kErrNotSupported, "CHECK constraints are not supported");
    } else {
      at_ = mark;
      return true;
    }
    if (!NameList(&index.columns)) return false;
    if (index.type == IndexType::kPrimary && AcceptWord("BY")) {
      size_t start = at_;
      while (Peek().kind == TokenKind::kName || Peek().kind == TokenKind::kWord) ++at_;
      if (at_ == start) return Fail(kErrSqlSyntax, "table names expected after BY");
      const char* begin = tokens_[start].text.data();
      const Token& last = tokens_[at_ - 1];
      index.by.assign(begin, last.text.data() + last.text.size() - begin);
    }
    table->indexes.push_back(std::move(index));
    *parsed = true;
    return true;
  }

  // name type {column constraint}.
  bool Column(TableDefinition* table, ColumnDefinition* column) {
    if (!Name(&column->name) || !Type(column)) return false;
    while (true) {
      if (AcceptWord("DEFAULT")) {
        if (!Default(*column, &column->default_value)) return false;
      } else if (AcceptWord("NOT")) {
        if (!ExpectWord("NULL")) return false;
        column->not_null = true;
      } else if (AcceptWord("NULL")) {
        column->not_null = false;
      } else if (AcceptWord("PRIMARY")) {
        if (!ExpectWord("KEY")) return false;
        table->indexes.push_back(IndexDefinition{IndexType::kPrimary, "", {column->name}, "", 0});
      } else if (AcceptWord("UNIQUE")) {
        table->indexes.push_back(IndexDefinition{IndexType::kUnique, "", {column->name}, "", 0});
      } else if (AcceptWord("INDEX")) {
        table->indexes.push_back(IndexDefinition{IndexType::kIndex, "", {column->name}, "", 0});
      } else if (AcceptWord("REFERENCES")) {
        ForeignKeyDefinition key;
        key.columns.push_back(column->name);
        if (!References(&key)) return false;
        if (key.parent_columns.size() > 1) {
          return Fail(kErrSqlSyntax, "a column references one parent column");
        }
        table->foreign_keys.push_back(std::move(key));
      } else if (IsWord("CHECK")) {
        return Fail(kErrNotSupported, "CHECK constraints are not supported");
      } else {
        return true;
      }
    }
  }

  bool CheckColumnsExist(const TableDefinition& table, const std::vector<std::string>& columns) {
    for (const std::string& column : columns) {
      if (table.FindColumn(column) < 0) {
        return Fail(kErrSqlUnknownName, "the table has no column " + column);
      }
    }
    return true;
  }

  bool CreateTable() {
    if (!Name(&out_->name)) return false;
    TableDefinition& table = out_->table;
    table.name = out_->name;
    if (!ExpectSymbol("(")) return false;
    do {
      bool constraint = false;
      if (!TableConstraint(&table, &constraint)) return false;
      if (constraint) continue;
      ColumnDefinition column;
      if (!Column(&table, &column)) return false;
      if (table.FindColumn(column.name) >= 0) {
        return Fail(kErrNameTaken, "the column " + column.name + " is named twice");
      }
      table.columns.push_back(std::move(column));
    } while (AcceptSymbol(","));
    if (!ExpectSymbol(")")) return false;
    AcceptWord("STRICT");  // harmless when someone writes it
    if (!End()) return false;
    if (table.columns.empty()) return Fail(kErrSqlSyntax, "a table needs a column");
    if (table.columns.size() > kMaxColumns) return Fail(kErrNotSupported, "too many columns");
    int primary = 0;
    for (const IndexDefinition& index : table.indexes) {
      if (!CheckColumnsExist(table, index.columns)) return false;
      if (index.type == IndexType::kPrimary) ++primary;
    }
    if (primary > 1) return Fail(kErrSqlSyntax, "a table has one primary key");
    for (ForeignKeyDefinition& key : table.foreign_keys) {
      if (!CheckColumnsExist(table, key.columns)) return false;
      if (key.parent == kSelfReference) {
        if (key.parent_columns.empty()) {
          for (const IndexDefinition& index : table.indexes) {
            if (index.type == IndexType::kPrimary) key.parent_columns = index.columns;
          }
        }
        if (!CheckColumnsExist(table, key.parent_columns)) return false;
        if (key.parent_columns.size() != key.columns.size()) {
          return Fail(kErrSqlSyntax, "the foreign key and the parent key differ in their columns");
        }
      }
    }
    return true;
  }

  bool AlterTable() {
    if (!Name(&out_->name)) return false;
    if (AcceptWord("ADD")) {
      bool constraint = false;
      TableDefinition scratch;
      if (!AcceptWord("COLUMN")) {
        if (!TableConstraint(&scratch, &constraint)) return false;
      }
      if (constraint) {
        if (!scratch.foreign_keys.empty() || scratch.indexes.empty() ||
            scratch.indexes[0].type == IndexType::kPrimary) {
          return Fail(kErrNotSupported,
                      "only UNIQUE and INDEX constraints are added to an existing table");
        }
        out_->action = AlterAction::kAddIndex;
        out_->index = scratch.indexes[0];
        return End();
      }
      out_->action = AlterAction::kAddColumn;
      if (!Column(&scratch, &out_->column)) return false;
      if (!scratch.indexes.empty() || !scratch.foreign_keys.empty()) {
        return Fail(kErrNotSupported,
                    "a new column takes no key; add UNIQUE or INDEX as a constraint");
      }
      return End();
    }
    if (AcceptWord("ALTER")) {
      AcceptWord("COLUMN");
      if (!Name(&out_->column.name)) return false;
      if (AcceptWord("SET")) {
        if (AcceptWord("DEFAULT")) {
          out_->action = AlterAction::kSetDefault;
          out_->target = out_->column.name;
          const TableDefinition* table = names_.FindTable(out_->name);
          if (table == nullptr) return Fail(kErrSqlUnknownName, "unknown table: " + out_->name);
          int index = table->FindColumn(out_->target);
          if (index < 0) {
            return Fail(kErrSqlUnknownName,
                        "the table " + out_->name + " has no column " + out_->target);
          }
          out_->column = table->columns[index];
          return Default(out_->column, &out_->column.default_value) && End();
        }
        if (!ExpectWord("DATA") || !ExpectWord("TYPE")) return false;
      } else if (AcceptWord("DROP")) {
        if (!ExpectWord("DEFAULT")) return false;
        out_->action = AlterAction::kDropDefault;
        out_->target = out_->column.name;
        return End();
      } else {
        AcceptWord("TYPE");
      }
      out_->action = AlterAction::kChangeType;
      if (!Type(&out_->column)) return false;
      return End();
    }
    if (AcceptWord("DROP")) {
      if (AcceptWord("CONSTRAINT")) {
        out_->action = AlterAction::kDropConstraint;
        return Name(&out_->target) && End();
      }
      AcceptWord("COLUMN");
      out_->action = AlterAction::kDropColumn;
      return Name(&out_->target) && End();
    }
    return Fail(kErrSqlSyntax, "ADD, ALTER or DROP expected near " + Near());
  }

  bool CreateSequence() {
    if (!Name(&out_->name)) return false;
    SequenceOptions& options = out_->sequence;
    while (Peek().kind != TokenKind::kEnd) {
      if (AcceptWord("START")) {
        AcceptWord("WITH");
        if (!Integer(&options.start)) return false;
        options.start_given = true;
      } else if (AcceptWord("INCREMENT")) {
        AcceptWord("BY");
        if (!Integer(&options.increment)) return false;
        if (options.increment == 0) return Fail(kErrOutOfRange, "INCREMENT BY 0");
      } else if (AcceptWord("MINVALUE")) {
        if (!Integer(&options.minimum)) return false;
        options.minimum_given = true;
      } else if (AcceptWord("NOMINVALUE")) {
        options.minimum_given = false;
      } else if (AcceptWord("MAXVALUE")) {
        if (!Integer(&options.maximum)) return false;
        options.maximum_given = true;
      } else if (AcceptWord("NOMAXVALUE")) {
        options.maximum_given = false;
      } else if (AcceptWord("CYCLE")) {
        options.cycle = true;
      } else if (AcceptWord("NOCYCLE")) {
        options.cycle = false;
      } else if (AcceptWord("CACHE")) {
        if (!Integer(&options.cache)) return false;
      } else if (AcceptWord("NOCACHE")) {
        options.cache = 0;
      } else if (AcceptWord("ORDER")) {
        options.order = true;
      } else if (AcceptWord("NOORDER")) {
        options.order = false;
      } else {
        return Fail(kErrSqlSyntax, "unknown sequence option near " + Near());
      }
    }
    return true;
  }

  const std::vector<Token>& tokens_;
  SqlNames& names_;
  DdlStatement* out_;
  TranslationError* error_;
  size_t at_ = 0;
};

}  // namespace

bool ParseDdl(const std::vector<Token>& tokens, SqlNames& names, DdlStatement* out,
              TranslationError* error) {
  *out = DdlStatement();
  return DdlParser(tokens, names, out, error).Run();
}

}  // namespace dv::kernel
